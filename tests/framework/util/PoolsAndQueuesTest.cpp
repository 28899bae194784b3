/*
 * Checks a first-in first-out queue, a pool that recycles records, and the manager that runs
 * registered clear callbacks. A record travels from AutoCreate to its user, is cleared by Recycle
 * and waits in the pool until AutoCreate hands it out again; the manager's DoClear empties the
 * pool. Pool and manager outlive a single test, so tests empty the pool first, compare counts with
 * a starting value, or remove their callbacks afterwards.
 */
#include "framework/util/ConcurrentQueue.h"
#include "framework/util/IClear.h"
#include "framework/util/TPoolClassMgr.h"
#include "framework/util/ThreadSafePoolClass.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Kestrel::Framework::Utility;

namespace {

// Pooled type for these tests; a value other than 0 on a record from the pool would show that
// Clear was not called.
struct Record : IClear {
    int value = 0;
    void Clear() override { value = 0; }
};

// Log of callback letters in call order. The callbacks are plain functions that capture nothing,
// so the log has to be global.
std::vector<std::string> g_calls;
void ClearA() {
    g_calls.push_back("A");
}
void ClearB() {
    g_calls.push_back("B");
}
void ClearC() {
    g_calls.push_back("C");
}
// Changes the manager's list from inside a running DoClear. It logs first, so its own call shows
// up in the order.
void UnregisterB() {
    g_calls.push_back("U");
    TPoolClassMgr::Instance().UnRegisterClearFunction(&ClearB);
}

class TPoolClassMgrTest : public testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    // The manager outlives the test, so a callback left behind would write into the log of later
    // tests. Each test registers only some of these four, which relies on removing an unknown
    // callback being harmless.
    void TearDown() override {
        for (auto f : {&ClearA, &ClearB, &ClearC, &UnregisterB})
            TPoolClassMgr::Instance().UnRegisterClearFunction(f);
    }
};

} // namespace

TEST(ConcurrentQueueTest, FirstInFirstOut) {
    ConcurrentQueue<std::string> queue;
    EXPECT_TRUE(queue.IsEmpty());
    queue.Enqueue("a");
    queue.Enqueue("b");
    EXPECT_EQ(queue.Count(), 2);
    std::string item;
    ASSERT_TRUE(queue.TryPeek(item));
    EXPECT_EQ(item, "a");
    EXPECT_EQ(queue.Count(), 2) << "TryPeek leaves the item";
    ASSERT_TRUE(queue.TryDequeue(item));
    EXPECT_EQ(item, "a");
    ASSERT_TRUE(queue.TryDequeue(item));
    EXPECT_EQ(item, "b");
    item = "kept";
    EXPECT_FALSE(queue.TryDequeue(item));
    EXPECT_FALSE(queue.TryPeek(item));
    EXPECT_EQ(item, "kept") << "a failed take leaves the out value alone";
}

TEST(ConcurrentQueueTest, ClearEmpties) {
    // A move-only item type makes the queue prove that it never needs to copy an item.
    ConcurrentQueue<std::unique_ptr<int>> queue;
    queue.Enqueue(std::make_unique<int>(1));
    queue.Enqueue(std::make_unique<int>(2));
    queue.Clear();
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_EQ(queue.Count(), 0);
}

// The ring grows while its items wrap around its end: the order must survive every growth, and
// move-only items must come out intact.
TEST(ConcurrentQueueTest, OrderSurvivesGrowthWhileTheRingWrapsAround) {
    ConcurrentQueue<std::unique_ptr<int>> queue;
    int next = 0;
    int expected = 0;
    for (int round = 0; round < 6; ++round) {
        // Each round leaves more items in the ring than the last, so it grows with a wrapped head.
        for (int i = 0; i < 13 * (round + 1); ++i)
            queue.Enqueue(std::make_unique<int>(next++));
        // Round r adds 13 * (r + 1) items and takes 9 * (r + 1), so the backlog grows by 4 * (r +
        // 1) while the head keeps moving forward.
        for (int i = 0; i < 9 * (round + 1); ++i) {
            std::unique_ptr<int> item;
            ASSERT_TRUE(queue.TryDequeue(item)) << "an item is waiting";
            ASSERT_NE(item, nullptr) << "the item came out intact";
            EXPECT_EQ(*item, expected++) << "first in, first out across growths";
        }
    }
    // Over six rounds the factors add up to 21, so 273 items went in, 189 came out and 84 should
    // be waiting.
    EXPECT_EQ(queue.Count(), next - expected) << "the count follows the items";
    std::unique_ptr<int> head;
    ASSERT_TRUE(queue.TryDequeue(head));
    EXPECT_EQ(*head, expected) << "the oldest waiting item is next";
    queue.Clear();
    EXPECT_TRUE(queue.IsEmpty()) << "Clear empties a grown ring";
    queue.Enqueue(std::make_unique<int>(7));
    ASSERT_TRUE(queue.TryDequeue(head));
    EXPECT_EQ(*head, 7) << "the queue works again after Clear";
}

