// The facade before and after a back end is installed.
#include "framework/log/KSLog.h"

#include "tests/framework/log/LogTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Kestrel::Framework::Utility::IJCsLogger;
using Kestrel::Framework::Utility::KSLog;

class KSLogTest : public LogTestSupport::LogFixture {};

TEST_F(KSLogTest, WithoutBackendEachOperationWritesItsConsoleLevel) {
    using Engine::LogType;
    // Captured by reference in the cases below, so it has to be declared before them and outlive
    // the loop that runs them.
    const std::runtime_error failure("disk on fire");
    struct Case {
        std::string name;
        // The call is stored instead of made while the table is built, so that it runs after its
        // own recorder has been set up.
        std::function<void()> call;
        LogType type;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"Debug", [] { KSLog::Debug("d1"); }, LogType::Log, "d1"},
        {"Info", [] { KSLog::Info("i1"); }, LogType::Log, "i1"},
        {"Warn", [] { KSLog::Warn("w1"); }, LogType::Warning, "w1"},
        {"Error", [] { KSLog::Error("e1"); }, LogType::Error, "e1"},
        {"Debug+t", [&] { KSLog::Debug("d2", failure); }, LogType::Log, "d2"},
        {"Info+t", [&] { KSLog::Info("i2", failure); }, LogType::Log, "i2"},
        {"Warn+t", [&] { KSLog::Warn("w2", failure); }, LogType::Warning, "w2"},
        {"Error+t", [&] { KSLog::Error("e2", failure); }, LogType::Warning, "e2"},
        {"DebugFormat", [] { KSLog::DebugFormat("d{0}-{1}", 3, "x"); }, LogType::Log, "d3-x"},
        {"InfoFormat", [] { KSLog::InfoFormat("循环发送事件{0}", 1000); }, LogType::Log, "循环发送事件1000"},
        {"WarnFormat", [] { KSLog::WarnFormat("w{0}", 4); }, LogType::Warning, "w4"},
        {"ErrorFormat", [] { KSLog::ErrorFormat("e{0}", 5); }, LogType::Log, "e5"},
    };
    for (const Case& c : cases) {
        // A new recorder for each case keeps lines from earlier cases out of the comparison.
        LogTestSupport::ConsoleRecorder console;
        EXPECT_NO_THROW(c.call()) << c.name << " must never throw";
        // Comparing the whole list checks level, text and number of lines together, so an
        // additional line fails as well.
        const std::vector<LogTestSupport::ConsoleRecorder::Entry> expected = {{c.type, c.message}};
        EXPECT_EQ(console.entries, expected)
            << c.name << " should write exactly one console line of its level";
    }
}

TEST_F(KSLogTest, ExceptionTextIsNotWrittenToConsoleBeforeInit) {
    LogTestSupport::ConsoleRecorder console;
    // An exception passed along without a back end is dropped, not appended: "hidden detail" must
    // not appear in the entry.
    KSLog::Warn("only the message", std::runtime_error("hidden detail"));
    ASSERT_EQ(console.entries.size(), 1u);
    EXPECT_EQ(console.entries[0].message, "only the message") << "the console gets the message only";
}

TEST_F(KSLogTest, MismatchedFormatIsLoggedInsteadOfThrown) {
    LogTestSupport::ConsoleRecorder console;
    // The format asks for argument {1} but gets just one, which fmt reports by throwing
    // format_error. The facade has to absorb that and still write one line.
    EXPECT_NO_THROW(KSLog::InfoFormat("{0} and {1}", 7));
    ASSERT_EQ(console.entries.size(), 1u);
    // Checks the beginning alone, so what follows the raw format text is left open.
    EXPECT_TRUE(console.entries[0].message.starts_with("{0} and {1}"))
        << "the raw format is kept: " << console.entries[0].message;
}

TEST_F(KSLogTest, InstanceAccessorsReturnTheOneFacade) {
    // Addresses are compared, not values, so an accessor that returned a copy or a second object
    // would fail.
    EXPECT_EQ(&KSLog::log(), &KSLog::Instance());
    EXPECT_EQ(&KSLog::Instance(), &KSLog::GetInstance());
}

