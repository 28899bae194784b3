// The whole crash path in the real game binary: `--debug-crash native` kills a headless run with
// SIGSEGV and leaves its record in <save>/crashes; the next start reports the record through the
// simulated plug-in (its log line) and removes it. `--debug-crash exception` is reported once and
// the run goes on to its last frame.
#include "tests/engine/store/TempDirectory.h"
#include "tests/support/GameProcess.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Counts matches that do not overlap: each search resumes part.size() past the last hit, so "aa"
// occurs once in "aaa". `part` must not be empty, or the position would never advance.
int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// Every Start within one test uses the same save folder under m_Directory, which is how a later
// run finds the record an earlier one left. Another test gets a new fixture object and so its own
// directory.
class CrashReportRunTest : public ::testing::Test {
protected:
    // stdout and stderr in one file: the log lines as the run wrote them.
    GameRun Start(const std::vector<std::string>& arguments) {
        std::vector<std::string> words{"--headless",       "--frames", "30",       "--save-dir",
                                       SaveDir().string(), "--sdk",    "simulated"};
        words.insert(words.end(), arguments.begin(), arguments.end());
        GameOptions options;
        options.oneOutput = true;
        return RunGame(m_Directory.Path(), words, options);
    }

    std::vector<fs::path> Crashes() const {
        std::vector<fs::path> files;
        std::error_code error;
        // With the error_code overload a missing folder yields the end iterator rather than an
        // exception, so "no crashes folder" and "empty folder" both read as no files.
        for (const auto& entry : fs::directory_iterator(SaveDir() / "crashes", error))
            files.push_back(entry.path());
        return files;
    }

    fs::path SaveDir() const { return m_Directory.Path() / "save"; }

    TestSupport::TempDirectory m_Directory;
};

TEST_F(CrashReportRunTest, NativeCrashIsRecordedThenReportedAndRemovedAtTheNextStart) {
    const GameRun crashed = Start({"--debug-crash", "native"});
    EXPECT_EQ(crashed.signal, SIGSEGV) << "the run dies of SIGSEGV (exit code " << crashed.exitCode << ")\n"
                                       << crashed.out;
    const std::vector<fs::path> records = Crashes();
    ASSERT_EQ(records.size(), 1u) << "one crash record left in <save>/crashes";
    const std::string record = ReadWholeFile(records[0]);
    // The newline on both sides makes this a whole line of the record, not part of a longer one.
    EXPECT_NE(record.find("\nsignal 11 SIGSEGV\n"), std::string::npos) << record;
    // A frame line has the module name between a space and an address; the record's opening line
    // goes on with "native" after the name and cannot match.
    EXPECT_NE(record.find(" merge-rally 0x"), std::string::npos) << "frames in the game binary:\n" << record;

    const GameRun next = Start({});
    EXPECT_TRUE(next.signal == 0 && next.exitCode == 0) << next.out;
    // The text stops at the bracket, so the label that follows the signal name is left open and
    // the count checks only how often this crash was reported.
    EXPECT_EQ(Count(next.out, "[SDKPlugin] reportException type=4 name=NativeCrash SIGSEGV("), 1)
        << "the record reported once through the plug-in:\n"
        << next.out;
    EXPECT_NE(next.out.find("reason=signal 11 (SIGSEGV)"), std::string::npos) << next.out;
    EXPECT_TRUE(Crashes().empty()) << "the reported record is removed";

    const GameRun third = Start({});
    EXPECT_EQ(Count(third.out, "NativeCrash"), 0) << "nothing reported twice:\n" << third.out;
}

TEST_F(CrashReportRunTest, UnreadableRecordIsPutAsideAtStart) {
    fs::create_directories(SaveDir() / "crashes");
    // Cut off in the middle of the word "signal", with no end line. The temporary stream closes at
    // the end of this statement, so the text is in the file before the run starts.
    std::ofstream(SaveDir() / "crashes" / "000000000001-1.crash") << "merge-rally native crash 1\nsig";
    const GameRun run = Start({});
    EXPECT_TRUE(run.signal == 0 && run.exitCode == 0) << run.out;
    EXPECT_EQ(Count(run.out, "reportException"), 0) << run.out;
    const std::vector<fs::path> files = Crashes();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].filename(), "000000000001-1.crash.unreadable") << "renamed aside";
}

TEST_F(CrashReportRunTest, ExceptionInUpdateIsReportedOnceAndTheRunGoesOn) {
    const GameRun run = Start({"--debug-crash", "exception"});
    EXPECT_TRUE(run.signal == 0 && run.exitCode == 0) << run.out;
    EXPECT_EQ(Count(run.out, "[SDKPlugin] reportException type=4 name=InvalidOperationException(321) "
                             "reason=debug crash requested"),
              1)
        << "one report for one exception:\n"
        << run.out;
    // 30 is the --frames value that Start passes; change both together.
    EXPECT_NE(run.out.find("ran 30 frames"), std::string::npos) << "every frame ran:\n" << run.out;
    EXPECT_TRUE(Crashes().empty()) << "no native crash";
}

TEST_F(CrashReportRunTest, BadDebugCrashKindIsRefused) {
    const GameRun run = Start({"--debug-crash", "both"});
    EXPECT_EQ(run.exitCode, 2) << run.out;
    EXPECT_NE(run.out.find("--debug-crash takes native or exception"), std::string::npos) << run.out;
}

} // namespace
