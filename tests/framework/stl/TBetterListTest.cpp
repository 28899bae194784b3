/*
 * Checks a growable array list whose items fill the slots from 0 to Count() - 1 of a buffer that
 * may be longer. Most tests build a small list, run a few operations and compare the items through
 * Items; Buffer() is read where the content of a freed slot matters, and Capacity() where growth
 * does. Index and count errors, missing callbacks and the like are driven from one table that
 * compares the exact error texts, and a last test checks which standard exception types those
 * errors can be caught as.
 */
#include "framework/stl/TBetterList.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Kestrel::Framework::STL;

namespace {

// Copies from begin() to end(), which covers the counted items and leaves out spare slots, so
// lists of different capacity can be compared by content.
std::vector<int> Items(const TBetterList<int>& list) {
    return std::vector<int>(list.begin(), list.end());
}

// Capacities seen while adding one item at a time, recorded at every change.
std::vector<int> GrowthSequence(int addPlace, int adds) {
    // The list starts without an array, so the first recorded capacity is the size of the first
    // allocation, and later entries appear only when an add had to grow it.
    TBetterList<int> list;
    list.addPlace = addPlace;
    std::vector<int> seen;
    for (int i = 0; i < adds; ++i) {
        list.Add(i);
        if (seen.empty() || seen.back() != list.Capacity())
            seen.push_back(list.Capacity());
    }
    return seen;
}

// Has no ordering operator, which is what makes the default Sort() fail in
// SortWithoutOrderingRaises.
struct Unordered {
    int v = 0;
};

} // namespace

TEST(TBetterListTest, GrowthFollowsAddPlace) {
    struct Case {
        int addPlace;
        int adds;
        std::vector<int> expected;
    };
    // The first array has 4 slots whatever addPlace is. After that 0 doubles, and a positive value
    // is added as a fixed step: with 10, the 5th add grows 4 to 14, the 15th to 24 and the 25th to
    // 34. A negative value grows by just the one slot needed, so -3 gives 4, 5, 6.
    const Case cases[] = {
        {0, 33, {4, 8, 16, 32, 64}},
        {10, 25, {4, 14, 24, 34}},
        {1, 7, {4, 5, 6, 7}},
        {-3, 6, {4, 5, 6}}, // a negative step still makes room
    };
    for (const Case& c : cases)
        EXPECT_EQ(GrowthSequence(c.addPlace, c.adds), c.expected) << "addPlace " << c.addPlace;
}

TEST(TBetterListTest, AddKeepsItemsAcrossGrowth) {
    TBetterList<int> list;
    // A hundred adds take the capacity through 4, 8, 16, 32, 64 and 128, so the early items are
    // carried over five times.
    for (int i = 0; i < 100; ++i)
        list.Add(i * 3);
    ASSERT_EQ(list.Count(), 100);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(list[i], i * 3) << "item " << i << " should survive every reallocation";
}

TEST(TBetterListTest, AddingAnItemOfTheListItselfWhileGrowingCopiesIt) {
    // Four items fill the array exactly, so the next Add has to grow it while its argument still
    // refers to a slot of the old array. The long string goes beyond the usual small-string
    // storage, so a copy taken after the move would come out wrong rather than pass by luck.
    TBetterList<std::string> list{"a", "b", "c", "dddddddddddddddddddddddddddddddddd"};
    ASSERT_EQ(list.Capacity(), 4);
    list.Add(list[3]);
    EXPECT_EQ(list[4], "dddddddddddddddddddddddddddddddddd")
        << "the added copy must be taken before the array moves";
}

TEST(TBetterListTest, PopReturnsLastAndDefaultWhenEmpty) {
    TBetterList<int> list{1, 2, 3};
    EXPECT_EQ(list.Pop(), 3);
    EXPECT_EQ(list.Pop(), 2);
    EXPECT_EQ(list.Pop(), 1);
    // The value is that of a default-made int, so a caller cannot tell an empty list from a stored
    // 0 without looking at Count().
    EXPECT_EQ(list.Pop(), 0) << "Pop on an empty list gives the default value";
    EXPECT_EQ(list.Count(), 0);
}

TEST(TBetterListTest, PopResetsTheSlotItEmpties) {
    auto held = std::make_shared<int>(5);
    TBetterList<std::shared_ptr<int>> list;
    list.Push(held);
    EXPECT_EQ(held.use_count(), 2);
    // The popped handle is dropped before counting, so a count of 2 would mean that the slot still
    // holds its own handle. Expected is 1, for `held` alone.
    auto popped = list.Pop();
    popped.reset();
    EXPECT_EQ(held.use_count(), 1) << "the emptied slot must not keep the object alive";
    EXPECT_EQ(list.Buffer()[0], nullptr);
}

