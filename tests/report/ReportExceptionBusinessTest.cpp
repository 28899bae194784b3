// The exception reporter: which log entries and exceptions become reports, the name, reason and
// stack trace each report carries, the cleaning of stack traces, and the three sources'
// subscription while the component is enabled. Reports are read where they arrive: the
// simulated SDK plug-in's "reportException" calls.
#include "tests/report/ReportTestSupport.h"

#include "engine/log/Exception.h"
#include "engine/log/UnhandledExceptions.h"
#include "framework/event/UIEventDefine.h"
#include "framework/sdk/ReportExceptionArgs.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace ReportTestSupport;
using Kestrel::Framework::Event::UIEventDefine;
using Kestrel::Framework::Event::UIEventManager;
using Kestrel::Framework::SDK::AnySDKReceiver;
using Kestrel::Framework::SDK::ReportExceptionArgs;

namespace ReportTestThrowers {
// Named, exported frames for the stack-trace checks. The throw itself lands in a split-off cold
// section without a symbol of its own, so the checks look for its caller.
int g_after = 0;
// noipa keeps the function from being inlined or cloned, so a call to it has a frame of its own in
// the captured stack.
struct Thrower {
    [[gnu::noipa]] static void Throw() { throw Engine::Exception("thrown on purpose"); }
};
// With Call(1) the first pass through the loop already throws, so the increment after it is not
// reached in the test; its presence alone keeps the call from being the function's last action.
struct Caller {
    [[gnu::noipa]] static void Call(int times) {
        for (int i = 0; i < times; ++i)
            Thrower::Throw();
        ++g_after; // no tail call: this frame stays on the stack
    }
};
} // namespace ReportTestThrowers

