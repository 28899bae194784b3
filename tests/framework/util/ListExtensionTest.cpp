/*
 * Exercises the list and array helpers, mostly on lists held by shared pointer, where an absent
 * list and an empty one are different inputs that the emptiness, membership and random helpers
 * treat alike. Copying helpers are checked for both equal contents and separate identity. The
 * random helpers are first given inputs with a fixed answer, then sampled many times after seeding
 * the engine's shared generator, so that the statistical checks do not vary from run to run. A
 * final check covers the platform query.
 */
#include "framework/util/ArrayExtension.h"
#include "framework/util/DeviceUtil.h"
#include "framework/util/ListExtension.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Kestrel::Framework::Utility;

namespace {

// Moves the items into a newly allocated shared vector, so lists from two calls never compare
// equal as pointers. T cannot be deduced from a braced list, which is why callers spell it out.
template <class T> ListExtension::List<T> MakeList(std::vector<T> items) {
    return std::make_shared<std::vector<T>>(std::move(items));
}

} // namespace

TEST(ListExtensionTest, EmptinessTests) {
    struct Case {
        const char* name;
        ListExtension::List<int> list;
        bool nullOrEmpty;
    };
    const Case cases[] = {
        {"absent", nullptr, true},
        {"empty", MakeList<int>({}), true},
        {"one item", MakeList<int>({0}), false},
    };
    // One table serves both helper families: the array versions take a plain pointer, and get() on
    // an absent list gives nullptr, so the null case reaches them too.
    for (const Case& c : cases) {
        EXPECT_EQ(ListExtension::IsNullOrEmpty(c.list), c.nullOrEmpty) << c.name;
        EXPECT_EQ(ListExtension::IsNotNullAndEmpty(c.list), !c.nullOrEmpty) << c.name;
        EXPECT_EQ(ArrayExtension::IsNullOrEmpty(c.list.get()), c.nullOrEmpty) << c.name << " (array)";
        EXPECT_EQ(ArrayExtension::IsNotNullAndEmpty(c.list.get()), !c.nullOrEmpty) << c.name << " (array)";
    }
}

TEST(ListExtensionTest, Has) {
    auto list = MakeList<int>({1, 2, 3});
    EXPECT_TRUE(ListExtension::Has(list, 2));
    EXPECT_FALSE(ListExtension::Has(list, 4));
    EXPECT_FALSE(ListExtension::Has(ListExtension::List<int>{}, 1)) << "absent list";
    EXPECT_FALSE(ListExtension::Has(MakeList<int>({}), 1)) << "empty list";

    int a = 0, b = 0;
    // Pointers are matched by address. Both a and b hold 0, so finding &b would mean that the
    // pointed-to values were compared. The list really contains a nullptr, yet looking for one
    // must still answer false.
    auto pointers = MakeList<int*>({&a, nullptr});
    EXPECT_TRUE(ListExtension::Has(pointers, &a));
    EXPECT_FALSE(ListExtension::Has(pointers, &b));
    EXPECT_FALSE(ListExtension::Has(pointers, static_cast<int*>(nullptr))) << "an absent item is never 'had'";
}

TEST(ListExtensionTest, CloneAndConvertMakeIndependentCopies) {
    EXPECT_EQ(ListExtension::Clone(ListExtension::List<int>{}), nullptr);
    auto list = MakeList<std::string>({"a", "b"});
    auto copy = ListExtension::Clone(list);
    ASSERT_NE(copy, nullptr);
    // This compares the pointers, not the contents; the next line compares the contents. Appending
    // to the copy afterwards shows that the two share no storage.
    EXPECT_NE(copy, list) << "a new list";
    EXPECT_EQ(*copy, *list);
    copy->push_back("c");
    EXPECT_EQ(list->size(), 2u);

    std::vector<int> array{3, 1, 2};
    // The two helpers report a missing array differently: CloneArray gives an empty optional,
    // while ConvertToList gives an absent list.
    EXPECT_FALSE(ArrayExtension::CloneArray<int>(nullptr).has_value());
    EXPECT_EQ(ArrayExtension::CloneArray(&array).value(), array);
    EXPECT_EQ(ArrayExtension::ConvertToList<int>(nullptr), nullptr);
    auto converted = ArrayExtension::ConvertToList(&array);
    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(*converted, array) << "same items, same order";
}