TEST(TBetterListTest, PeekReturnsLastWithoutRemoving) {
    TBetterList<int> list{4, 9};
    EXPECT_EQ(list.Peek(), 9);
    EXPECT_EQ(list.Count(), 2) << "Peek must not remove";
}

TEST(TBetterListTest, RemoveAtShiftsTailAndResetsLastSlot) {
    TBetterList<std::string> list{"a", "b", "c", "d"};
    list.RemoveAt(1);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list[0], "a");
    EXPECT_EQ(list[1], "c");
    EXPECT_EQ(list[2], "d");
    // Slot 3 now lies beyond Count(), so it is read through the buffer; the checked index operator
    // would raise for it.
    EXPECT_EQ(list.Buffer()[3], "") << "the freed last slot is reset";
}

TEST(TBetterListTest, InsertGrowsWhenFullAndShiftsTail) {
    TBetterList<int> list{1, 2, 3, 4};
    // The list is full, so this insert doubles the capacity to 8, and the seven items at the end
    // still fit. The next one inserts at index 5, equal to Count(), which is allowed and appends.
    list.Insert(0, 0);
    list.Insert(5, 5);
    list.Insert(3, 99);
    EXPECT_EQ(Items(list), (std::vector<int>{0, 1, 2, 99, 3, 4, 5}));
    EXPECT_EQ(list.Capacity(), 8);
}

TEST(TBetterListTest, ClearKeepsArrayDisposeDropsIt) {
    TBetterList<int> list{1, 2, 3};
    // Clear only brings the count to 0 and leaves the old values in their slots. Dispose goes by
    // the count, so right after Clear it keeps the array too; one item has to be added before it
    // drops it.
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_NE(list.Buffer(), nullptr) << "Clear keeps the array";
    EXPECT_EQ(list.Buffer()[0], 1) << "Clear keeps the contents";

    list.Dispose();
    EXPECT_NE(list.Buffer(), nullptr) << "Dispose on an empty list does nothing";

    list.Add(7);
    list.Dispose();
    EXPECT_EQ(list.Buffer(), nullptr) << "Dispose on a non-empty list drops the array";
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Capacity(), 0);
}

TEST(TBetterListTest, TrimShrinksToSizeOnlyWhenPartlyUsed) {
    // The argument is a capacity, not a count: the list has 10 slots and no items, so Trim leaves
    // it alone. With three items in the 10 slots it cuts the array to 3.
    TBetterList<int> list(10);
    list.Trim();
    EXPECT_EQ(list.Capacity(), 10) << "an empty list is not trimmed";
    list.AddRange({1, 2, 3});
    list.Trim();
    EXPECT_EQ(list.Capacity(), 3);
    EXPECT_EQ(Items(list), (std::vector<int>{1, 2, 3}));
}

TEST(TBetterListTest, ToArrayCopiesTheItems) {
    TBetterList<int> list{1, 2, 3, 4};
    EXPECT_EQ(list.ToArray(), (std::vector<int>{1, 2, 3, 4})) << "a full list also gives all its items";
    TBetterList<int> empty;
    EXPECT_TRUE(empty.ToArray().empty());
}

TEST(TBetterListTest, RangeOperations) {
    TBetterList<int> list{0, 1, 2, 3, 4, 5};
    // The arguments are a start index and a count, here and in the calls below, not a start and an
    // end: (2, 3) takes slots 2, 3 and 4.
    EXPECT_EQ(Items(list.GetRange(2, 3)), (std::vector<int>{2, 3, 4}));
    list.RemoveRange(1, 2);
    EXPECT_EQ(Items(list), (std::vector<int>{0, 3, 4, 5}));
    list.InsertRange(1, {7, 8});
    EXPECT_EQ(Items(list), (std::vector<int>{0, 7, 8, 3, 4, 5}));
    // Only slots 1 to 3 are turned round, so 7, 8, 3 becomes 3, 8, 7 while 0, 4 and 5 stay in
    // place.
    list.Reverse(1, 3);
    EXPECT_EQ(Items(list), (std::vector<int>{0, 3, 8, 7, 4, 5}));
    list.Reverse();
    EXPECT_EQ(Items(list), (std::vector<int>{5, 4, 7, 8, 3, 0}));
}

