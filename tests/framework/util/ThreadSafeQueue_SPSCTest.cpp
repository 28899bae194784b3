/*
 * Drives a bounded ring queue from a single thread, so every expected result follows from the
 * order of the calls alone. The tests fill the ring until it refuses, empty it again, and compare
 * what comes out with what went in. Slot release is checked through the use count of a shared_ptr:
 * each reference the ring still holds shows up as a count above 1. The last test covers
 * construction, where a capacity below one throws.
 */
#include "framework/util/ThreadSafeQueue_SPSC.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Kestrel::Framework::Utility::ThreadSafeQueue_SPSC;

TEST(ThreadSafeQueue_SPSCTest, CapacityOneAcceptsRefusesAndAcceptsAgain) {
    ThreadSafeQueue_SPSC<int> queue(1);
    EXPECT_TRUE(queue.TryEnqueue(5)) << "an empty ring of one takes one item";
    EXPECT_FALSE(queue.TryEnqueue(6)) << "a full ring refuses";
    EXPECT_EQ(queue.Count(), 1);
    int item = 0;
    ASSERT_TRUE(queue.TryDequeue(item));
    EXPECT_EQ(item, 5) << "the refused item must not have overwritten the stored one";
    EXPECT_TRUE(queue.TryEnqueue(7)) << "room again after one dequeue";
    ASSERT_TRUE(queue.TryDequeue(item));
    EXPECT_EQ(item, 7);
}

TEST(ThreadSafeQueue_SPSCTest, EmptyDequeueGivesDefault) {
    ThreadSafeQueue_SPSC<std::string> queue(2);
    // The non-empty start value tells an output that was reset apart from one that was left
    // untouched.
    std::string item = "stale";
    EXPECT_FALSE(queue.TryDequeue(item));
    EXPECT_EQ(item, "") << "an empty ring gives the default value";
}

TEST(ThreadSafeQueue_SPSCTest, WrapsAroundInOrder) {
    ThreadSafeQueue_SPSC<int> queue(3);
    std::vector<int> out;
    int next = 0;
    for (int round = 0; round < 10; ++round) {
        // A refused enqueue leaves next alone, so the same number is offered again in the next
        // round. Round 0 stores 3 items and each of the other nine stores 2, so next ends at 3 + 9
        // * 2 = 21.
        while (queue.TryEnqueue(next))
            ++next;
        int item;
        ASSERT_TRUE(queue.TryDequeue(item));
        out.push_back(item);
        ASSERT_TRUE(queue.TryDequeue(item));
        out.push_back(item);
    }
    int item;
    while (queue.TryDequeue(item))
        out.push_back(item);
    ASSERT_EQ(static_cast<int>(out.size()), next);
    for (int i = 0; i < next; ++i)
        EXPECT_EQ(out[i], i) << "first in, first out across the wrap";
}

TEST(ThreadSafeQueue_SPSCTest, ClearDropsEverythingAndReleasesSlots) {
    struct Case {
        int pushes;
        int popsBeforeClear;
    };
    // Occupied parts: at the start, in the middle, wrapped past the end, and the whole ring.
    const Case cases[] = {{2, 0}, {3, 1}, {6, 3}, {4, 0}, {7, 3}};
    for (const Case& c : cases) {
        auto held = std::make_shared<int>(1);
        ThreadSafeQueue_SPSC<std::shared_ptr<int>> queue(4);
        std::shared_ptr<int> out;
        int pushed = 0;
        for (int i = 0; i < c.pushes; ++i) {
            if (!queue.TryEnqueue(held)) {
                ASSERT_TRUE(queue.TryDequeue(out));
                out.reset();
                ASSERT_TRUE(queue.TryEnqueue(held));
            }
            ++pushed;
        }
        for (int i = 0; i < c.popsBeforeClear; ++i) {
            ASSERT_TRUE(queue.TryDequeue(out));
            // Without the reset, out would keep a reference of its own and the use count would
            // stay above 1 after Clear.
            out.reset();
        }
        queue.Clear();
        EXPECT_EQ(queue.Count(), 0);
        EXPECT_EQ(held.use_count(), 1) << "Clear must reset every occupied slot (pushes " << c.pushes << ")";
        EXPECT_FALSE(queue.TryDequeue(out));
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(queue.TryEnqueue(held)) << "a cleared ring has its full capacity";
        EXPECT_FALSE(queue.TryEnqueue(held));
    }
}

TEST(ThreadSafeQueue_SPSCTest, DequeuedSlotHoldsNothing) {
    auto held = std::make_shared<int>(1);
    ThreadSafeQueue_SPSC<std::shared_ptr<int>> queue(2);
    queue.TryEnqueue(held);
    std::shared_ptr<int> out;
    queue.TryDequeue(out);
    out.reset();
    // The queue is still alive here, so a reference left behind in the dequeued slot would make
    // this 2.
    EXPECT_EQ(held.use_count(), 1);
}

TEST(ThreadSafeQueue_SPSCTest, CapacityBelowOneRaises) {
    for (int capacity : {0, -1}) {
        try {
            ThreadSafeQueue_SPSC<int> queue(capacity);
            // Reached only when the constructor returns normally.
            ADD_FAILURE() << "capacity " << capacity << " must raise";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "capacity");
        }
    }
}