namespace {

// ---- log entries -------------------------------------------------------------------------------

struct LogCase {
    const char* name;
    Engine::LogType type;
    std::string message;
    // When false, the two expected texts below are not looked at and the cases leave them empty.
    bool reported;
    std::string expectedName; // before the version label
    std::string expectedReason;
};

std::ostream& operator<<(std::ostream& out, const LogCase& c) {
    return out << c.name;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one of the fixture.
class LogEntryTest : public ReportFixture, public ::testing::WithParamInterface<LogCase> {};

TEST_P(LogEntryTest, ReportsOnlyExceptionEntriesWithTheirParsedNameAndReason) {
    const LogCase& c = GetParam();
    CreateReporter();
    // Forgets whatever plug-in calls the creation made, so that the calls read below come from
    // this entry.
    java->ClearCalls();
    // A separate object whose callback is called by hand: the message, stack and type reach it
    // exactly as the case gives them, without the engine log in between. Leaving it outside the
    // scene also means it does not react to the log itself.
    ReportExceptionBusiness reporter;
    // The stack is already in cleaned form, one trimmed line without colons, so it must come out
    // unchanged. The cleaning rules have their own cases below.
    reporter.OnLogCallback(c.message, "Game.Board.Update ()\n", c.type);
    const std::vector<Report> reports = Reports();
    if (!c.reported) {
        EXPECT_TRUE(reports.empty()) << c.name << ": expected no report";
        return;
    }
    ASSERT_EQ(reports.size(), 1u) << c.name << ": expected exactly one report";
    // The label is the version code in brackets, joined without a space: "IOException" becomes
    // "IOException(321)".
    EXPECT_EQ(reports[0].name, c.expectedName + "(321)") << c.name << ": name labelled with the version code";
    EXPECT_EQ(reports[0].reason, c.expectedReason) << c.name << ": reason";
    EXPECT_EQ(reports[0].type, 4) << c.name << ": crash type 4";
    EXPECT_FALSE(reports[0].quitProgram) << c.name << ": quitProgram false";
    EXPECT_EQ(reports[0].stackTrace, "Game.Board.Update ()\n")
        << c.name << ": the entry's stack trace, cleaned";
}

// 102400 characters. A parser that recursed once per character could run out of stack on such a
// message, so it is tried both with and without the colon that splits it.
const std::string kLongDetail(100 * 1024, 'x');

// The message is split at the colon only if the part before it names an exception. "boom: it
// broke" has a colon but no such name, so it becomes EngineLogException with the whole message as
// reason. "TimeoutException:   " keeps its name, but its detail is empty after trimming, so the
// reason falls back on the untrimmed message. An empty message is still reported. AgentLogIgnored
// has the reported log type and is dropped for its "[BuglyAgent] <Log>" start alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogEntryTest,
    ::testing::Values(
        LogCase{"TypeColonText", Engine::LogType::Exception, "NullReferenceException: Object not set", true,
                "NullReferenceException", "Object not set"},
        LogCase{"DetailTrimmed", Engine::LogType::Exception, "InvalidOperationException:   spaced out  \n",
                true, "InvalidOperationException", "spaced out"},
        LogCase{"DetailSpansLines", Engine::LogType::Exception, "IOException: first\nsecond", true,
                "IOException", "first\nsecond"},
        LogCase{"NoExceptionWordNamesEngineLogException", Engine::LogType::Exception, "boom: it broke", true,
                "EngineLogException", "boom: it broke"},
        LogCase{"ExceptionWordWithoutColonKeepsWholeMessage", Engine::LogType::Exception,
                "Exception thrown somewhere", true, "EngineLogException", "Exception thrown somewhere"},
        LogCase{"EmptyDetailFallsBackOnWholeMessage", Engine::LogType::Exception,
                "TimeoutException:   ", true, "TimeoutException", "TimeoutException:   "},
        LogCase{"EmptyMessage", Engine::LogType::Exception, "", true, "EngineLogException", ""},
        LogCase{"HugeDetailParsed", Engine::LogType::Exception, "BigException: " + kLongDetail, true,
                "BigException", kLongDetail},
        LogCase{"HugeMessageWithoutColon", Engine::LogType::Exception, "Exception" + kLongDetail, true,
                "EngineLogException", "Exception" + kLongDetail},
        LogCase{"ErrorEntryIgnored", Engine::LogType::Error, "NullReferenceException: x", false, "", ""},
        LogCase{"AssertEntryIgnored", Engine::LogType::Assert, "NullReferenceException: x", false, "", ""},
        LogCase{"WarningEntryIgnored", Engine::LogType::Warning, "NullReferenceException: x", false, "", ""},
        LogCase{"PlainEntryIgnored", Engine::LogType::Log, "NullReferenceException: x", false, "", ""},
        LogCase{"AgentLogIgnored", Engine::LogType::Exception, "[BuglyAgent] <Log> NullReferenceException: x",
                false, "", ""}),
    [](const ::testing::TestParamInfo<LogCase>& info) { return std::string(info.param.name); });

// ---- cleaning ----------------------------------------------------------------------------------

struct CleanCase {
    const char* name;
    std::string input;
    std::string expected;
};

// Prints the case name in a failure message instead of the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const CleanCase& c) {
    return out << c.name;
}

class CleanStackTraceTest : public ::testing::TestWithParam<CleanCase> {};

// CleanStackTrace is static and works on its argument, so these cases need neither the fixture nor
// a reporter.
TEST_P(CleanStackTraceTest, KeepsTheAssetsPathAndMakesOtherColonsDots) {
    const CleanCase& c = GetParam();
    EXPECT_EQ(ReportExceptionBusiness::CleanStackTrace(c.input), c.expected) << c.name;
}

