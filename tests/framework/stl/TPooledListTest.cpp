/*
 * Checks a list whose items keep their slot index for as long as they are stored: a removal leaves
 * a hole, and a later add fills it. The tests follow three things together: the slots themselves,
 * EndIndex(), above which no slot is used, and FreeCount(), the empty slots of the whole array.
 * Holes below EndIndex number FreeCount minus the slots from EndIndex up, and while there are
 * some, an add takes the lowest one before using the slot at EndIndex. The value variant works
 * alike, with a chosen value marking an empty slot.
 */
#include "framework/stl/TPooledList.h"
#include "framework/stl/TPooledValueList.h"

#include "engine/core/Delegate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Kestrel::Framework::STL;

namespace {

// Stored by pointer, so the address is what the list compares; the id only makes the expected
// slots readable.
struct Listener {
    int id = 0;
};

// Exposes the counters so that the "counters promise a hole that is not there" paths, which no
// sequence of public calls reaches, can be driven.
class CorruptibleList : public TPooledList<Listener*> {
public:
    // Changes the counter without touching a slot, which breaks the agreement between the two.
    void ForceFreeCount(int value) { _FreeCount = value; }
};

// Which slot holds each listener (-1 for empty), over the whole array.
std::vector<int> Slots(const TPooledList<Listener*>& list) {
    std::vector<int> ids;
    // Goes up to the capacity and not just to EndIndex, so the unused slots at the end show up as
    // -1 too.
    for (int i = 0; i < list.Capacity(); ++i)
        ids.push_back(list.Get(i) ? list.Get(i)->id : -1);
    return ids;
}

} // namespace

TEST(TPooledListTest, ConstructionCapacities) {
    TPooledList<Listener*> byDefault;
    EXPECT_EQ(byDefault.Capacity(), 4);
    EXPECT_EQ(byDefault.FreeCount(), 4);
    EXPECT_EQ(byDefault.size(), 0);

    TPooledList<Listener*> none(0);
    EXPECT_EQ(none.Buffer(), nullptr) << "capacity 0 allocates nothing";
    EXPECT_EQ(none.size(), 0);

    try {
        TPooledList<Listener*> bad(-1);
        ADD_FAILURE() << "a negative capacity must raise";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "capacity");
    }
}

TEST(TPooledListTest, AddFillsFromTheStartAndGrowsByDoubling) {
    // Sized in full at the start, because the list keeps pointers to these elements and a growing
    // vector would move them.
    std::vector<Listener> ls(9);
    TPooledList<Listener*> list(0);
    std::vector<int> capacities;
    for (int i = 0; i < 9; ++i) {
        ls[i].id = i;
        EXPECT_EQ(list.AddItem(&ls[i]), i) << "slots are used in order when there are no holes";
        capacities.push_back(list.Capacity());
    }
    // The first add allocates 4 slots, the 5th doubles to 8 and the 9th to 16, which leaves the 16
    // - 9 = 7 free slots checked below.
    EXPECT_EQ(capacities, (std::vector<int>{4, 4, 4, 4, 8, 8, 8, 8, 16}));
    EXPECT_EQ(list.EndIndex(), 9);
    EXPECT_EQ(list.FreeCount(), 7);
    EXPECT_EQ(list.size(), 9);
}

