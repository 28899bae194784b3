// The configured back end: run numbers, the shipped configuration, refused configurations.
#include "framework/log/JCsLogger.h"

#include "engine/platform/AppPaths.h"
#include "engine/store/PlayerPrefs.h"
#include "framework/log/KSLog.h"
#include "framework/log/LogGlobalContext.h"
#include "tests/framework/log/LogTestSupport.h"

#include <gtest/gtest.h>
#include <spdlog/logger.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using Engine::PlayerPrefs;
using Kestrel::Framework::Utility::JCsLogger;
using Kestrel::Framework::Utility::KSLog;
using Kestrel::Framework::Utility::LogGlobalContext;
using LogTestSupport::ReadFile;

// Reads the real configuration from the data folder, so these tests also fail when an edit to
// Quill.xml breaks what the logger expects.
std::string ShippedQuill() {
    return ReadFile(std::filesystem::path(MR_DATA_DIR) / "XML" / "Quill.xml");
}

// Serves one text as "XML/Quill" (or nothing), and counts the asks.
JCsLogger::TextLoader ServeQuill(std::optional<std::string> text, int* asks = nullptr) {
    // The text is copied into the loader, but asks is kept as a raw pointer, so the counter must
    // outlive the logger that holds the loader.
    return [text, asks](std::string_view path) -> std::optional<std::string> {
        if (asks)
            ++*asks;
        // A request for another path gets the same answer as a missing resource, so a logger
        // asking for the wrong name fails to configure.
        if (path != "XML/Quill")
            return std::nullopt;
        return text;
    };
}