// A line keeps the colons of its path only if it holds both "(at" past its first character and an
// /assets/ folder, in either case of letters. Then the text before the path gets dots and the path
// is appended as it stands: "Board:Merge (at /Assets/Board.cs:42)" becomes "Board.Merge (at
// /Assets/Board.cs:42)". In AtAfterAssetsTakesAssetsOn the folder comes before "(at", so the
// stretch from /assets/ on appears twice. Each kept line ends in a newline, even if the input had
// none, and an input whose lines are all dropped gives an empty string.
INSTANTIATE_TEST_SUITE_P(
    Cases, CleanStackTraceTest,
    ::testing::Values(
        CleanCase{"AssetsPathKeepsColonAndLine", "Game.Board:Merge (int) (at /Assets/Game/Board.cs:42)",
                  "Game.Board.Merge (int) (at /Assets/Game/Board.cs:42)\n"},
        CleanCase{"AtWithoutAssetsAllColonsDots", "Game.Board:Merge () (at C:/src/Board.cs:42)",
                  "Game.Board.Merge () (at C./src/Board.cs.42)\n"},
        CleanCase{"AssetsWithoutAtAllColonsDots", "Game:Run /assets/x.cs:3", "Game.Run /assets/x.cs.3\n"},
        CleanCase{"AtAtStartIsNotAboveZero", "(at /assets/x.cs:1)", "(at /assets/x.cs.1)\n"},
        CleanCase{"AtAfterAssetsTakesAssetsOn", "A /assets/b (at c:1)",
                  "A /assets/b (at /assets/b (at c:1)\n"},
        CleanCase{"GenericCollectionLineDropped", "System.Collections.Generic.List`1.ForEach ()\nA.B ()",
                  "A.B ()\n"},
        CleanCase{"ShimEnumeratorLineDropped", "ShimEnumerator.MoveNext ()\nA.B ()", "A.B ()\n"},
        CleanCase{"AgentLineDropped", "BuglyAgent.HandleException ()\nA.B ()", "A.B ()\n"},
        CleanCase{"ConstructorLineDropped", "Game.Car..ctor ()\nA.B ()", "A.B ()\n"},
        CleanCase{"BlankLinesDroppedAndLinesTrimmed", "\n   \n\t A.B ()  \r\n\nC.D ()", "A.B ()\nC.D ()\n"},
        CleanCase{"DroppedPrefixOnlyCountsAfterTrim", "   Bugly.Log ()", ""}, CleanCase{"Empty", "", ""}),
    [](const ::testing::TestParamInfo<CleanCase>& info) { return std::string(info.param.name); });

// ---- frame lines of an exception's own stack --------------------------------------------------

struct FrameCase {
    const char* name;
    Engine::StackFrame frame;
    std::string expected;
};

std::ostream& operator<<(std::ostream& out, const FrameCase& c) {
    return out << c.name;
}

// The module is the same in every case because it shows in the result only for an unresolved
// frame.
Engine::StackFrame MakeFrame(std::string type, std::string method, std::string parameters, std::string file,
                             int line) {
    Engine::StackFrame frame;
    frame.type = std::move(type);
    frame.method = std::move(method);
    frame.parameters = std::move(parameters);
    frame.file = std::move(file);
    frame.line = line;
    frame.module = "merge-rally";
    return frame;
}

class FrameLineTest : public ::testing::TestWithParam<FrameCase> {};