// Each case: fill slots 0..2, remove the given slots in order, then optionally add one item.
TEST(TPooledListTest, RemovalAndSlotChoice) {
    struct Case {
        const char* name;
        std::vector<int> removeSlots;
        int expectedEndIndex;
        int expectedAddSlot; // slot the next AddItem uses
    };
    // EndIndex drops by one only when the last slot below it is emptied, and does not skip holes
    // beneath. Removing 1 and then 2 goes 3, 3, 2 and leaves a hole at 1, which the next add
    // takes; removing 2 and then 1 goes 3, 2, 1, and the add takes slot 1 as the one at EndIndex.
    const Case cases[] = {
        {"remove middle, add reuses the hole", {1}, 3, 1},
        {"remove last lowers EndIndex by one", {2}, 2, 2},
        {"remove 1 then 2 lowers EndIndex only to 2", {1, 2}, 2, 1},
        {"remove 2 then 1 walks EndIndex down to 1", {2, 1}, 1, 1},
        {"remove first keeps EndIndex", {0}, 3, 0},
        {"remove everything from the top", {2, 1, 0}, 0, 0},
        {"remove everything from the bottom", {0, 1, 2}, 2, 0},
    };
    for (const Case& c : cases) {
        Listener a{0}, b{1}, d{2}, extra{9};
        TPooledList<Listener*> list;
        list.Add(&a);
        list.Add(&b);
        list.Add(&d);
        for (int slot : c.removeSlots)
            list.RemoveAt(slot);
        EXPECT_EQ(list.EndIndex(), c.expectedEndIndex) << c.name;
        // Three items in the 4 default slots leave one free, and each removal adds one.
        EXPECT_EQ(list.FreeCount(), 1 + static_cast<int>(c.removeSlots.size())) << c.name;
        // Asked before AddItem and expected to name the same slot, so it must only look and not
        // take it.
        EXPECT_EQ(list.GetFreeSlotIndex(), c.expectedAddSlot) << c.name << " (GetFreeSlotIndex)";
        EXPECT_EQ(list.AddItem(&extra), c.expectedAddSlot) << c.name << " (AddItem)";
        EXPECT_EQ(list.Get(c.expectedAddSlot), &extra) << c.name;
    }
}

TEST(TPooledListTest, ItemsNeverMove) {
    Listener a{1}, b{2}, c{3}, d{4}, e{5};
    TPooledList<Listener*> list;
    list.Add(&a);
    list.Add(&b);
    list.Add(&c);
    list.Add(&d);
    EXPECT_TRUE(list.Remove(&b));
    // Slot 1 is the only hole, so the array is full again afterwards and the next add doubles it
    // to 8. The removed item comes back at slot 4, while the others keep their indices through the
    // growth.
    list.Add(&e); // into the hole at 1
    list.Add(&b); // array full: grows, slot 4
    EXPECT_EQ(Slots(list), (std::vector<int>{1, 5, 3, 4, 2, -1, -1, -1}));
}

TEST(TPooledListTest, AbsentItemsChangeNothing) {
    TPooledList<Listener*> list;
    // A null pointer marks an empty slot, so it cannot be stored or found, and the attempts must
    // leave both counters as they were.
    list.Add(nullptr);
    EXPECT_EQ(list.AddItem(nullptr), -1);
    list.Set(0, nullptr);
    EXPECT_FALSE(list.Remove(nullptr));
    EXPECT_FALSE(list.Contains(nullptr));
    EXPECT_EQ(list.FreeCount(), 4);
    EXPECT_EQ(list.EndIndex(), 0);
    EXPECT_EQ(list.size(), 0);
}

TEST(TPooledListTest, RemoveAtIgnoresEmptyAndOutsideSlots) {
    Listener a{1}, b{2};
    TPooledList<Listener*> list;
    list.Add(&a);
    list.Add(&b);
    list.RemoveAt(0);
    // Emptying the same slot twice must count it only once, or FreeCount would promise a hole that
    // does not exist.
    list.RemoveAt(0); // already empty
    list.RemoveAt(2); // at EndIndex
    list.RemoveAt(-1);
    list.RemoveAt(100);
    EXPECT_EQ(list.FreeCount(), 3);
    EXPECT_EQ(list.EndIndex(), 2);
    EXPECT_EQ(list.Get(1), &b);
}

TEST(TPooledListTest, RemoveTakesTheFirstEqualSlot) {
    Listener a{1};
    TPooledList<Listener*> list;
    list.Add(&a);
    list.Add(&a);
    // The same pointer may be held in several slots, and each Remove empties only the first of
    // them.
    EXPECT_TRUE(list.Remove(&a));
    EXPECT_EQ(list.Get(0), nullptr);
    EXPECT_EQ(list.Get(1), &a);
    EXPECT_TRUE(list.Contains(&a));
    EXPECT_TRUE(list.Remove(&a));
    EXPECT_FALSE(list.Contains(&a));
    EXPECT_FALSE(list.Remove(&a));
}

