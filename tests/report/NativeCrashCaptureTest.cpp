// Native crash capture: the records a fatal signal leaves (written in a forked child that really
// dies of the signal), how records are read, and how the next start reports and removes them.
#include "report/NativeCrashCapture.h"
#include "tests/engine/store/TempDirectory.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;

// Sorted because directory_iterator promises no order, and the tests compare the whole list. A
// folder that is missing or cannot be opened gives an empty list instead of an exception.
std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Binary mode keeps the bytes as given, with no newline translation. The temporary stream closes
// before the function returns, so a reader called next sees the whole text.
void Write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// The one complete record of these tests. The bad cases are this text with a single edit, so each
// fails for one reason. Its second frame belongs to no known module: the name is "?" and the
// offset repeats the address.
const std::string kGoodRecord = "merge-rally native crash 1\n"
                                "signal 11 SIGSEGV\n"
                                "address 0x10\n"
                                "version 0.1.0\n"
                                "time 1718000000\n"
                                "frame 0x55d0c0a1a2b3 merge-rally 0x1a2b3\n"
                                "frame 0x7f0000001000 ? 0x7f0000001000\n"
                                "end\n";

// ---- reading -----------------------------------------------------------------------------------

TEST(NativeCrashRecordTest, GoodRecordReadsEveryField) {
    const auto record = NativeCrashCapture::ParseRecord(kGoodRecord);
    ASSERT_TRUE(record.has_value()) << "a complete record reads";
    EXPECT_EQ(record->signal, SIGSEGV);
    EXPECT_EQ(record->signalName, "SIGSEGV");
    EXPECT_EQ(record->faultAddress, 0x10u);
    EXPECT_EQ(record->version, "0.1.0");
    EXPECT_EQ(record->time, 1718000000);
    ASSERT_EQ(record->frames.size(), 2u);
    EXPECT_EQ(record->frames[0].address, 0x55d0c0a1a2b3u);
    EXPECT_EQ(record->frames[0].module, "merge-rally");
    // Address minus offset is where the module was loaded: 0x55d0c0a1a2b3 - 0x1a2b3 =
    // 0x55d0c0a00000.
    EXPECT_EQ(record->frames[0].offset, 0x1a2b3u);
    EXPECT_EQ(NativeCrashCapture::ReportName(*record), "NativeCrash SIGSEGV");
    // The time is written in UTC, so the text does not depend on the machine's zone: 1718000000
    // leaves 22400 seconds after the last midnight, which is 06:13:20.
    EXPECT_EQ(NativeCrashCapture::ReportReason(*record),
              "signal 11 (SIGSEGV) at 0x10, version 0.1.0, 2024-06-10T06:13:20Z");
    EXPECT_EQ(NativeCrashCapture::ReportStackTrace(*record),
              "#0 merge-rally+0x1a2b3 (0x55d0c0a1a2b3)\n#1 ?+0x7f0000001000 (0x7f0000001000)\n");
}

struct BadRecordCase {
    const char* name;
    std::string text;
};

// GoogleTest prints a parameter through this operator; without it a failing case would be shown as
// the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const BadRecordCase& c) {
    return out << c.name;
}

// Drops the first occurrence of `line`, which must be present in kGoodRecord: otherwise find
// returns npos and erase throws std::out_of_range. Pass the newline too, or an empty line stays
// behind.
std::string Without(const std::string& line) {
    std::string text = kGoodRecord;
    text.erase(text.find(line), line.size());
    return text;
}
// Swaps the first occurrence only and has the same precondition as Without: `from` must be
// present, or replace throws. An edit of kGoodRecord therefore has to be followed in the cases
// that quote its lines.
std::string Replaced(const std::string& from, const std::string& to) {
    std::string text = kGoodRecord;
    text.replace(text.find(from), from.size(), to);
    return text;
}

class BadRecordTest : public ::testing::TestWithParam<BadRecordCase> {};

TEST_P(BadRecordTest, IsNotRead) {
    EXPECT_FALSE(NativeCrashCapture::ParseRecord(GetParam().text).has_value()) << GetParam().name;
}

