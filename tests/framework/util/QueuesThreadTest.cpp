// One producer thread and one consumer thread pass a million items through each cross-thread
// container; the consumer checks that every item arrives once and in order.
#include "framework/util/ConcurrentQueue.h"
#include "framework/util/IClear.h"
#include "framework/util/ThreadSafePoolClass.h"
#include "framework/util/ThreadSafeQueue_SPSC.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

using namespace Kestrel::Framework::Utility;

namespace {

constexpr int kItems = 1000000;

struct Message : IClear {
    int sequence = -1;
    void Clear() override { sequence = -1; }
};

} // namespace

TEST(QueuesThreadTest, RingQueueKeepsOrderAndCount) {
    ThreadSafeQueue_SPSC<int> queue(256);
    std::thread producer([&] {
        for (int i = 0; i < kItems; ++i)
            while (!queue.TryEnqueue(i))
                std::this_thread::yield();
    });
    int expected = 0;
    int outOfOrder = 0;
    while (expected < kItems) {
        int item;
        if (!queue.TryDequeue(item)) {
            std::this_thread::yield();
            continue;
        }
        if (item != expected)
            ++outOfOrder;
        ++expected;
    }
    producer.join();
    EXPECT_EQ(outOfOrder, 0) << "every item arrives in the order it was queued";
    int extra;
    EXPECT_FALSE(queue.TryDequeue(extra)) << "no item arrives twice";
    EXPECT_EQ(queue.Count(), 0);
}

TEST(QueuesThreadTest, RingQueueClearOnConsumerSideWhileProducing) {
    // Clears race with the producer: whatever is accepted after a clear must still come out in
    // order, with no item duplicated.
    ThreadSafeQueue_SPSC<int> queue(64);
    std::atomic<bool> done{false};
    std::thread producer([&] {
        for (int i = 0; i < 200000; ++i)
            while (!queue.TryEnqueue(i))
                std::this_thread::yield();
        done = true;
    });
    int last = -1;
    int backwards = 0;
    int received = 0;
    while (!done || queue.Count() > 0) {
        int item;
        if (queue.TryDequeue(item)) {
            if (item <= last)
                ++backwards;
            last = item;
            if (++received % 1000 == 0)
                queue.Clear();
        } else {
            std::this_thread::yield();
        }
    }
    producer.join();
    EXPECT_EQ(backwards, 0) << "items never go backwards or repeat, clears included";
    EXPECT_GT(received, 0);
}

TEST(QueuesThreadTest, ConcurrentQueueKeepsOrderAndCount) {
    ConcurrentQueue<int> queue;
    std::thread producer([&] {
        for (int i = 0; i < kItems; ++i)
            queue.Enqueue(i);
    });
    int expected = 0;
    int outOfOrder = 0;
    while (expected < kItems) {
        int item;
        if (!queue.TryDequeue(item)) {
            std::this_thread::yield();
            continue;
        }
        if (item != expected)
            ++outOfOrder;
        ++expected;
    }
    producer.join();
    EXPECT_EQ(outOfOrder, 0);
    EXPECT_TRUE(queue.IsEmpty()) << "no item arrives twice";
}

TEST(QueuesThreadTest, PooledRecordsCrossThreadsAndComeBack) {
    // The producer takes records from the pool and fills them; the consumer checks and recycles
    // them, so the pool is used from both threads at once.
    ThreadSafePoolClass<Message>::ClearPool();
    ConcurrentQueue<std::unique_ptr<Message>> channel;
    std::atomic<int> fresh{0};
    std::thread producer([&] {
        for (int i = 0; i < kItems; ++i) {
            auto message = ThreadSafePoolClass<Message>::AutoCreate();
            if (message->sequence != -1)
                fresh.fetch_add(1000000000); // a recycled record that was not cleared
            message->sequence = i;
            channel.Enqueue(std::move(message));
        }
    });
    int expected = 0;
    int outOfOrder = 0;
    while (expected < kItems) {
        std::unique_ptr<Message> message;
        if (!channel.TryDequeue(message)) {
            std::this_thread::yield();
            continue;
        }
        if (message->sequence != expected)
            ++outOfOrder;
        ++expected;
        ThreadSafePoolClass<Message>::Recycle(std::move(message));
    }
    producer.join();
    EXPECT_EQ(outOfOrder, 0);
    EXPECT_EQ(fresh.load(), 0) << "records come back cleared";
    EXPECT_GT(ThreadSafePoolClass<Message>::PoolCount(), 0) << "consumed records return to the pool";
    ThreadSafePoolClass<Message>::ClearPool();
}