// Lists the regular files below dir as relative paths, subfolders included. Directory iteration
// has no fixed order, so the names are sorted to let callers compare whole lists.
std::vector<std::string> FilesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    // The recursive iterator throws on a folder that does not exist; returning early makes a
    // folder that was not created count as one without files.
    if (!std::filesystem::exists(dir))
        return names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (entry.is_regular_file())
            names.push_back(std::filesystem::relative(entry.path(), dir).string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class JCsLoggerTest : public LogTestSupport::LogFixture {
protected:
    std::filesystem::path LogDir() const { return m_dir / "data"; }
};

TEST_F(JCsLoggerTest, FirstStartOnFreshInstallNumbersTheRun) {
    JCsLogger logger(ServeQuill(ShippedQuill()), LogDir(), "Release");
    logger.Init();
    EXPECT_EQ(JCsLogger::LogName(), 100);
    EXPECT_EQ(LogGlobalContext::GetProperty("LogName"), "Log-100") << "first run's log name";
    // The default of -1 tells a missing key apart from a stored number. The run uses 100 and
    // stores 101, so the preference holds the next run's number, not the current one.
    EXPECT_EQ(PlayerPrefs::GetInt("LogName", -1), 101) << "the next run's number is stored";
    // The property carries the count as read before this start was added: it shows 0 while 1 is
    // stored.
    EXPECT_EQ(LogGlobalContext::GetProperty("LogTimes"), "0");
    EXPECT_EQ(PlayerPrefs::GetInt("LogTimes", -1), 1) << "the start counter counts this start";
    ASSERT_NE(logger.Logger(), nullptr) << "the shipped configuration must configure";
    EXPECT_EQ(logger.Logger()->name(), "Release");
}

TEST_F(JCsLoggerTest, SuccessiveStartsAdvanceBothNumbers) {
    for (int start = 0; start < 3; ++start) {
        // A new logger per pass stands for a new program start; the numbers carry over through
        // PlayerPrefs. Three starts use Log-100 to Log-102 with counts 0 to 2, leaving 103 and 3
        // stored.
        JCsLogger logger(ServeQuill(ShippedQuill()), LogDir(), "Release");
        logger.Init();
        EXPECT_EQ(LogGlobalContext::GetProperty("LogName"), "Log-" + std::to_string(100 + start)) << start;
        EXPECT_EQ(LogGlobalContext::GetProperty("LogTimes"), std::to_string(start)) << start;
    }
    EXPECT_EQ(PlayerPrefs::GetInt("LogName", -1), 103);
    EXPECT_EQ(PlayerPrefs::GetInt("LogTimes", -1), 3);
}

TEST_F(JCsLoggerTest, NumbersRestartAtLargestInt) {
    // INT_MAX + 1 would overflow a signed int. The stored value is still used for this run, and
    // the successor wraps to each number's own restart value: 1 for the start count, 100 for the
    // name.
    PlayerPrefs::SetInt("LogTimes", INT_MAX);
    PlayerPrefs::SetInt("LogName", INT_MAX);
    JCsLogger logger(ServeQuill(ShippedQuill()), LogDir(), "Release");
    logger.Init();
    EXPECT_EQ(LogGlobalContext::GetProperty("LogTimes"), "2147483647") << "the property shows the read value";
    EXPECT_EQ(PlayerPrefs::GetInt("LogTimes", -1), 1) << "the counter restarts after the largest int";
    EXPECT_EQ(LogGlobalContext::GetProperty("LogName"), "Log-2147483647");
    EXPECT_EQ(PlayerPrefs::GetInt("LogName", -1), 100) << "the name number restarts instead of overflowing";
}

TEST_F(JCsLoggerTest, ReleaseLoggerWritesInfoAndAboveToTheRunFile) {
    auto logger = std::make_unique<JCsLogger>(ServeQuill(ShippedQuill()), LogDir(), "Release");
    // Taken before the move, since the facade owns the logger afterwards and the test still needs
    // it to call Flush.
    JCsLogger* raw = logger.get();
    KSLog::Init(std::move(logger));
    ::testing::internal::CaptureStderr();
    KSLog::Debug("debug line stays out");
    KSLog::Info("GameApp Init");
    KSLog::ErrorFormat("RaiseUIEvent {0} Happen Exception Index:{1}", 1004, "bad cast");
    KSLog::Warn("with cause", std::runtime_error("the cause"));
    // Written lines may still be buffered, so the flush has to come before the file is read back.
    raw->Flush();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "the Release logger has no console appender";

    const std::string text = ReadFile(LogDir() / "Logs" / "Log-100.log");
    EXPECT_NE(text.find("GameApp Init"), std::string::npos) << text;
    EXPECT_NE(text.find("RaiseUIEvent 1004 Happen Exception Index:bad cast"), std::string::npos) << text;
    EXPECT_NE(text.find("with cause\nthe cause"), std::string::npos) << "the exception follows its message";
    EXPECT_EQ(text.find("debug line stays out"), std::string::npos) << "Release logs from info up";
    EXPECT_NE(text.find("[Log-100#0]"), std::string::npos) << "the layout shows the context properties";
}

TEST_F(JCsLoggerTest, EditorLoggerAlsoWritesDebugLines) {
    // The same configuration file is used as for Release; the logger name passed here selects the
    // one that adds console output and debug lines.
    JCsLogger logger(ServeQuill(ShippedQuill()), LogDir(), "Editor");
    logger.Init();
    ::testing::internal::CaptureStderr();
    logger.Debug("debug for the developer");
    logger.Flush();
    const std::string console = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(console.find("debug for the developer"), std::string::npos) << "Editor logs to the console";
    EXPECT_NE(ReadFile(LogDir() / "Logs" / "Log-100.log").find("debug for the developer"), std::string::npos);
}

TEST_F(JCsLoggerTest, MissingResourceReportsOnceAndLeavesBackendSilent) {
    int asks = 0;
    auto logger = std::make_unique<JCsLogger>(ServeQuill(std::nullopt, &asks), LogDir(), "Release");
    {
        LogTestSupport::ConsoleRecorder console;
        KSLog::Init(std::move(logger));
        const std::vector<LogTestSupport::ConsoleRecorder::Entry> expected = {
            {Engine::LogType::Error, "Quill Init Failed,ConfigPath:XML/Quill"}};
        EXPECT_EQ(console.entries, expected) << "one error on the engine console";
    }
    EXPECT_EQ(asks, 1) << "the resource is asked for once";

    LogTestSupport::ConsoleRecorder console;
    ::testing::internal::CaptureStderr();
    KSLog::Info("goes nowhere");
    KSLog::Error("goes nowhere either");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "")
        << "a silent back end writes nothing to the console";
    EXPECT_TRUE(console.entries.empty()) << "nor to the log-message stream";
    EXPECT_EQ(FilesIn(LogDir()), std::vector<std::string>{}) << "and no log file";
    // Run numbers are stored only once a configuration has been accepted, so a failed start uses
    // up no number.
    EXPECT_FALSE(PlayerPrefs::HasKey("LogName")) << "no run was numbered";
    EXPECT_FALSE(PlayerPrefs::HasKey("LogTimes"));
}

