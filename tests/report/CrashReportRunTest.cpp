// The whole crash path in the real game binary: `--debug-crash native` kills a headless run with
// SIGSEGV and leaves its record in <save>/crashes; the next start reports the record through the
// simulated plug-in (its log line) and removes it. `--debug-crash exception` is reported once and
// the run goes on to its last frame.
#include "tests/engine/store/TempDirectory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct ProcessRun {
    bool signaled = false;
    int code = -1; // exit code, or the signal
    std::string output;
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

class CrashReportRunTest : public ::testing::Test {
protected:
    ProcessRun Start(const std::vector<std::string>& arguments) {
        const fs::path output = m_Directory.Path() / "output.txt";
        std::vector<std::string> words{MR_GAME_BINARY, "--headless",       "--frames", "30",
                                       "--save-dir",   SaveDir().string(), "--sdk",    "simulated"};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        ProcessRun run;
        const pid_t child = ::fork();
        if (child == 0) {
            const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0 || ::dup2(fd, 1) < 0 || ::dup2(fd, 2) < 0)
                ::_exit(120);
            ::execv(argv[0], argv.data());
            ::_exit(121);
        }
        if (child < 0) {
            ADD_FAILURE() << "fork failed";
            return run;
        }
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        run.signaled = WIFSIGNALED(status);
        run.code = run.signaled ? WTERMSIG(status) : WEXITSTATUS(status);
        run.output = ReadFile(output);
        return run;
    }

    std::vector<fs::path> Crashes() const {
        std::vector<fs::path> files;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(SaveDir() / "crashes", error))
            files.push_back(entry.path());
        return files;
    }

    fs::path SaveDir() const { return m_Directory.Path() / "save"; }

    TestSupport::TempDirectory m_Directory;
};

TEST_F(CrashReportRunTest, NativeCrashIsRecordedThenReportedAndRemovedAtTheNextStart) {
    const ProcessRun crashed = Start({"--debug-crash", "native"});
    EXPECT_TRUE(crashed.signaled && crashed.code == SIGSEGV)
        << "the run dies of SIGSEGV (signaled " << crashed.signaled << ", code " << crashed.code << ")\n"
        << crashed.output;
    const std::vector<fs::path> records = Crashes();
    ASSERT_EQ(records.size(), 1u) << "one crash record left in <save>/crashes";
    const std::string record = ReadFile(records[0]);
    EXPECT_NE(record.find("\nsignal 11 SIGSEGV\n"), std::string::npos) << record;
    EXPECT_NE(record.find(" merge-rally 0x"), std::string::npos) << "frames in the game binary:\n" << record;

    const ProcessRun next = Start({});
    EXPECT_TRUE(!next.signaled && next.code == 0) << next.output;
    EXPECT_EQ(Count(next.output, "[SDKPlugin] reportException type=4 name=NativeCrash SIGSEGV("), 1)
        << "the record reported once through the plug-in:\n"
        << next.output;
    EXPECT_NE(next.output.find("reason=signal 11 (SIGSEGV)"), std::string::npos) << next.output;
    EXPECT_TRUE(Crashes().empty()) << "the reported record is removed";

    const ProcessRun third = Start({});
    EXPECT_EQ(Count(third.output, "NativeCrash"), 0) << "nothing reported twice:\n" << third.output;
}

TEST_F(CrashReportRunTest, UnreadableRecordIsPutAsideAtStart) {
    fs::create_directories(SaveDir() / "crashes");
    std::ofstream(SaveDir() / "crashes" / "000000000001-1.crash") << "merge-rally native crash 1\nsig";
    const ProcessRun run = Start({});
    EXPECT_TRUE(!run.signaled && run.code == 0) << run.output;
    EXPECT_EQ(Count(run.output, "reportException"), 0) << run.output;
    const std::vector<fs::path> files = Crashes();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].filename(), "000000000001-1.crash.unreadable") << "renamed aside";
}

TEST_F(CrashReportRunTest, ExceptionInUpdateIsReportedOnceAndTheRunGoesOn) {
    const ProcessRun run = Start({"--debug-crash", "exception"});
    EXPECT_TRUE(!run.signaled && run.code == 0) << run.output;
    EXPECT_EQ(Count(run.output, "[SDKPlugin] reportException type=4 name=InvalidOperationException(321) "
                                "reason=debug crash requested"),
              1)
        << "one report for one exception:\n"
        << run.output;
    EXPECT_NE(run.output.find("ran 30 frames"), std::string::npos) << "every frame ran:\n" << run.output;
    EXPECT_TRUE(Crashes().empty()) << "no native crash";
}

TEST_F(CrashReportRunTest, BadDebugCrashKindIsRefused) {
    const ProcessRun run = Start({"--debug-crash", "both"});
    EXPECT_EQ(run.code, 2) << run.output;
    EXPECT_NE(run.output.find("--debug-crash takes native or exception"), std::string::npos) << run.output;
}

} // namespace
