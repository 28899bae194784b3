/*
 * Tests a queue that carries named messages from any thread to receivers on the thread that pumps
 * it. Post() only stores a message; Pump() looks up the receiver by name, calls it and returns how
 * many messages were delivered. Receivers may post, unregister themselves or even pump again while
 * they are being called, and each of these has a fixed outcome. The last test posts from several
 * threads at once and checks that nothing is lost, doubled or put out of order for any one
 * producer.
 */
#include "engine/java/JavaMessageQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using Engine::JavaMessageQueue;

namespace {

// Collects deliveries as "name.method:payload", so one comparison checks receiver, content and
// order together.
struct Log {
    std::vector<std::string> entries;
    JavaMessageQueue::Handler For(std::string name) {
        // The handler keeps a pointer to this log and a copy of the name. The log must therefore
        // stay where it is for as long as the queue may call the handler.
        return [this, name](std::string_view method, std::string_view payload) {
            // The views are copied into a string because they need not stay valid after the call.
            entries.push_back(name + "." + std::string(method) + ":" + std::string(payload));
        };
    }
};

TEST(JavaMessageQueueTest, DeliversOnlyOnPumpInPostingOrderToTheNamedReceiver) {
    JavaMessageQueue queue;
    Log log;
    queue.Register("A", log.For("A"));
    queue.Register("B", log.For("B"));
    queue.Post("A", "m1", "1");
    queue.Post("B", "m2", "2");
    queue.Post("A", "m3", "3");
    EXPECT_TRUE(log.entries.empty()) << "posting delivers nothing";
    EXPECT_EQ(queue.Pending(), 3u);
    EXPECT_EQ(queue.Pump(), 3u);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"A.m1:1", "B.m2:2", "A.m3:3"}))
        << "posting order, by name";
    EXPECT_EQ(queue.Pending(), 0u);
    EXPECT_EQ(queue.Pump(), 0u) << "nothing twice";
}

TEST(JavaMessageQueueTest, AnswersPostedWhileHandlingWaitForTheNextPump) {
    JavaMessageQueue queue;
    std::vector<std::string> seen;
    // Holding the answer back bounds each pump: a receiver that answers every message would
    // otherwise keep a single call running for ever.
    queue.Register("R", [&](std::string_view method, std::string_view) {
        seen.emplace_back(method);
        if (method == "ask") {
            queue.Post("R", "answer", "");
        }
    });
    queue.Post("R", "ask", "");
    EXPECT_EQ(queue.Pump(), 1u);
    EXPECT_EQ(seen, std::vector<std::string>{"ask"}) << "the answer is not delivered in the same pump";
    EXPECT_EQ(queue.Pump(), 1u);
    EXPECT_EQ(seen, (std::vector<std::string>{"ask", "answer"})) << "the answer comes in the next pump";
}

TEST(JavaMessageQueueTest, UnknownNamesAndThrowingReceiversDoNotStopThePump) {
    JavaMessageQueue queue;
    Log log;
    queue.Register("Bad", [](std::string_view, std::string_view) { throw std::runtime_error("broken"); });
    queue.Register("Good", log.For("Good"));
    queue.Post("Nobody", "m", "");
    queue.Post("Bad", "m", "");
    queue.Post("Good", "m", "ok");
    // Three messages were taken out but one was handled: a missing receiver and one that throws
    // both leave the count alone.
    EXPECT_EQ(queue.Pump(), 1u) << "only the good receiver counts as delivered";
    EXPECT_EQ(log.entries, std::vector<std::string>{"Good.m:ok"}) << "delivery went on past both failures";
}

TEST(JavaMessageQueueTest, AReceiverMayUnregisterItselfAndReplacementTakesEffect) {
    JavaMessageQueue queue;
    int calls = 0;
    queue.Register("Once", [&](std::string_view, std::string_view) {
        ++calls;
        // The handler removes itself while it is still running, so the queue must not destroy it
        // under its own feet.
        queue.Unregister("Once");
    });
    queue.Post("Once", "m", "");
    // Both messages are posted while the receiver exists. The name is looked up at delivery, not
    // at posting, so the second is dropped even within the same pump.
    queue.Post("Once", "m", "");
    queue.Pump();
    EXPECT_EQ(calls, 1) << "the second message finds no receiver";
    EXPECT_FALSE(queue.IsRegistered("Once"));

    Log log;
    queue.Register("R", log.For("old"));
    queue.Register("R", log.For("new"));
    queue.Post("R", "m", "");
    queue.Pump();
    EXPECT_EQ(log.entries, std::vector<std::string>{"new.m:"})
        << "registering a taken name replaces the receiver";
}

TEST(JavaMessageQueueTest, ANestedPumpDeliversNothing) {
    JavaMessageQueue queue;
    // A value no pump here could return, so a 0 at the end proves that the handler ran and that
    // its inner call gave 0.
    std::size_t nested = 99;
    queue.Register("R", [&](std::string_view, std::string_view) { nested = queue.Pump(); });
    queue.Post("R", "m", "");
    queue.Post("R", "m", "");
    queue.Pump();
    EXPECT_EQ(nested, 0u) << "a pump inside a receiver would reorder messages, so it does nothing";
}

TEST(JavaMessageQueueThreadTest, ProducersOnManyThreadsKeepTheirOrderAndLoseNothing) {
    JavaMessageQueue queue;
    constexpr int Threads = 4;
    constexpr int PerThread = 5000;
    // These are plain variables without a lock. Handlers run only inside Pump(), which this thread
    // alone calls; the producers touch nothing but Post().
    std::vector<int> next(Threads, 0);
    int total = 0;
    bool ordered = true;
    queue.Register("R", [&](std::string_view method, std::string_view payload) {
        const int producer = std::stoi(std::string(method));
        // Every producer counts up from 0, so the payload must equal the number expected next from
        // it. If 1 were skipped, 2 would meet an expected 1, and ordered stays false from then on.
        ordered = ordered && std::stoi(std::string(payload)) == next[producer];
        ++next[producer];
        ++total;
    });
    std::vector<std::thread> producers;
    for (int t = 0; t < Threads; ++t) {
        // The number t is copied because the loop goes on changing it. The queue is shared by
        // reference and outlives the threads, which are joined below.
        producers.emplace_back([&queue, t] {
            for (int i = 0; i < PerThread; ++i) {
                queue.Post("R", std::to_string(t), std::to_string(i));
            }
        });
    }
    // Pumping goes on until 4 x 5000 = 20000 messages have arrived, so deliveries and posts
    // overlap for as long as the producers run.
    while (total < Threads * PerThread) {
        queue.Pump(); // the main thread pumps while the producers post
        std::this_thread::yield();
    }
    for (auto& p : producers) {
        p.join();
    }
    // With the producers finished, one more pump would bring out any message stored twice and push
    // the total past 20000.
    queue.Pump();
    EXPECT_EQ(total, Threads * PerThread) << "every message delivered once";
    EXPECT_TRUE(ordered) << "each producer's messages in its posting order";
}

} // namespace