TEST_F(JCsLoggerTest, MalformedResourceBehavesLikeMissingOne) {
    const std::string good = ShippedQuill();
    // Replaces the first match in a copy of the good file, so each case differs from a valid
    // configuration in one place. If the text is not found, the check fails by name instead of the
    // case quietly testing an unchanged file. EXPECT is used because ASSERT cannot return from a
    // function that has a result.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << "test setup: \"" << from << "\" not in Quill.xml";
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    struct Case {
        std::string name;
        std::string xml;
        std::string reason; // part of the second console line
    };
    // The unknown appender case matches through to the closing quill tag, which ties the
    // replacement to the last logger in the file; the bare reference might match an earlier one.
    // The reasons are fragments, so the wording around them may change without breaking the test.
    const std::vector<Case> cases = {
        {"not xml", "this is not XML", "not well-formed"},
        {"truncated", good.substr(0, good.size() / 2), "not well-formed"},
        {"wrong root", "<log4><logger name=\"Release\"/></log4>", "expected <quill>"},
        {"unknown type", replaced("type=\"rolling-file\"", "type=\"udp\""), "type \"udp\""},
        {"unknown level", replaced("level=\"info\"", "level=\"loud\""), "\"loud\" is not a level"},
        {"unknown appender",
         replaced("<appender-ref ref=\"runfile\" />\n  </logger>\n</quill>",
                  "<appender-ref ref=\"nowhere\" />\n  </logger>\n</quill>"),
         "unknown appender \"nowhere\""},
        {"unknown layout", replaced("layout=\"line\"", "layout=\"fancy\""), "unknown layout \"fancy\""},
        {"escaping file", replaced("Logs/${LogName}.log", "../../${LogName}.log"), "without \"..\""},
        {"absolute file", replaced("Logs/${LogName}.log", "/tmp/${LogName}.log"), "relative"},
        {"unknown property", replaced("${LogName}.log", "${User}.log"), "unknown property ${User}"},
        {"no Release logger", replaced("name=\"Release\"", "name=\"Shipping\""),
         "no logger named \"Release\""},
        {"bad size", replaced("max-size=\"1048576\"", "max-size=\"big\""), "max-size"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that a key stored by an earlier case cannot be mistaken for
        // one written by this one.
        PlayerPrefs::DeleteAll();
        JCsLogger logger(ServeQuill(c.xml), LogDir(), "Release");
        LogTestSupport::ConsoleRecorder console;
        logger.Init();
        // Logged between Init and the count, so a line that leaked through would appear as a third
        // console entry.
        logger.Error("must be dropped");
        // ASSERT rather than EXPECT, because the checks below index both entries.
        ASSERT_EQ(console.entries.size(), 2u) << c.name << ": the failure line, then its reason";
        EXPECT_EQ(console.entries[0], (LogTestSupport::ConsoleRecorder::Entry{
                                          Engine::LogType::Error, "Quill Init Failed,ConfigPath:XML/Quill"}))
            << c.name;
        EXPECT_NE(console.entries[1].message.find(c.reason), std::string::npos)
            << c.name << ": reason expected in " << console.entries[1].message;
        EXPECT_EQ(logger.Logger(), nullptr) << c.name << ": no logger after a refused configuration";
        EXPECT_FALSE(PlayerPrefs::HasKey("LogName")) << c.name << ": a refused configuration numbers no run";
        EXPECT_EQ(FilesIn(LogDir()), std::vector<std::string>{}) << c.name << ": nothing written";
    }
}

TEST_F(JCsLoggerTest, KeepsOnlyTheLastRunsFiles) {
    const std::filesystem::path logs = LogDir() / "Logs";
    std::filesystem::create_directories(logs);
    // The names sit around the limit: runs 80 and 90 are too old while 91 is the oldest kept, and
    // rolled parts such as Log-90.1.log share the fate of their run. The last three do not have
    // the form of a run file and must survive whatever number they contain.
    for (const char* name : {"Log-80.log", "Log-90.log", "Log-90.1.log", "Log-91.log", "Log-99.log",
                             "Log-99.2.log", "Log-5x.log", "notes.txt", "Log-50.log.bak"})
        std::ofstream(logs / name) << "old";
    // Makes the coming start run 100, so that ten kept runs reach back to 100 - 10 + 1 = 91.
    PlayerPrefs::SetInt("LogName", 100);
    JCsLogger logger(ServeQuill(ShippedQuill()), LogDir(), "Release");
    logger.Init();
    logger.Info("new run");
    logger.Flush();
    // keep-runs="10" in the shipped file: runs 91..100 stay, older numbered run files go.
    const std::vector<std::string> expected = {"Logs/Log-100.log", "Logs/Log-50.log.bak", "Logs/Log-5x.log",
                                               "Logs/Log-91.log",  "Logs/Log-99.2.log",   "Logs/Log-99.log",
                                               "Logs/notes.txt"};
    EXPECT_EQ(FilesIn(LogDir()), expected) << "only files of old runs are removed";
}

TEST_F(JCsLoggerTest, DefaultsReadShippedResourceAndPersistentFolder) {
    // Set before the logger is constructed and held until Init is done, so the default folder lies
    // inside the test directory whichever of the two looks it up.
    Engine::AppPaths::SetPersistentDataPathOverride(LogDir());
    JCsLogger logger;
    logger.Init();
    // Done before the first ASSERT, because a failing ASSERT leaves the test at once and would
    // carry the override into later tests. The line logged afterwards must still land in LogDir,
    // so the folder has to be settled by the end of Init.
    Engine::AppPaths::SetPersistentDataPathOverride({});
    ASSERT_NE(logger.Logger(), nullptr) << "the game's back end finds data/XML/Quill.xml";
    EXPECT_EQ(logger.Logger()->name(), JCsLogger::DefaultLoggerName());
    logger.Warn("in the persistent folder");
    logger.Flush();
    EXPECT_NE(ReadFile(LogDir() / "Logs" / "Log-100.log").find("in the persistent folder"),
              std::string::npos);
}

// The expectation is chosen at compile time, so this test and the logger must be built with the
// same NDEBUG setting.
TEST_F(JCsLoggerTest, DefaultLoggerNameFollowsBuildKind) {
#ifdef NDEBUG
    EXPECT_EQ(JCsLogger::DefaultLoggerName(), "Release");
#else
    EXPECT_EQ(JCsLogger::DefaultLoggerName(), "Editor");
#endif
}

} // namespace