TEST(ListExtensionTest, RandomListsDegenerateCases) {
    auto list = MakeList<int>({1, 2, 3});
    struct Case {
        const char* name;
        ListExtension::List<int> list;
        int n;
    };
    // With nothing to draw from, or nothing asked for, the result is an absent list and not an
    // empty one, so callers must check for null before using it.
    const Case absent[] = {
        {"absent list", nullptr, 2},
        {"empty list", MakeList<int>({}), 2},
        {"n zero", list, 0},
        {"n negative", list, -1},
    };
    for (const Case& c : absent) {
        EXPECT_EQ(ListExtension::GetRandomList(c.list, c.n), nullptr) << c.name;
        EXPECT_EQ(ListExtension::GetNewRandomList(c.list, c.n), nullptr) << c.name;
    }
    // 3 equals the item count and 10 exceeds it; both give all three items, never padded up to n.
    // The two helpers differ in ownership: changing the result of GetNewRandomList here would
    // change the caller's own list.
    for (int n : {3, 10}) {
        auto whole = ListExtension::GetRandomList(list, n);
        ASSERT_NE(whole, nullptr);
        EXPECT_NE(whole, list) << "GetRandomList gives a copy for n >= count";
        EXPECT_EQ(*whole, *list);
        EXPECT_EQ(ListExtension::GetNewRandomList(list, n), list) << "GetNewRandomList gives the list itself";
    }
}

TEST(ListExtensionTest, GetRandomListDrawsDistinctItemsUniformly) {
    Engine::Random::Seed(1234);
    auto list = MakeList<int>({0, 1, 2, 3, 4});
    std::map<int, int> counts;
    // 20000 rounds of 2 picks make 40000 picks over 5 items, or 8000 each. The standard deviation
    // of one count is the root of 20000 * 0.4 * 0.6, about 69, so the tolerance of 400 is nearly
    // six deviations wide: it admits chance but not a biased draw.
    const int rounds = 20000;
    for (int r = 0; r < rounds; ++r) {
        auto picked = ListExtension::GetRandomList(list, 2);
        ASSERT_EQ(picked->size(), 2u);
        ASSERT_NE((*picked)[0], (*picked)[1]) << "no repetition";
        for (int v : *picked)
            ++counts[v];
    }
    EXPECT_EQ(*list, (std::vector<int>{0, 1, 2, 3, 4})) << "the given list is left unchanged";
    for (int v = 0; v < 5; ++v) // each item expected in 2/5 of the draws: 8000 +- a few %
        EXPECT_NEAR(counts[v], 8000, 400) << "item " << v;
}

TEST(ListExtensionTest, GetNewRandomListDrawsWithRepetition) {
    Engine::Random::Seed(99);
    auto list = MakeList<int>({0, 1, 2, 3});
    bool repeated = false;
    std::set<int> seen;
    // Three independent draws from four items are all different with probability 4*3*2 / 64 =
    // 0.375, so 200 rounds without one repeat are practically impossible. The same holds for an
    // item missing from all 600 draws.
    for (int r = 0; r < 200; ++r) {
        auto picked = ListExtension::GetNewRandomList(list, 3);
        ASSERT_EQ(picked->size(), 3u);
        // The set merges equal items, so a size below 3 means that this round drew something
        // twice.
        std::set<int> distinct(picked->begin(), picked->end());
        repeated = repeated || distinct.size() < 3;
        seen.insert(picked->begin(), picked->end());
    }
    EXPECT_TRUE(repeated) << "independent draws repeat items now and then";
    EXPECT_EQ(seen.size(), 4u) << "every item can be drawn";
}

// The expected answer is picked by the preprocessor, so each build checks only the branch for its
// own platform.
TEST(DeviceUtilTest, IsOnWindowsFollowsTheBuildPlatform) {
#if defined(_WIN32)
    EXPECT_TRUE(DeviceUtil::IsOnWindows());
#else
    EXPECT_FALSE(DeviceUtil::IsOnWindows());
#endif
}
