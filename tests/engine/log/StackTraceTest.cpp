/*
 * Checks that engine exceptions record their call stack when constructed and that this stack
 * reaches the log. A probe function builds an exception at a chosen recursion depth, and the tests
 * look for it in the frames, in the text form and in the log entry. Symbol splitting is tested
 * apart from any real stack. The final test covers log messages from another thread, which wait in
 * a queue until they are dispatched.
 */
#include "../EngineFixture.h"

#include "engine/log/Exception.h"
#include "engine/log/StackTrace.h"

#include <stdexcept>
#include <thread>

using Engine::StackFrame;
using Engine::StackTrace;

namespace {

// Not inlined and externally visible, so the frame has a name in the dynamic symbol table.
[[gnu::noinline]] Engine::InvalidOperationException MakeDeepException(int depth);

} // namespace

namespace StackTraceProbe {
// Inlining would remove the frame and hidden visibility its exported name, and the trace test
// looks for exactly this function.
[[gnu::noinline]] __attribute__((visibility("default"))) Engine::InvalidOperationException
Throwing(int depth) {
    if (depth > 0)
        return Throwing(depth - 1);
    // The exception is returned, never thrown, which shows that the trace comes from the
    // constructor and not from a throw.
    return Engine::InvalidOperationException("probe failure");
}
} // namespace StackTraceProbe

namespace {
Engine::InvalidOperationException MakeDeepException(int depth) {
    return StackTraceProbe::Throwing(depth);
}
} // namespace

TEST(StackTraceTest, ExceptionCapturesFramesWithTypeAndMethodAtConstruction) {
    // With depth 2 the probe is entered for 2, 1 and 0, and the exception is built in the
    // innermost call.
    const Engine::InvalidOperationException e = MakeDeepException(2);
    const auto& frames = e.stackTrace().frames();
    ASSERT_GE(frames.size(), 3u) << "a captured stack has frames";
    bool sawProbe = false;
    for (const StackFrame& frame : frames)
        if (frame.type == "StackTraceProbe" && frame.method == "Throwing") {
            // Recursion can yield several matching frames; one is enough, but the parameters are
            // checked on each.
            sawProbe = true;
            EXPECT_EQ(frame.parameters, "int") << "parameters of the frame's function";
        }
    EXPECT_TRUE(sawProbe) << "the throwing function is named in the trace:\n" << e.StackTraceText();
    EXPECT_NE(e.StackTraceText().find("StackTraceProbe.Throwing (int)"), std::string::npos)
        << "one line per frame as Type.Method (Parameters)";
    EXPECT_EQ(Engine::Exception::TypeName(e), "InvalidOperationException")
        << "short name of the run-time type";
    EXPECT_STREQ(e.what(), "probe failure");
}

TEST(StackTraceTest, SymbolsAreSplitIntoTypeMethodAndParameters) {
    struct Case {
        const char* demangled;
        const char* type;
        const char* method;
        const char* parameters;
    };
    // Expected of the split: "::" becomes a dot, a leading return type and a trailing const are
    // dropped, and the space in "Pool<Item, 4>" disappears. Commas inside the parameter list stay
    // as they are, and a function outside any scope has an empty type.
    const Case cases[] = {
        {"Engine::SceneRuntime::RunStartAndUpdate()", "Engine.SceneRuntime", "RunStartAndUpdate", ""},
        {"GameManager::Update()", "GameManager", "Update", ""},
        {"Helper::AddValue(double, int, double, int)", "Helper", "AddValue", "double, int, double, int"},
        {"void Engine::Pool<Item, 4>::Take<int>(int const&) const", "Engine.Pool<Item,4>", "Take<int>",
         "int const&"},
        {"(anonymous namespace)::Write(char const*)", "anonymous", "Write", "char const*"},
        {"main", "", "main", ""},
    };
    for (const auto& c : cases) {
        // A new frame for each case keeps a field left unset from passing with the previous case's
        // value.
        StackFrame frame;
        StackTrace::SplitSymbol(c.demangled, frame);
        EXPECT_EQ(frame.type, c.type) << c.demangled;
        EXPECT_EQ(frame.method, c.method) << c.demangled;
        EXPECT_EQ(frame.parameters, c.parameters) << c.demangled;
    }
}

TEST(StackTraceTest, LogExceptionSendsTypeMessageAndTheCapturedTraceToTheStream) {
    Engine::Debug::SetConsoleEnabled(false);
    LogCapture log;
    const Engine::InvalidOperationException e = MakeDeepException(0);
    Engine::Debug::LogException(e);
    // A standard exception carries no trace of its own, so the log has to take the stack at this
    // call.
    Engine::Debug::LogException(std::out_of_range("index 7"));
    Engine::Debug::Log("plain");
    Engine::Debug::SetConsoleEnabled(true);
    // Stops here on a wrong count, because the lines below index into the entries.
    ASSERT_EQ(log.entries.size(), 3u);
    EXPECT_EQ(log.entries[0].message, "InvalidOperationException: probe failure");
    EXPECT_EQ(log.entries[0].type, Engine::LogType::Exception);
    EXPECT_EQ(log.entries[0].stackTrace, e.StackTraceText()) << "the trace captured where it was made";
    EXPECT_EQ(log.entries[1].message, "out_of_range: index 7") << "other exceptions are named by their type";
    EXPECT_FALSE(log.entries[1].stackTrace.empty()) << "they get the current stack";
    EXPECT_EQ(log.entries[2].type, Engine::LogType::Log);
    EXPECT_TRUE(log.entries[2].stackTrace.empty()) << "plain lines carry no trace";
}

TEST(LogStreamThreadTest, MessagesOfOtherThreadsReachListenersOnTheMainThreadWhenDispatched) {
    // Delivery depends on which thread counts as the main one, so this thread is registered before
    // the worker logs anything.
    Engine::Debug::SetMainThread();
    Engine::Debug::SetConsoleEnabled(false);
    LogCapture log;
    std::thread worker([] {
        for (int i = 0; i < 100; ++i)
            Engine::Debug::LogWarning("from worker " + std::to_string(i));
        Engine::Debug::LogError("worker failed");
    });
    // Joining first makes sure that all messages are queued, so an empty log really means they
    // were held back and not merely late.
    worker.join();
    EXPECT_TRUE(log.entries.empty()) << "nothing is delivered on the worker thread";
    Engine::Debug::DispatchQueuedMessages();
    Engine::Debug::SetConsoleEnabled(true);
    // 100 warnings, at indices 0 to 99, plus the final error at index 100.
    ASSERT_EQ(log.entries.size(), 101u) << "every queued message arrives";
    EXPECT_EQ(log.entries[99].message, "from worker 99") << "in order";
    EXPECT_EQ(log.entries[0].type, Engine::LogType::Warning);
    EXPECT_EQ(log.entries[100].type, Engine::LogType::Error);
    EXPECT_FALSE(log.entries[100].stackTrace.empty())
        << "an error of another thread carries that thread's stack";
}