// The line is checked before any cleaning, so the space that follows the parameters is still there
// when no file is written.
TEST_P(FrameLineTest, WritesShortTypeMethodParametersAndAssetsPath) {
    const FrameCase& c = GetParam();
    EXPECT_EQ(ReportExceptionBusiness::FrameLine(c.frame), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameLineTest,
    ::testing::Values(
        FrameCase{"NoParametersNoFile", MakeFrame("Engine.SceneRuntime", "Run", "", "", 0),
                  "SceneRuntime.Run () \n"},
        FrameCase{"Parameters", MakeFrame("Game.Board", "Merge", "int, float", "", 0),
                  "Board.Merge (int, float) \n"},
        FrameCase{"TemplateTypeShortName", MakeFrame("Game.List<Game.Car>", "Add", "", "", 0),
                  "List<Game.Car>.Add () \n"},
        FrameCase{"BackslashesAndAssetsCut", MakeFrame("Board", "Merge", "", "C:\\proj\\Assets\\Board.cs", 7),
                  "Board.Merge () (at /Assets/Board.cs:7)\n"},
        FrameCase{"AssetsWithoutLeadingSlash", MakeFrame("Board", "Merge", "", "assets/Board.cs", 7),
                  "Board.Merge () (at assets/Board.cs:7)\n"},
        FrameCase{"RelativeAssetsCut", MakeFrame("Board", "Merge", "", "src/assets/Board.cs", 7),
                  "Board.Merge () (at /assets/Board.cs:7)\n"},
        FrameCase{"NoAssetsKeepsPath", MakeFrame("Board", "Merge", "", "/src/Board.cpp", 9),
                  "Board.Merge () (at /src/Board.cpp:9)\n"},
        FrameCase{"UnknownFileLeftOut", MakeFrame("Board", "Merge", "", "UnKnown", 9), "Board.Merge () \n"},
        FrameCase{"FreeFunction", MakeFrame("", "main", "", "", 0), "main () \n"},
        FrameCase{"Unresolved", MakeFrame("", "??", "", "", 0), "merge-rally.?? () \n"}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

// ---- the exception sources ---------------------------------------------------------------------

class ReportSourcesTest : public ReportFixture {};

TEST_F(ReportSourcesTest, ReportExceptionEventReportsTypeMessageAndOwnFrames) {
    CreateReporter();
    std::exception_ptr error;
    try {
        // A real throw through two known functions, so that the order of the frames can be
        // checked.
        ReportTestThrowers::Caller::Call(1);
    } catch (...) {
        // The pointer keeps the exception object, and the frames it carries, alive after the
        // handler ends.
        error = std::current_exception();
    }
    AnySDKReceiver::ReportException(error, "while merging");
    // The event is only queued until the manager is updated; without this call Reports() would be
    // empty.
    UIEventManager::Instance().OnUpdate(0);
    const std::vector<Report> reports = Reports();
    ASSERT_EQ(reports.size(), 1u) << "one report for one queued event";
    EXPECT_EQ(reports[0].name, "Exception(321)") << "short name of the run-time type, labelled";
    EXPECT_EQ(reports[0].reason, "thrown on purpose\n***while merging")
        << "message, line separator, ***, message";
    const std::string& trace = reports[0].stackTrace;
    // The newline right after the bracket is part of the check: FrameLine leaves a space there, so
    // a match proves that the trace was trimmed on its way out.
    const std::size_t thrower = trace.find("Thrower.Throw ()\n");
    const std::size_t caller = trace.find("Caller.Call (int)\n");
    // Both npos checks come before the comparison, because a missing caller would have the largest
    // position and make `thrower < caller` true.
    EXPECT_TRUE(thrower != std::string::npos && caller != std::string::npos && thrower < caller)
        << "the exception's own frames, innermost first, one trimmed line each:\n"
        << trace;
}

TEST_F(ReportSourcesTest, ReportExceptionEventWithoutMessageKeepsTheExceptionMessage) {
    CreateReporter();
    AnySDKReceiver::ReportException(std::make_exception_ptr(Engine::ArgumentException("bad cell")), "");
    // Queued second, so the single report expected below must stem from the first event and this
    // one must pass without an error.
    AnySDKReceiver::ReportException(nullptr, "no exception");
    UIEventManager::Instance().OnUpdate(0);
    const std::vector<Report> reports = Reports();
    ASSERT_EQ(reports.size(), 1u) << "the event without an exception reports nothing";
    EXPECT_EQ(reports[0].name, "ArgumentException(321)");
    // An empty extra message adds neither the line break nor the "***".
    EXPECT_EQ(reports[0].reason, "bad cell");
}

TEST_F(ReportSourcesTest, StandardExceptionWithoutFramesGetsTheCurrentStack) {
    CreateReporter();
    // Replaces the source of the fallback stack with a fixed text, since the real one would differ
    // from build to build.
    ReportExceptionBusiness::SetCurrentStackTraceSource([] { return std::string("Here.Now (int)\n"); });
    // std::out_of_range carries no frames of its own, which is what makes the reporter ask the
    // source. The call is direct, so no event queue has to be updated first.
    ReportExceptionBusiness::AnalysisException(std::make_exception_ptr(std::out_of_range("cell 9")), "");
    const std::vector<Report> reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    // The std:: qualifier is cut off, as the namespaces of the engine's own types are.
    EXPECT_EQ(reports[0].name, "out_of_range(321)");
    EXPECT_EQ(reports[0].stackTrace, "Here.Now (int)\n") << "the current stack, cleaned";
}

TEST_F(ReportSourcesTest, EmptyStackAndNoCurrentStackSendsEmpty) {
    // With an empty stack given to Send and nothing from the fallback either, the last resort is
    // the only thing left to send.
    ReportExceptionBusiness::SetCurrentStackTraceSource([] { return std::string(); });
    ReportExceptionBusiness::Send("Lonely", "no frames", "");
    const std::vector<Report> reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].stackTrace, "Empty") << "the text Empty, not cleaned";
}

TEST_F(ReportSourcesTest, EmptyNameSendsNothing) {
    // Reason and stack are both filled, so the empty name alone must stop the report.
    ReportExceptionBusiness::Send("", "reason", "A.B ()");
    EXPECT_TRUE(Reports().empty()) << "a report without a name is dropped";
}

TEST_F(ReportSourcesTest, EveryReportIsLoggedAsAnErrorLine) {
    // Keeps the expected error line out of the test's output. The capture below still sees it, so
    // it does not depend on the console.
    Engine::Debug::SetConsoleEnabled(false);
    // Must exist before Send, as it has to be listening when the line is written.
    LogCapture log;
    // "A:B ()" goes in and "A.B ()" with a newline is looked for, so the line has to be written
    // after the labelling and the cleaning.
    ReportExceptionBusiness::Send("Named", "why", "A:B ()");
    // Without the facade's back end, formatted errors reach the engine log as information.
    EXPECT_TRUE(log.Contains(Engine::LogType::Log, "Exception:Named(321) why A.B ()\n"))
        << "\"Exception:{0} {1} {2}\" with the labelled name, reason and cleaned stack";
}

struct UnhandledCase {
    const char* name;
    std::exception_ptr exception;
    bool reported;
};

std::ostream& operator<<(std::ostream& out, const UnhandledCase& c) {
    return out << c.name;
}

// Takes the parameter through WithParamInterface for the same reason as LogEntryTest: the fixture
// already supplies the test base.
class UnhandledExceptionTest : public ReportFixture, public ::testing::WithParamInterface<UnhandledCase> {};

// The run-time type must be exactly Engine::Exception. A handler that simply caught it by
// reference would also accept derived types, and the DerivedException case would fail.
TEST_P(UnhandledExceptionTest, ReportsOnlyTheBaseExceptionTypeItself) {
    const UnhandledCase& c = GetParam();
    CreateReporter();
    Engine::UnhandledExceptions::Raise(c.exception);
    EXPECT_EQ(Reports().size(), c.reported ? 1u : 0u) << c.name;
}

// NotAnException holds an int and NoException is a null pointer, so the listener has to cope with
// a value that has no type to compare and with nothing to rethrow; rethrowing a null exception_ptr
// is undefined behaviour.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnhandledExceptionTest,
    ::testing::Values(UnhandledCase{"BaseException", std::make_exception_ptr(Engine::Exception("x")), true},
                      UnhandledCase{"DerivedException",
                                    std::make_exception_ptr(Engine::InvalidOperationException("x")), false},
                      UnhandledCase{"StandardException", std::make_exception_ptr(std::runtime_error("x")),
                                    false},
                      UnhandledCase{"NotAnException", std::make_exception_ptr(42), false},
                      UnhandledCase{"NoException", std::exception_ptr(), false}),
    [](const ::testing::TestParamInfo<UnhandledCase>& info) { return std::string(info.param.name); });