// SignalNameMismatch gives number 6 the name that belongs to 11, so number and name are checked
// against each other; UncapturedSignal has a matching pair, 15 and SIGTERM, and is still refused.
// CutBeforeEnd loses nothing but the last line, which shows that "end" is what marks a record as
// complete. Binary passes its length, 6, because a plain literal would stop at the first zero
// byte, and the literal is split after \x7f because the E of "ELF" would otherwise be read as
// another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadRecordTest,
    ::testing::Values(BadRecordCase{"Empty", ""}, BadRecordCase{"CutBeforeEnd", Without("end\n")},
                      BadRecordCase{"OtherMagic", Replaced("native crash 1", "native crash 2")},
                      BadRecordCase{"NoSignal", Without("signal 11 SIGSEGV\n")},
                      BadRecordCase{"SignalNameMismatch", Replaced("signal 11 SIGSEGV", "signal 6 SIGSEGV")},
                      BadRecordCase{"UncapturedSignal", Replaced("signal 11 SIGSEGV", "signal 15 SIGTERM")},
                      BadRecordCase{"NoTime", Without("time 1718000000\n")},
                      BadRecordCase{"TimeNotANumber", Replaced("time 1718000000", "time soon")},
                      BadRecordCase{"FrameAddressNotHex",
                                    Replaced("frame 0x55d0c0a1a2b3", "frame 55d0c0a1a2b3")},
                      BadRecordCase{"FrameMissingOffset", Replaced(" merge-rally 0x1a2b3", " merge-rally")},
                      BadRecordCase{"UnknownLine", Replaced("end\n", "bogus\nend\n")},
                      BadRecordCase{"Binary", std::string("\x7f"
                                                          "ELF\0\0",
                                                          6)}),
    [](const ::testing::TestParamInfo<BadRecordCase>& info) { return std::string(info.param.name); });

// ---- reporting at the next start --------------------------------------------------------------

struct Seen {
    // Owning strings, since the callback receives views that need not outlive the call.
    std::string name, reason, stack;
};

TEST(NativeCrashPendingTest, ReportsReadableRecordsOldestFirstAndRemovesThem) {
    TestSupport::TempDirectory folder;
    // The later record is written first, and both carry the same time line, so only the number in
    // the file name can put them in the expected order. The other signal makes the two reports
    // distinguishable by name.
    Write(folder.Path() / "000000000002-7.crash", Replaced("signal 11 SIGSEGV", "signal 6 SIGABRT"));
    Write(folder.Path() / "000000000001-7.crash", kGoodRecord);
    Write(folder.Path() / "notes.txt", "not a record");
    std::vector<Seen> seen;
    const int reported = NativeCrashCapture::ReportPending(
        folder.Path(), [&](std::string_view n, std::string_view r, std::string_view s) {
            seen.push_back({std::string(n), std::string(r), std::string(s)});
        });
    EXPECT_EQ(reported, 2);
    ASSERT_EQ(seen.size(), 2u) << "one report per record";
    EXPECT_EQ(seen[0].name, "NativeCrash SIGSEGV") << "oldest first";
    EXPECT_EQ(seen[1].name, "NativeCrash SIGABRT");
    // 22 is the length of the expected text, which is the first frame up to its offset.
    EXPECT_EQ(seen[0].stack.substr(0, 22), "#0 merge-rally+0x1a2b3");
    EXPECT_EQ(FilesIn(folder.Path()), std::vector<fs::path>{folder.Path() / "notes.txt"})
        << "reported records removed, other files left alone";
}

TEST(NativeCrashPendingTest, UnreadableRecordIsRenamedAsideAndNotReported) {
    TestSupport::TempDirectory folder;
    Write(folder.Path() / "000000000001-7.crash", "merge-rally native crash 1\nsignal 11 SIG");
    int calls = 0;
    EXPECT_EQ(NativeCrashCapture::ReportPending(
                  folder.Path(), [&](std::string_view, std::string_view, std::string_view) { ++calls; }),
              0);
    EXPECT_EQ(calls, 0) << "nothing reported for a record that cannot be read";
    EXPECT_EQ(FilesIn(folder.Path()),
              std::vector<fs::path>{folder.Path() / "000000000001-7.crash.unreadable"})
        << "renamed aside, kept for a look";
    // The name now ends in ".unreadable" instead of ".crash", so a second pass has to skip it.
    // Were it picked up again, it would be renamed or reported at every start.
    NativeCrashCapture::ReportPending(folder.Path(),
                                      [&](std::string_view, std::string_view, std::string_view) { ++calls; });
    EXPECT_EQ(calls, 0) << "the renamed record is not read again";
}

TEST(NativeCrashPendingTest, RecordWhoseReportFailsStaysForTheNextStart) {
    TestSupport::TempDirectory folder;
    Write(folder.Path() / "000000000001-7.crash", kGoodRecord);
    EXPECT_EQ(NativeCrashCapture::ReportPending(folder.Path(),
                                                [](std::string_view, std::string_view, std::string_view) {
                                                    // A throwing callback means "not delivered": the
                                                    // exception must not leave ReportPending, the record
                                                    // must not count towards the result, and its file
                                                    // must stay.
                                                    throw std::runtime_error("offline");
                                                }),
              0);
    EXPECT_EQ(FilesIn(folder.Path()).size(), 1u) << "a report that failed loses nothing";
}

TEST(NativeCrashPendingTest, MissingFolderReportsNothing) {
    TestSupport::TempDirectory folder;
    EXPECT_EQ(NativeCrashCapture::ReportPending(folder.Path() / "none",
                                                [](std::string_view, std::string_view, std::string_view) {
                                                    ADD_FAILURE() << "no record to report";
                                                }),
              0);
}

