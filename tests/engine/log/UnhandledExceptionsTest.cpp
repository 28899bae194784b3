// The unhandled-exception event: listeners, and the terminate handler that raises it before the
// process ends the way it would have.
#include "engine/log/Exception.h"
#include "engine/log/UnhandledExceptions.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <thread>

namespace {

using Engine::UnhandledExceptions;

// Records how often it was called and the text of the last exception it could read.
struct Seen {
    int calls = 0;
    std::string what;
    void On(std::exception_ptr e) {
        ++calls;
        try {
            // Rethrowing is the only standard way to reach the object behind an exception_ptr, and
            // doing so with a null pointer is undefined, hence the check.
            if (e)
                std::rethrow_exception(e);
        } catch (const std::exception& error) {
            what = error.what();
        }
    }
};

TEST(UnhandledExceptionsTest, RaiseReachesEachListenerOnceUntilRemoved) {
    Seen seen;
    UnhandledExceptions::AddListener({&seen, &Seen::On});
    UnhandledExceptions::AddListener({&seen, &Seen::On});
    UnhandledExceptions::Raise(std::make_exception_ptr(std::runtime_error("lost")));
    EXPECT_EQ(seen.calls, 1) << "an equal listener is kept once";
    EXPECT_EQ(seen.what, "lost");
    // The listener list is static and refers to a local object, so it must be removed before seen
    // goes out of scope.
    UnhandledExceptions::RemoveListener({&seen, &Seen::On});
    UnhandledExceptions::Raise(std::make_exception_ptr(std::runtime_error("again")));
    EXPECT_EQ(seen.calls, 1) << "removed listeners hear nothing";
}

TEST(UnhandledExceptionsTest, ThrowingListenerDoesNotStopTheOthers) {
    Seen seen;
    // Kept in a variable because removal needs a listener equal to the one added, and writing the
    // lambda again would create a different type.
    const UnhandledExceptions::Listener thrower([](std::exception_ptr) { throw std::logic_error("bad"); });
    UnhandledExceptions::AddListener(thrower);
    // Added after the throwing listener, so that it would miss out if the exception ended the
    // round.
    UnhandledExceptions::AddListener({&seen, &Seen::On});
    EXPECT_NO_THROW(UnhandledExceptions::Raise(std::make_exception_ptr(std::runtime_error("x"))));
    EXPECT_EQ(seen.calls, 1);
    UnhandledExceptions::RemoveListener(thrower);
    UnhandledExceptions::RemoveListener({&seen, &Seen::On});
}

void PrintEscaped(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& error) {
        // Writes to stderr because the death test matches its pattern against what the child
        // process prints there.
        std::fprintf(stderr, "listener saw: %s\n", error.what());
    }
}

TEST(UnhandledExceptionsTest, ExceptionEscapingAThreadReachesListenersThenAborts) {
    // This style runs the test binary afresh for the child instead of only forking, which suits a
    // statement that starts threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statement runs in the child process, so the terminate handler and the listener never
    // touch the other tests. The exception leaves the thread function, which makes C++ call
    // std::terminate; the join does not get to return.
    EXPECT_EXIT(
        {
            UnhandledExceptions::InstallTerminateHandler();
            UnhandledExceptions::AddListener(&PrintEscaped);
            std::thread([] { throw Engine::Exception("escaped the worker"); }).join();
        },
        ::testing::KilledBySignal(SIGABRT), "listener saw: escaped the worker");
}

} // namespace