TEST(TPooledListTest, SetStoresReplacesAndAdvances) {
    Listener a{1}, b{2}, c{3};
    TPooledList<Listener*> list(0);
    // Set accepts indices up to EndIndex, which is 0 here. Index 1 would leave a gap, so the call
    // does nothing and does not even allocate.
    list.Set(1, &a);
    EXPECT_EQ(list.Buffer(), nullptr) << "an index above EndIndex is ignored";
    // An index equal to EndIndex acts as an append: it fills the slot, raises EndIndex and uses up
    // a free slot.
    list.Set(0, &a);
    EXPECT_EQ(list.Capacity(), 4) << "Set creates the missing array";
    EXPECT_EQ(list.EndIndex(), 1);
    EXPECT_EQ(list.FreeCount(), 3);
    list.Set(0, &b);
    EXPECT_EQ(list.FreeCount(), 3) << "replacing an item takes no slot";
    EXPECT_EQ(list.Get(0), &b);
    list.Set(1, &c);
    EXPECT_EQ(list.EndIndex(), 2);
    EXPECT_EQ(list.FreeCount(), 2);
}

TEST(TPooledListTest, SetAtEndOfFullArrayGrows) {
    Listener ls[5] = {{0}, {1}, {2}, {3}, {4}};
    TPooledList<Listener*> list;
    for (int i = 0; i < 4; ++i)
        list.Add(&ls[i]);
    // Four items fill the array, so index 4 is both EndIndex and one past the last slot; Set has
    // to grow before it stores.
    list.Set(4, &ls[4]);
    EXPECT_EQ(list.Capacity(), 8) << "EndIndex equals the capacity: the array must grow";
    EXPECT_EQ(list.Get(4), &ls[4]);
    EXPECT_EQ(list.EndIndex(), 5);
    EXPECT_EQ(list.FreeCount(), 3);
}

TEST(TPooledListTest, ClearAndRelease) {
    Listener a{1};
    TPooledList<Listener*> list;
    list.Add(&a);
    list.Add(&a);
    // Clear empties the slots and keeps the array, so all 4 count as free. Release drops the
    // array, so FreeCount falls to 0 and the next add has to allocate again.
    list.Clear();
    EXPECT_EQ(list.FreeCount(), 4);
    EXPECT_EQ(list.EndIndex(), 0);
    EXPECT_EQ(list.Get(0), nullptr);
    EXPECT_EQ(list.Capacity(), 4);
    list.Release();
    EXPECT_EQ(list.Buffer(), nullptr);
    EXPECT_EQ(list.FreeCount(), 0);
    EXPECT_EQ(list.EndIndex(), 0);
    EXPECT_EQ(list.AddItem(&a), 0) << "a released list starts again with 4 slots";
    EXPECT_EQ(list.Capacity(), 4);
    EXPECT_EQ(list.FreeCount(), 3);
}

TEST(TPooledListTest, SharedHandlesAreReleasedWithTheirSlot) {
    auto item = std::make_shared<int>(3);
    TPooledList<std::shared_ptr<int>> list;
    list.Add(item);
    EXPECT_EQ(item.use_count(), 2);
    // The slot has to be overwritten with an empty handle; lowering the counters alone would keep
    // the object alive.
    list.RemoveAt(0);
    EXPECT_EQ(item.use_count(), 1) << "an emptied slot holds nothing";
}

TEST(TPooledListTest, MissingHoleIsLoggedNotRaised) {
    Listener a{1}, b{2};
    CorruptibleList list;
    list.Add(&a);
    list.Add(&b);
    // With 4 slots and EndIndex 2, two free slots lie at the end. A count of 3 therefore speaks of
    // one hole below EndIndex, but slots 0 and 1 are both taken, so the search finds nothing.
    list.ForceFreeCount(3); // claims a hole below EndIndex that does not exist

    // The log output is captured afresh for each call, so that each message can be matched to the
    // call that wrote it.
    testing::internal::CaptureStderr();
    EXPECT_EQ(list.AddItem(&b), -1);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("PoolList AddItem can't find slot!! Length:4 FreeCount:3 EndIndex:2"),
              std::string::npos)
        << "logged: " << log;

    testing::internal::CaptureStderr();
    EXPECT_EQ(list.GetFreeSlotIndex(), -1);
    log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("PoolList GetFreeSlotIndex can't find slot!! Length:4 FreeCount:3 EndIndex:2"),
              std::string::npos)
        << "logged: " << log;

    testing::internal::CaptureStderr();
    // Add returns nothing, so a failure shows only in the log, under the same text that AddItem
    // uses.
    list.Add(&b);
    log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("PoolList AddItem can't find slot!!"), std::string::npos);
    EXPECT_EQ(list.EndIndex(), 2) << "Add stores nothing when no slot is found";
    EXPECT_EQ(list.Get(2), nullptr);
}