// ---- capture, in a child that really dies ------------------------------------------------------

struct SignalCase {
    const char* name;
    int signal;
    // A plain function pointer, so the lambdas in the cases must not capture anything.
    void (*crash)();
};

std::ostream& operator<<(std::ostream& out, const SignalCase& c) {
    return out << c.name;
}

// Deep enough to overflow any thread stack; the bound only keeps the compiler from calling it endless.
[[gnu::noipa]] int Recurse(long depth) {
    // Volatile, so the buffer cannot be optimised away and every call really uses up at least 512
    // bytes of stack.
    volatile char pad[512];
    pad[0] = static_cast<char>(depth);
    // Adding pad[0] after the call returns keeps this from being a tail call, which could be
    // turned into a loop that never grows the stack. The bound of 2^40 calls would need 2^49
    // bytes, so the overflow comes first.
    return depth > (1L << 40) ? 0 : Recurse(depth + 1) + pad[0];
}

class CaptureTest : public ::testing::TestWithParam<SignalCase> {};

TEST_P(CaptureTest, FatalSignalLeavesARecordAndKillsWithTheSignal) {
    // Forked as it is: the child writes into the folder this process made.
    GTEST_FLAG_SET(death_test_style, "fast");
    const SignalCase& c = GetParam();
    TestSupport::TempDirectory folder;
    const fs::path crashes = folder.Path() / "crashes";
    // The block runs in the forked child, so the handlers are installed there and the test process
    // keeps its own. Codes 3 and 4 are ordinary exits and fail KilledBySignal: 3 means Install
    // refused, 4 that the crash function returned. _Exit skips destructors, so the child cannot
    // delete the folder the parent is about to read.
    EXPECT_EXIT(
        {
            if (!NativeCrashCapture::Install(crashes, "9.8.7"))
                std::_Exit(3);
            c.crash();
            std::_Exit(4);
        },
        ::testing::KilledBySignal(c.signal), "")
        << c.name << ": the default action runs after the record is written";
    const std::vector<fs::path> files = FilesIn(crashes);
    ASSERT_EQ(files.size(), 1u) << c.name << ": one record";
    EXPECT_EQ(files[0].extension(), ".crash");
    const auto record = NativeCrashCapture::ReadRecord(files[0]);
    ASSERT_TRUE(record.has_value()) << c.name << ": the record written in the handler reads back";
    EXPECT_EQ(record->signal, c.signal);
    EXPECT_EQ(record->signalName, NativeCrashCapture::SignalName(c.signal));
    EXPECT_EQ(record->version, "9.8.7");
    // The child died moments ago; 120 seconds leaves room for a slow machine and still catches a
    // wrong clock or unit.
    EXPECT_NEAR(static_cast<double>(record->time), static_cast<double>(std::time(nullptr)), 120.0)
        << c.name << ": the crash time";
    ASSERT_FALSE(record->frames.empty()) << c.name << ": frames captured";
    bool inTestBinary = false;
    for (const auto& frame : record->frames)
        if (frame.module == "test_report" && frame.offset < frame.address)
            inTestBinary = true;
    EXPECT_TRUE(inTestBinary) << c.name << ": frames of the crashing program with module-relative offsets";
}

// In the overflow case the thread's stack is used up, so the handler can run only on an alternate
// signal stack; on the normal one the process would die without a record. BusError and
// FloatingPoint raise their signals by hand instead of provoking them. IllegalInstruction relies
// on __builtin_trap ending in SIGILL, as it does on x86.
INSTANTIATE_TEST_SUITE_P(
    Signals, CaptureTest,
    ::testing::Values(SignalCase{"InvalidAccess", SIGSEGV, [] { NativeCrashCapture::CrashForTest(); }},
                      SignalCase{"StackOverflowOnAlternateStack", SIGSEGV, [] { Recurse(0); }},
                      SignalCase{"Abort", SIGABRT, [] { std::abort(); }},
                      SignalCase{"BusError", SIGBUS, [] { std::raise(SIGBUS); }},
                      SignalCase{"FloatingPoint", SIGFPE, [] { std::raise(SIGFPE); }},
                      SignalCase{"IllegalInstruction", SIGILL, [] { __builtin_trap(); }}),
    [](const ::testing::TestParamInfo<SignalCase>& info) { return std::string(info.param.name); });

TEST(NativeCrashInstallTest, UnusableFolderInstallsNothing) {
    TestSupport::TempDirectory folder;
    Write(folder.Path() / "file", "x");
    // "file" is a regular file, so no folder can be created below it. IsInstalled must then be
    // false in this very process, which holds because the capture tests install only in their
    // children.
    EXPECT_FALSE(NativeCrashCapture::Install(folder.Path() / "file" / "crashes", "1"));
    EXPECT_FALSE(NativeCrashCapture::IsInstalled());
}

} // namespace