// Entries reach the reporter during LogException itself, so unlike the event tests this one
// updates no queue.
TEST_F(ReportSourcesTest, TheSameEntryTwiceIsReportedTwice) {
    CreateReporter();
    Engine::Debug::LogException(Engine::InvalidOperationException("again"));
    Engine::Debug::LogException(Engine::InvalidOperationException("again"));
    const std::vector<Report> reports = Reports();
    ASSERT_EQ(reports.size(), 2u) << "neither throttled nor de-duplicated";
    EXPECT_EQ(reports[0].name, "InvalidOperationException(321)");
    EXPECT_EQ(reports[1].reason, "again");
}

TEST_F(ReportSourcesTest, DisabledReporterListensToNoSource) {
    ReportExceptionBusiness* reporter = CreateReporter();
    // Disabling has to undo all three subscriptions: the engine log, the unhandled exceptions and
    // the queued event. Each is then tried once.
    reporter->SetEnabled(false);
    Engine::Debug::LogException(Engine::InvalidOperationException("log"));
    Engine::UnhandledExceptions::Raise(std::make_exception_ptr(Engine::Exception("unhandled")));
    AnySDKReceiver::ReportException(std::make_exception_ptr(Engine::Exception("event")), "");
    // Updating the queue while the reporter is off uses up the event. If it stayed queued, the
    // count after enabling would be 4 instead of 3.
    UIEventManager::Instance().OnUpdate(0);
    EXPECT_TRUE(Reports().empty()) << "all three sources removed while disabled";
    // Zero also shows that the reporter was the only listener, so nothing else in the process
    // takes part in the counts.
    EXPECT_EQ(Engine::UnhandledExceptions::ListenerCount(), 0);

    // Enabling must subscribe exactly once per source; a source left subscribed twice would give
    // more than three reports.
    reporter->SetEnabled(true);
    Engine::Debug::LogException(Engine::InvalidOperationException("log"));
    Engine::UnhandledExceptions::Raise(std::make_exception_ptr(Engine::Exception("unhandled")));
    AnySDKReceiver::ReportException(std::make_exception_ptr(Engine::Exception("event")), "");
    UIEventManager::Instance().OnUpdate(0);
    EXPECT_EQ(Reports().size(), 3u) << "one report per source once enabled again";
}