TEST(TPooledValueListTest, EmptySlotsHoldTheDefaultValue) {
    // Two slots, with -1 marking an empty one. That leaves 0 free to be stored like other values,
    // and the third stored value doubles the array to 4.
    TPooledValueList<int> list(2, -1);
    EXPECT_EQ(list.Get(0), -1);
    EXPECT_EQ(list.AddItem(-1), -1) << "the default value counts as absent";
    EXPECT_EQ(list.AddItem(0), 0) << "0 is an ordinary value here";
    EXPECT_EQ(list.AddItem(7), 1);
    EXPECT_EQ(list.AddItem(8), 2);
    EXPECT_EQ(list.Capacity(), 4);
    EXPECT_EQ(list.Get(3), -1) << "grown slots hold the default value";
    EXPECT_TRUE(list.Remove(7));
    EXPECT_EQ(list.Get(1), -1);
    EXPECT_EQ(list.AddItem(9), 1);
    EXPECT_TRUE(list.Contains(0));
    EXPECT_FALSE(list.Contains(-1));
    EXPECT_EQ(list.defaultValue(), -1);
}

TEST(TPooledValueListTest, StringsWithEmptyDefault) {
    TPooledValueList<std::string> list(0, "");
    list.Add("a");
    list.Add("b");
    list.RemoveAt(0);
    // Fills the hole at slot 0, so "b" stays in slot 1 and the size is 2 again.
    list.Add("c");
    EXPECT_EQ(list.Get(0), "c");
    EXPECT_EQ(list.size(), 2);
}

TEST(TPooledListTest, MoveTakesTheSlots) {
    Listener a{1}, b{2};
    TPooledList<Listener*> list;
    list.Add(&a);
    list.Add(&b);
    list.RemoveAt(0);
    TPooledList<Listener*> moved(std::move(list));
    // The hole at slot 0 moves along with the item, so the new list has 3 free slots of 4 and
    // still an EndIndex of 2.
    EXPECT_EQ(moved.Get(1), &b) << "slots keep their indices";
    EXPECT_EQ(moved.FreeCount(), 3);
    EXPECT_EQ(moved.EndIndex(), 2);
    EXPECT_EQ(list.Buffer(), nullptr) << "the source is left released";
    EXPECT_EQ(list.FreeCount(), 0);
    EXPECT_EQ(list.EndIndex(), 0);
    EXPECT_EQ(list.AddItem(&a), 0) << "a moved-from list is usable again";
}

namespace {
// Adds up the values it receives, so the total shows both whether a listener was called and with
// what.
struct Counter {
    int hits = 0;
    void OnEvent(int value) { hits += value; }
};
} // namespace

TEST(TPooledListTest, DelegatesAsElements) {
    // The event buses keep their listeners as delegates: an empty delegate is an empty slot, and
    // a listener is found again by target and method.
    using Handler = Engine::Delegate<void(int)>;
    Counter first, second;
    TPooledList<Handler> list;
    EXPECT_EQ(list.AddItem(Handler()), -1) << "an empty delegate is absent";
    EXPECT_EQ(list.AddItem(Handler(&first, &Counter::OnEvent)), 0);
    EXPECT_EQ(list.AddItem(Handler(&second, &Counter::OnEvent)), 1);
    EXPECT_TRUE(list.Contains(Handler(&second, &Counter::OnEvent)));
    // The delegate is built anew for the call, so it is found only because delegates with the same
    // target and method compare equal.
    EXPECT_TRUE(list.Remove(Handler(&first, &Counter::OnEvent)));
    // Slot 0 is now a hole below EndIndex, which stays at 2. A walk over the slots therefore has
    // to test each delegate before calling it.
    for (int i = 0; i < list.EndIndex(); ++i)
        if (const Handler& h = list.Get(i); h)
            h(5);
    EXPECT_EQ(first.hits, 0) << "a removed listener is not called";
    EXPECT_EQ(second.hits, 5);
}