TEST(ThreadSafePoolClassTest, OldestRecycledComesBackFirst) {
    // The pool is shared by all users of this record type, so leftovers from another test would
    // spoil the counts and the order below.
    ThreadSafePoolClass<Record>::ClearPool();
    auto first = ThreadSafePoolClass<Record>::AutoCreate();
    auto second = ThreadSafePoolClass<Record>::AutoCreate();
    // Ownership moves into the pool below, so the plain addresses are kept to recognise the
    // records when they come back.
    Record* firstPtr = first.get();
    Record* secondPtr = second.get();
    first->value = 5;
    ThreadSafePoolClass<Record>::Recycle(std::move(first));
    ThreadSafePoolClass<Record>::Recycle(std::move(second));
    ThreadSafePoolClass<Record>::Recycle(nullptr);
    EXPECT_EQ(ThreadSafePoolClass<Record>::PoolCount(), 2) << "nullptr is ignored";
    auto again = ThreadSafePoolClass<Record>::AutoCreate();
    EXPECT_EQ(again.get(), firstPtr) << "the oldest recycled record comes back first";
    EXPECT_EQ(again->value, 0) << "recycled records are cleared";
    // The returned record is a temporary that is destroyed at the end of this statement and does
    // not go back to the pool. That leaves the pool empty for the next line.
    EXPECT_EQ(ThreadSafePoolClass<Record>::AutoCreate().get(), secondPtr);
    EXPECT_NE(ThreadSafePoolClass<Record>::AutoCreate(), nullptr) << "an empty pool makes a new record";
}

TEST(ThreadSafePoolClassTest, ManagerClearsThePool) {
    // Nothing here registers the pool with the manager, so the test passes only if the pool does
    // that itself when used.
    ThreadSafePoolClass<Record>::Recycle(ThreadSafePoolClass<Record>::AutoCreate());
    ASSERT_GT(ThreadSafePoolClass<Record>::PoolCount(), 0);
    TPoolClassMgr::Instance().DoClear();
    EXPECT_EQ(ThreadSafePoolClass<Record>::PoolCount(), 0);
}

TEST_F(TPoolClassMgrTest, CallsEachCallbackOnceInRegistrationOrder) {
    auto& mgr = TPoolClassMgr::Instance();
    mgr.RegisterClearFunction(&ClearB);
    mgr.RegisterClearFunction(&ClearA);
    // The repeated registration neither adds a call nor moves ClearB back: it keeps its first
    // place, ahead of ClearA. The nullptr on the next line must be dropped, or DoClear would have
    // nothing to call.
    mgr.RegisterClearFunction(&ClearB); // already there
    mgr.RegisterClearFunction(nullptr);
    mgr.RegisterClearFunction(&ClearC);
    mgr.DoClear();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"B", "A", "C"}));
}

TEST_F(TPoolClassMgrTest, UnRegisterRemovesOnlyThatCallback) {
    auto& mgr = TPoolClassMgr::Instance();
    // The manager may already hold callbacks, such as those of pools used earlier, so only the
    // difference is checked: three added and one removed gives +2.
    const int before = mgr.Count();
    mgr.RegisterClearFunction(&ClearA);
    mgr.RegisterClearFunction(&ClearB);
    mgr.RegisterClearFunction(&ClearC);
    mgr.UnRegisterClearFunction(&ClearB);
    mgr.UnRegisterClearFunction(&ClearB); // unknown now
    EXPECT_EQ(mgr.Count(), before + 2);
    mgr.DoClear();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A", "C"}));
}

// UnregisterB is registered first, so it removes ClearB before ClearB's turn comes. ClearB still
// runs in that pass, and only the second pass shows the removal.
TEST_F(TPoolClassMgrTest, CallbackMayChangeTheListDuringDoClear) {
    auto& mgr = TPoolClassMgr::Instance();
    mgr.RegisterClearFunction(&UnregisterB);
    mgr.RegisterClearFunction(&ClearB);
    mgr.DoClear();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"U", "B"}))
        << "the running pass uses the list it started with";
    g_calls.clear();
    mgr.DoClear();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"U"}));
}
