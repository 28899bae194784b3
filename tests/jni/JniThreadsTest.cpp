// Native threads: attached on their first call, detached when they end.
#include "tests/jni/JniTestVm.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(JniThreads, ANativeThreadIsAttachedForItsCallsAndDetachedWhenItEnds) {
    Engine::JniInterop& java = JniTest::Interop();
    auto probe = java.FindClass("me.kestrel.enginetest.Probe");
    // The comparisons with this count hold only while no other Java thread starts or ends during
    // the test.
    const int before = java.CallStaticInt(probe, "liveThreads");
    std::string name;
    int during = 0;
    int echoed = 0;
    std::thread worker([&] {
        // The worker only stores results. They are compared after join, which makes its writes
        // visible to the main thread.
        name = java.CallStaticString(probe, "currentThreadName").value_or("");
        during = java.CallStaticInt(probe, "liveThreads");
        echoed = java.CallStaticInt(probe, "echoInt", {41});
    });
    // The final count must come after this, since the thread is expected to detach only as it
    // ends.
    worker.join();
    EXPECT_EQ(name, "engine-native") << "the thread was attached under the engine's name";
    EXPECT_EQ(echoed, 41);
    EXPECT_EQ(during, before + 1) << "one more live Java thread while it ran";
    EXPECT_EQ(java.CallStaticInt(probe, "liveThreads"), before) << "the thread was detached when it ended";
}

TEST(JniThreads, HandlesMadeOnOneThreadWorkAndAreReleasedOnAnother) {
    Engine::JniInterop& java = JniTest::Interop();
    auto probe = java.FindClass("me.kestrel.enginetest.Probe");
    // A JNI local reference is valid only on the thread that made it, so this handle can work in
    // the worker only through a global one.
    Engine::JavaObject object = java.New(probe, {"shared"});
    std::string seen;
    std::thread worker([&] {
        seen = java.CallString(object, "getName").value_or("");
        object.Release(); // the global reference is deleted from this thread
    });
    worker.join();
    EXPECT_EQ(seen, "shared");
    // The worker captured the handle by reference, so its Release empties this very object.
    EXPECT_TRUE(object.IsNull());
}

} // namespace
