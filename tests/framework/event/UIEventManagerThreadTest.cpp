// The asynchronous entry of the UI event bus fed by a real producer thread (runs under
// ThreadSanitizer too).
#include "framework/event/UIEventManager.h"

#include "engine/log/Debug.h"
#include "framework/event/UIEventDefine.h"
#include "tests/framework/event/EventTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using Kestrel::Framework::Event::UIEventDefine;
using Kestrel::Framework::Event::UIEventManager;

constexpr int kReport = UIEventDefine::NormalEvent::REPORT_EXCEPTION;

class UIEventManagerThreadTest : public EventTestSupport::BusFixture {};

TEST_F(UIEventManagerThreadTest, ProducerThreadEventsArriveInOrderOnMainThread) {
    UIEventManager& bus = UIEventManager::Instance(); // created on the main thread first
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<int> received;
    bool allOnMain = true;
    // The payload travels as std::any holding a shared_ptr<int>, and any_cast needs exactly that
    // type, so it must match the make_shared<int> in the producer. The captured locals have no
    // lock because the listener runs inside OnUpdate on the pumping thread.
    bus.AddEventListener(kReport, [&](const std::any& p) {
        allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
        received.push_back(*std::any_cast<std::shared_ptr<int>>(p));
    });

    constexpr int kEvents = 2000; // several times the ring: the producer waits for room
    std::atomic<bool> producerDone{false};
    std::thread producer([&] {
        for (int i = 0; i < kEvents; ++i) {
            // Checking the count and then raising is enough with a single producer: between the
            // two steps the pumping thread can lower the count, but nobody else can raise it.
            // Without this wait, 2000 events could overrun the 256 slots and some would be
            // refused.
            while (bus.AsyncCount() >= UIEventManager::AsyncQueueCapacity)
                std::this_thread::yield();
            bus.RaiseAsyncEvent(kReport, std::make_shared<int>(i));
        }
        producerDone = true;
    });
    // The main thread pumps like the frame loop while the producer runs (bounded).
    for (long frame = 0; frame < 50'000'000 && static_cast<int>(received.size()) < kEvents; ++frame) {
        bus.OnUpdate(0.f);
        if (frame % 64 == 0)
            std::this_thread::yield();
    }
    producer.join();
    // One more pump after the join makes surplus deliveries visible: the loop stops as soon as
    // 2000 events are in, so a duplicate still queued would push the size past kEvents here.
    bus.OnUpdate(0.f);

    ASSERT_EQ(static_cast<int>(received.size()), kEvents) << "no event lost while there was room";
    for (int i = 0; i < kEvents; ++i)
        ASSERT_EQ(received[i], i) << "events arrive in the order they were raised";
    EXPECT_TRUE(allOnMain) << "listeners run on the pumping (main) thread only";
    EXPECT_TRUE(producerDone.load());
}

TEST_F(UIEventManagerThreadTest, EventBeyond256QueuedIsDroppedWithError) {
    UIEventManager& bus = UIEventManager::Instance();
    int delivered = 0;
    bus.AddEventListener(kReport, [&](const std::any&) { ++delivered; });
    EventTestSupport::ConsoleRecorder console;

    // Nothing pumps the bus while this thread runs, so the ring can only fill: i = 0 to 255 take
    // the slots and i = 256 is refused. The payload is a plain int, which is fine because this
    // listener ignores it.
    std::thread producer([&] {
        for (int i = 0; i < 257; ++i)
            bus.RaiseAsyncEvent(kReport, i);
    });
    producer.join();
    Engine::Debug::DispatchQueuedMessages(); // the producer's log lines reach main-thread listeners

    EXPECT_EQ(bus.AsyncCount(), 256) << "the ring holds 256 events";
    ASSERT_EQ(console.entries.size(), 1u) << "exactly the 257th is refused";
    EXPECT_EQ(console.entries[0].type, Engine::LogType::Error);
    EXPECT_EQ(console.entries[0].message, "Not Free Slot For Event 1006");
    bus.OnUpdate(0.f);
    EXPECT_EQ(delivered, 256) << "the dropped event is lost, the others are delivered";
}

} // namespace