// Remembers which operation was called with what.
class RecordingLogger : public IJCsLogger {
public:
    // The list belongs to the test and is held by reference, because the logger itself is moved
    // into KSLog and can no longer be asked what it saw. The list must outlive any call on the
    // logger.
    explicit RecordingLogger(std::vector<std::string>& calls) : m_calls(calls) {}
    void Init() override { m_calls.push_back("Init"); }
    void Debug(std::string_view m) override { m_calls.push_back("Debug:" + std::string(m)); }
    void Info(std::string_view m) override { m_calls.push_back("Info:" + std::string(m)); }
    void Warn(std::string_view m) override { m_calls.push_back("Warn:" + std::string(m)); }
    void Error(std::string_view m) override { m_calls.push_back("Error:" + std::string(m)); }
    // The +t mark keeps the overloads with an exception apart from the plain ones, so a facade
    // that dropped the exception and called the plain overload would leave a different entry.
    void Debug(std::string_view m, const std::exception& t) override { Record("Debug+t", m, t); }
    void Info(std::string_view m, const std::exception& t) override { Record("Info+t", m, t); }
    void Warn(std::string_view m, const std::exception& t) override { Record("Warn+t", m, t); }
    void Error(std::string_view m, const std::exception& t) override { Record("Error+t", m, t); }
    void DebugFormat(std::string_view f, fmt::format_args a) override { RecordFormat("DebugFormat", f, a); }
    void InfoFormat(std::string_view f, fmt::format_args a) override { RecordFormat("InfoFormat", f, a); }
    void WarnFormat(std::string_view f, fmt::format_args a) override { RecordFormat("WarnFormat", f, a); }
    void ErrorFormat(std::string_view f, fmt::format_args a) override { RecordFormat("ErrorFormat", f, a); }

private:
    void Record(const char* op, std::string_view m, const std::exception& t) {
        // Joins operation, message and exception text: Warn("g", t) with the text "why" becomes
        // "Warn+t:g/why".
        m_calls.push_back(std::string(op) + ":" + std::string(m) + "/" + t.what());
    }
    void RecordFormat(const char* op, std::string_view f, fmt::format_args a) {
        // Formats at once because format_args only refers to the caller's arguments and must not
        // be kept beyond the call. The format is passed with its length since a string_view need
        // not end in a zero. "i{0}" with 1 becomes "DebugFormat:i1".
        m_calls.push_back(std::string(op) + ":" + fmt::vformat(fmt::string_view(f.data(), f.size()), a));
    }
    std::vector<std::string>& m_calls;
};

TEST_F(KSLogTest, InstalledBackendReceivesEveryOperationUnderItsOwnName) {
    std::vector<std::string> calls;
    KSLog::Init(std::make_unique<RecordingLogger>(calls));
    const std::runtime_error t("why");
    // Created after Init, so it covers just the logging calls that follow.
    LogTestSupport::ConsoleRecorder console;
    KSLog::Debug("a");
    KSLog::Info("b");
    KSLog::Warn("c");
    KSLog::Error("d");
    KSLog::Debug("e", t);
    KSLog::Info("f", t);
    KSLog::Warn("g", t);
    KSLog::Error("h", t);
    KSLog::DebugFormat("i{0}", 1);
    KSLog::InfoFormat("j{0}", 2);
    KSLog::WarnFormat("k{0}", 3);
    KSLog::ErrorFormat("l{0}", 4);
    EXPECT_TRUE(console.entries.empty()) << "nothing goes to the console once installed";
    // The Format entries carry their own names, so the format and its arguments must reach the
    // back end as such. Had the facade formatted the text and passed it to Debug, the entry would
    // read "Debug:i1" instead.
    const std::vector<std::string> expected = {
        "Init",          "Debug:a",       "Info:b",        "Warn:c",        "Error:d",
        "Debug+t:e/why", "Info+t:f/why",  "Warn+t:g/why",  "Error+t:h/why", "DebugFormat:i1",
        "InfoFormat:j2", "WarnFormat:k3", "ErrorFormat:l4"};
    EXPECT_EQ(calls, expected) << "Init runs once at install, then each call reaches its namesake";
}

TEST_F(KSLogTest, LaterInitReplacesBackend) {
    std::vector<std::string> first, second;
    KSLog::Init(std::make_unique<RecordingLogger>(first));
    // The second Init must initialise the new logger without touching the old one again, so each
    // list holds a single "Init".
    KSLog::Init(std::make_unique<RecordingLogger>(second));
    KSLog::Info("to the second");
    EXPECT_EQ(first, std::vector<std::string>{"Init"}) << "the replaced back end gets nothing more";
    EXPECT_EQ(second, (std::vector<std::string>{"Init", "Info:to the second"}));
}

TEST_F(KSLogTest, ThrowingBackendDoesNotReachCaller) {
    class Throwing : public RecordingLogger {
    public:
        using RecordingLogger::RecordingLogger;
        // Overriding this one overload hides the Info overload with an exception for calls on
        // Throwing itself, but the facade calls through IJCsLogger, where both remain reachable.
        void Info(std::string_view) override { throw std::runtime_error("back end broke"); }
    };
    std::vector<std::string> calls;
    KSLog::Init(std::make_unique<Throwing>(calls));
    // The back end throws while KSLog is handling the call, so the facade itself must catch it;
    // code that logs on an error path relies on that.
    EXPECT_NO_THROW(KSLog::Info("x")) << "logging never raises to the caller";
}

} // namespace
