// Messages from Java to named engine objects: queued from any Java thread, delivered by the
// pump on the main thread, in order.
#include "tests/jni/JniTestVm.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// Holds copies of the two views the handler is given, because the tests read them after Pump has
// returned. The thread id is taken inside the handler, so it shows where delivery ran.
struct Received {
    std::string method;
    std::string payload;
    std::thread::id thread;
};

class JniMessagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        probe = java.FindClass("me.kestrel.enginetest.Probe");
        JniTest::Messages().Pump(); // nothing left over from another test
        // The handler captures this and the queue outlives the fixture, so TearDown has to
        // unregister it before the fixture is destroyed.
        JniTest::Messages().Register("Receiver", [this](std::string_view method, std::string_view payload) {
            received.push_back({std::string(method), std::string(payload), std::this_thread::get_id()});
        });
    }
    void TearDown() override { JniTest::Messages().Unregister("Receiver"); }

    Engine::JniInterop& java = JniTest::Interop();
    Engine::JavaClass probe;
    std::vector<Received> received;
};

TEST_F(JniMessagesTest, MessagesFromAJavaThreadArriveOnTheMainThreadInOrder) {
    java.CallStaticVoid(probe, "sendFromThread", {"Receiver", "onTick", 500});
    EXPECT_TRUE(received.empty()) << "nothing is delivered before the pump";
    // Pending is read straight after the call, so the Java helper must have finished posting by
    // the time it returns; otherwise this count would depend on timing.
    EXPECT_EQ(JniTest::Messages().Pending(), 500u) << "all 500 queued";
    EXPECT_EQ(JniTest::Messages().Pump(), 500u);
    ASSERT_EQ(received.size(), 500u);
    for (std::size_t i = 0; i < received.size(); ++i) {
        EXPECT_EQ(received[i].payload, std::to_string(i)) << "message " << i << " in posting order";
        EXPECT_EQ(received[i].method, "onTick");
        EXPECT_EQ(received[i].thread, std::this_thread::get_id()) << "delivered on the pumping (main) thread";
    }
}

TEST_F(JniMessagesTest, TwoJavaThreadsKeepTheirOwnOrder) {
    java.CallStaticVoid(probe, "sendFromTwoThreads", {"Receiver", "m", 200});
    JniTest::Messages().Pump();
    ASSERT_EQ(received.size(), 400u);
    int nextA = 0;
    int nextB = 0;
    for (const Received& r : received) {
        // The first letter picks the sender's counter and the rest is its sequence number: "a0",
        // "b0", "a1" passes just as "a0", "a1", "b0" does, while "a1" before "a0" fails.
        int& next = r.payload[0] == 'a' ? nextA : nextB;
        EXPECT_EQ(r.payload.substr(1), std::to_string(next)) << "each sender's messages stay in its order";
        ++next;
    }
    // A total of 400 could also be 250 and 150, so each sender is counted separately.
    EXPECT_EQ(nextA, 200);
    EXPECT_EQ(nextB, 200);
}

TEST_F(JniMessagesTest, PayloadTextsCrossUnchanged) {
    // The emoji takes four bytes in standard UTF-8 but six in JNI's modified UTF-8, so mixing up
    // the two encodings would show here.
    const std::string payload = R"({"code":0,"sdkMsg":"激励广告 😀"})";
    java.CallStaticVoid(probe, "sendNow", {"Receiver", "onLoginResult", payload});
    java.CallStaticVoid(probe, "sendNow", {"Receiver", "onSDKInitSucceed", Engine::JavaArg::NullString()});
    JniTest::Messages().Pump();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].method, "onLoginResult");
    EXPECT_EQ(received[0].payload, payload) << "UTF-8 payload unchanged";
    EXPECT_EQ(received[1].payload, "") << "a null payload reads as empty";
}

TEST_F(JniMessagesTest, AMessageForAnUnknownObjectIsDroppedAndTheRestDelivered) {
    java.CallStaticVoid(probe, "sendNow", {"Nobody", "onX", "1"});
    java.CallStaticVoid(probe, "sendNow", {"Receiver", "onY", "2"});
    // Pump returns the number delivered, not the number taken from the queue: two were posted and
    // it answers 1.
    EXPECT_EQ(JniTest::Messages().Pump(), 1u) << "one delivered, one dropped";
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].payload, "2");
}

} // namespace