TEST(TBetterListTest, InsertRangeOfItselfIsSafe) {
    TBetterList<int> list{1, 2, 3, 4};
    // The source is the list itself, and opening the gap at index 2 splits it in two. The items
    // must still arrive as they were before the call: 1, 2, then the whole 1, 2, 3, 4, then 3, 4.
    list.InsertRange(2, &list);
    EXPECT_EQ(Items(list), (std::vector<int>{1, 2, 1, 2, 3, 4, 3, 4}));
    // The span points into the list's own array. By the growth rule of the next test the 8 items
    // fill 8 slots, so this call has to grow and must still read the two source items from the old
    // array.
    list.AddRange(std::span<const int>(list.Buffer(), 2));
    EXPECT_EQ(Items(list), (std::vector<int>{1, 2, 1, 2, 3, 4, 3, 4, 1, 2}));
}

// A range add reserves once, taking the larger of the needed size and twice the capacity. From 4
// slots, 12 items need 12, which beats 8; from 12 slots, 13 items get 24.
TEST(TBetterListTest, RangeInsertionReservesByGrowthRule) {
    TBetterList<int> list;
    list.AddRange({1, 2});
    EXPECT_EQ(list.Capacity(), 4) << "no array: max(2, 4)";
    list.AddRange({3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    EXPECT_EQ(list.Capacity(), 12) << "max(12 needed, 8 doubled)";
    list.AddRange({13});
    EXPECT_EQ(list.Capacity(), 24);
}

TEST(TBetterListTest, FindFamily) {
    TBetterList<int> list{5, 8, 3, 8, 1};
    auto isEight = [](const int& v) { return v == 8; };
    auto isBig = [](const int& v) { return v > 4; };
    EXPECT_EQ(list.Find(isBig), 5);
    EXPECT_EQ(list.FindLast(isBig), 8);
    EXPECT_EQ(list.Find([](const int& v) { return v > 100; }), 0) << "nothing found gives the default";
    EXPECT_EQ(list.FindIndex(isEight), 1);
    EXPECT_EQ(list.FindIndex(2, isEight), 3);
    // Start 2 and count 1 look at slot 2 alone, which holds 3, so the 8 in slot 3 is not seen.
    EXPECT_EQ(list.FindIndex(2, 1, isEight), -1);
    EXPECT_EQ(list.FindLastIndex(isEight), 3);
    // The search runs downwards from the start index: slots 2, 1, 0 are tried and the 8 in slot 1
    // is met first. With start 4 and count 1, as below, only slot 4 is tried.
    EXPECT_EQ(list.FindLastIndex(2, isEight), 1);
    EXPECT_EQ(list.FindLastIndex(4, 1, isEight), -1);
    EXPECT_TRUE(list.Exists(isEight));
    EXPECT_FALSE(list.Exists([](const int& v) { return v < 0; }));
    EXPECT_EQ(Items(list.FindAll(isBig)), (std::vector<int>{5, 8, 8}));
    EXPECT_TRUE(list.Contains(3));
    EXPECT_EQ(list.IndexOf(1), 4);
    // Only the first equal item goes; the second 8 is still there in the next check.
    EXPECT_TRUE(list.Remove(8));
    EXPECT_EQ(Items(list), (std::vector<int>{5, 3, 8, 1}));
    EXPECT_FALSE(list.Remove(42));
}

TEST(TBetterListTest, FindLastIndexOnEmptyList) {
    TBetterList<int> list;
    // Without a start index an empty list simply gives -1. Passing start 0 for an empty list
    // raises instead, as a row of the misuse table shows.
    EXPECT_EQ(list.FindLastIndex([](const int&) { return true; }), -1);
    EXPECT_EQ(list.FindIndex([](const int&) { return true; }), -1);
}

TEST(TBetterListTest, RemoveAllCompactsAndResetsTail) {
    TBetterList<std::string> list{"a", "bb", "c", "dd", "e"};
    // The result is the number of removed items. The ones kept move to the front in their old
    // order, and the two slots left over at the end are reset.
    EXPECT_EQ(list.RemoveAll([](const std::string& s) { return s.size() == 2; }), 2);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list[0], "a");
    EXPECT_EQ(list[1], "c");
    EXPECT_EQ(list[2], "e");
    EXPECT_EQ(list.Buffer()[3], "");
    EXPECT_EQ(list.Buffer()[4], "");
}

TEST(TBetterListTest, SortByComparisonDefaultAndComparer) {
    TBetterList<int> list{3, 1, 2, 5, 4};
    // A comparison gives a negative number when its first argument goes first, so b - a puts
    // larger values in front.
    list.Sort([](const int& a, const int& b) { return b - a; });
    EXPECT_EQ(Items(list), (std::vector<int>{5, 4, 3, 2, 1}));
    list.Sort();
    EXPECT_EQ(Items(list), (std::vector<int>{1, 2, 3, 4, 5}));
    FunctorComparer<int> descending([](const int& a, const int& b) { return b - a; });
    // Sorts three slots from index 1 on: 2, 3, 4 becomes 4, 3, 2, while the 1 and the 5 at the
    // ends stay.
    list.Sort(1, 3, &descending);
    EXPECT_EQ(Items(list), (std::vector<int>{1, 4, 3, 2, 5}));
    // A null comparer stands for the default order and is no error, unlike an empty Comparison,
    // which raises.
    list.Sort(nullptr);
    EXPECT_EQ(Items(list), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(TBetterListTest, SortIsStable) {
    // The second number of each pair is its starting position and takes no part in the comparison,
    // so it reveals whether pairs with equal first numbers changed places.
    TBetterList<std::pair<int, int>> list{{1, 0}, {0, 1}, {1, 2}, {0, 3}};
    list.Sort([](const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.first - b.first; });
    std::vector<int> order;
    for (const auto& p : list)
        order.push_back(p.second);
    EXPECT_EQ(order, (std::vector<int>{1, 3, 0, 2})) << "equal keys keep their order";
}

TEST(TBetterListTest, SortWithoutOrderingRaises) {
    TBetterList<Unordered> list;
    list.Add(Unordered{2});
    list.Add(Unordered{1});
    // Sort() compiles for a type that has no ordering and fails only when it runs. The same list
    // sorts once a comparison is given.
    EXPECT_THROW(list.Sort(), InvalidOperationException);
    list.Sort([](const Unordered& a, const Unordered& b) { return a.v - b.v; });
    EXPECT_EQ(list[0].v, 1);
}

TEST(TBetterListTest, EnumeratorWalksAndGuardsCurrent) {
    TBetterList<int> list{10, 20};
    auto e = list.GetEnumerator();
    EXPECT_THROW(e.Current(), InvalidOperationException) << "before the first step";
    std::vector<int> seen;
    while (e.MoveNext())
        seen.push_back(e.Current());
    EXPECT_EQ(seen, (std::vector<int>{10, 20}));
    // A try block is used in place of EXPECT_THROW because the text is checked along with the
    // type.
    try {
        e.Current();
        ADD_FAILURE() << "Current after the last step must raise";
    } catch (const InvalidOperationException& ex) {
        EXPECT_STREQ(ex.what(), "InvalidOperation_EnumOpCantHappen");
    }
    // Reset goes back to before the first item, so MoveNext has to be called again before Current
    // can be read.
    e.Reset();
    EXPECT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current(), 10);
}

TEST(TBetterListTest, CopyAndMove) {
    TBetterList<int> list{1, 2, 3};
    list.addPlace = 7;
    TBetterList<int> copy(list);
    copy.Add(4);
    EXPECT_EQ(Items(list), (std::vector<int>{1, 2, 3})) << "a copy is independent";
    EXPECT_EQ(copy.addPlace, 7);
    TBetterList<int> moved(std::move(copy));
    EXPECT_EQ(Items(moved), (std::vector<int>{1, 2, 3, 4}));
    // The source is read after the move on purpose: the list promises to be empty then.
    EXPECT_EQ(copy.Count(), 0);
}

// Every misuse and the exact text it raises.
TEST(TBetterListTest, MisuseRaisesFixedTexts) {
    using Action = std::function<void(TBetterList<int>&)>;
    // Accepts every item, so an error in the rows using it can come only from the index and count
    // checks.
    const Predicate<int> any = [](const int&) { return true; };
    struct Case {
        const char* name;
        Action action;
        const char* text;
    };
    // The rows receive a list of three items. Index 3 is therefore already too high for reading
    // and RemoveAt, while Insert raises only from 4, since 3 would append. For FindLastIndex the
    // count runs downwards: from start 1 only two slots are left, so a count of 3 is too many.
    const Case cases[] = {
        {"negative capacity", [](TBetterList<int>&) { TBetterList<int> l(-1); },
         "ArgumentOutOfRange_NeedNonNegNum"},
        {"index past end", [](TBetterList<int>& l) { (void)l[3]; }, "ArgumentOutOfRange_Index"},
        {"negative index", [](TBetterList<int>& l) { (void)l[-1]; }, "ArgumentOutOfRange_Index"},
        {"RemoveAt past end", [](TBetterList<int>& l) { l.RemoveAt(3); }, "ArgumentOutOfRange_Index"},
        {"Insert past end", [](TBetterList<int>& l) { l.Insert(4, 1); }, "ArgumentOutOfRange_Index"},
        {"Peek on empty",
         [](TBetterList<int>&) {
             // The list passed in has items, so this row needs an empty one of its own.
             TBetterList<int> e;
             e.Peek();
         },
         "ArgumentOutOfRange_Index"},
        {"InsertRange past end", [](TBetterList<int>& l) { l.InsertRange(4, {1}); },
         "ArgumentOutOfRange_Index"},
        {"FindIndex start past end", [any](TBetterList<int>& l) { l.FindIndex(4, 0, any); },
         "ArgumentOutOfRange_Index"},
        {"FindIndex bad count", [any](TBetterList<int>& l) { l.FindIndex(1, 3, any); },
         "ArgumentOutOfRange_Count"},
        {"FindIndex negative count", [any](TBetterList<int>& l) { l.FindIndex(0, -1, any); },
         "ArgumentOutOfRange_Count"},
        {"FindLastIndex start past end", [any](TBetterList<int>& l) { l.FindLastIndex(3, 1, any); },
         "ArgumentOutOfRange_Index"},
        {"FindLastIndex bad count", [any](TBetterList<int>& l) { l.FindLastIndex(1, 3, any); },
         "ArgumentOutOfRange_Count"},
        {"FindLastIndex on empty",
         [any](TBetterList<int>&) {
             TBetterList<int> e;
             e.FindLastIndex(0, 0, any);
         },
         "ArgumentOutOfRange_Index"},
        {"GetRange negative", [](TBetterList<int>& l) { l.GetRange(-1, 1); },
         "ArgumentOutOfRange_NeedNonNegNum"},
        {"GetRange overrun", [](TBetterList<int>& l) { l.GetRange(2, 2); }, "Argument_InvalidOffLen"},
        {"RemoveRange negative count", [](TBetterList<int>& l) { l.RemoveRange(0, -1); },
         "ArgumentOutOfRange_NeedNonNegNum"},
        {"RemoveRange overrun", [](TBetterList<int>& l) { l.RemoveRange(1, 3); }, "Argument_InvalidOffLen"},
        {"Reverse overrun", [](TBetterList<int>& l) { l.Reverse(0, 4); }, "Argument_InvalidOffLen"},
        {"Sort overrun", [](TBetterList<int>& l) { l.Sort(2, 2, nullptr); }, "Argument_InvalidOffLen"},
        {"Sort negative index", [](TBetterList<int>& l) { l.Sort(-1, 1, nullptr); },
         "ArgumentOutOfRange_NeedNonNegNum"},
        {"Find without match", [](TBetterList<int>& l) { l.Find(nullptr); }, "match"},
        {"FindAll without match", [](TBetterList<int>& l) { l.FindAll(nullptr); }, "match"},
        {"FindIndex without match", [](TBetterList<int>& l) { l.FindIndex(nullptr); }, "match"},
        {"FindLastIndex without match", [](TBetterList<int>& l) { l.FindLastIndex(nullptr); }, "match"},
        {"RemoveAll without match", [](TBetterList<int>& l) { l.RemoveAll(nullptr); }, "match"},
        {"Exists without match", [](TBetterList<int>& l) { l.Exists(nullptr); }, "match"},
        {"AddRange of nothing",
         [](TBetterList<int>& l) { l.AddRange(static_cast<const TBetterList<int>*>(nullptr)); },
         "collection"},
        {"Sort without comparison", [](TBetterList<int>& l) { l.Sort(Comparison<int>{}); }, "comparison"},
    };
    for (const Case& c : cases) {
        // Each row gets a new list, so what one action changes cannot affect the next row.
        TBetterList<int> list{1, 2, 3};
        try {
            c.action(list);
            ADD_FAILURE() << c.name << ": expected an error \"" << c.text << "\"";
        } catch (const std::exception& e) {
            // All error types are caught here through their common base and only the text is
            // compared; some of the types are checked in the next test.
            EXPECT_STREQ(e.what(), c.text) << c.name;
        }
    }
}

TEST(TBetterListTest, MisuseRaisesStandardCategories) {
    TBetterList<int> list{1};
    // A bad index can be caught as out_of_range, whereas a range that runs past the end or a
    // missing predicate is an invalid_argument.
    EXPECT_THROW(list[5], std::out_of_range);
    EXPECT_THROW(list.RemoveRange(0, 2), std::invalid_argument);
    EXPECT_THROW(list.Find(nullptr), std::invalid_argument);
}