// ---- exceptions escaping component hooks -------------------------------------------------------

class ThrowsOnce : public Engine::Component {
public:
    int updates = 0;
    void Update() override {
        // The count goes up before the throw, so the failing third call is included and ten frames
        // give 10. Only that call throws, which is why one report is expected.
        if (++updates == 3)
            throw Engine::InvalidOperationException("update failed");
    }
};

// Stands for the rest of the scene: if a throw ended the update pass for everyone, a component
// whose turn came later would miss that frame and end at 9.
class Counts : public Engine::Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

TEST_F(ReportSourcesTest, ExceptionInUpdateIsReportedOnceAndTheGameGoesOn) {
    CreateReporter();
    auto* thrower = Engine::GameObject::Create("Thrower")->AddComponent<ThrowsOnce>();
    auto* counter = Engine::GameObject::Create("Counter")->AddComponent<Counts>();
    // Ten frames put the throw in the third and leave seven more in which both components must
    // carry on.
    Step(10);
    const std::vector<Report> reports = Reports();
    ASSERT_EQ(reports.size(), 1u) << "one throw, one report";
    EXPECT_EQ(reports[0].name, "InvalidOperationException(321)");
    EXPECT_EQ(reports[0].reason, "update failed");
    // The trace has to reach from the throwing hook out to the loop that called it. Renaming that
    // engine function means changing this text too.
    EXPECT_NE(reports[0].stackTrace.find("SceneRuntime.RunStartAndUpdate"), std::string::npos)
        << "the exception's own frames reach the frame loop:\n"
        << reports[0].stackTrace;
    EXPECT_EQ(thrower->updates, 10) << "the throwing component keeps being updated";
    EXPECT_EQ(counter->updates, 10) << "the other components keep being updated";
}

// Throws an int, which no handler for std::exception catches; only a catch-all can stop it.
class ThrowsNonStandard : public Engine::Component {
public:
    void Update() override {
        if (!m_thrown) {
            // Set before the throw, as nothing after it would run. Otherwise every frame would
            // throw, and the three steps of the test would give three reports instead of one.
            m_thrown = true;
            throw 7;
        }
    }

private:
    bool m_thrown = false;
};

TEST_F(ReportSourcesTest, NonStandardThrowInUpdateIsReportedToo) {
    CreateReporter();
    Engine::GameObject::Create("Thrower")->AddComponent<ThrowsNonStandard>();
    Step(3);
    const std::vector<Report> reports = Reports();
    ASSERT_EQ(reports.size(), 1u) << "a thrown int is still an exception to report";
    // An int has neither an exception type name nor a message, so both the name and the reason are
    // fixed texts supplied by the engine.
    EXPECT_EQ(reports[0].name, "Exception(321)");
    EXPECT_EQ(reports[0].reason, "unknown exception in a component hook");
}

} // namespace
