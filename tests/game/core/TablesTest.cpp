/*
 * Builds small lookup tables from literal rows and checks what each returns for a key that has a
 * row and for one that has none. The answer to a miss is part of each table's contract and differs
 * between them: a first definition, a last record, -1, a placeholder record, opaque white or a
 * null pointer. Callers depend on these answers, so changing a fallback changes behaviour outside
 * the table. Each test constructs its own tables and shares no state, so the tests can run in any
 * order. The last test pins vector constants in the same way.
 */
#include "game/core/ColorData.h"
#include "game/core/CurrencyImage.h"
#include "game/core/ItemDiamondPrices.h"
#include "game/core/ItemNodeGroupData.h"
#include "game/board/ItemNodeImage.h"
#include "game/core/ItemShopDetail.h"
#include "game/core/LevelData.h"
#include "game/core/Unit.h"
#include "game/core/Vector.h"

#include <gtest/gtest.h>

namespace {

// Sets just the two fields the lookups are checked by; the rest of the record keeps its default
// state.
ItemNodeData Item(std::int32_t level, const char* name) {
    ItemNodeData item;
    item.Level = level;
    item.Name = name;
    return item;
}

TEST(ItemNodeGroupDataTest, LookupsFallBackToTheFirstDefinition) {
    const ItemNodeGroupData items({Item(1, "one"), Item(2, "two"), Item(3, "three")});
    ASSERT_NE(items.GetDataItemWithLevel(2), nullptr) << "level 2 is in the table";
    EXPECT_EQ(items.GetDataItemWithLevel(2)->Name, "two") << "the definition of level 2";
    // Compares addresses, not contents: the fallback must point at the element stored in the
    // table, and a pointer to an equal copy would fail.
    EXPECT_EQ(items.GetDataItemWithLevel(99), &items._ItemNodeDatas.front())
        << "a level beyond the table gives the first definition";
    EXPECT_EQ(items.GetDataWithIndex(2)->Name, "three") << "index 2 is the third element";
    // Unlike the level lookup, the index lookup has no fallback. Three elements occupy indexes 0
    // to 2, so 3 is the first index that gives null.
    EXPECT_EQ(items.GetDataWithIndex(3), nullptr) << "no element at the length";
    EXPECT_EQ(items.GetMaxLevel(), 3) << "largest level";
    EXPECT_EQ(items.GetSize(), 3u) << "length";

    const ItemNodeGroupData empty;
    EXPECT_EQ(empty.GetDataItemWithLevel(1), nullptr) << "nothing to fall back to";
    EXPECT_EQ(empty.GetMaxLevel(), 0) << "max level of an empty table";
}

TEST(ItemNodeGroupDataTest, FirstMatchWins) {
    // Both records carry level 5, so only the scan order can decide between them.
    const ItemNodeGroupData items({Item(5, "first"), Item(5, "second")});
    EXPECT_EQ(items.GetDataItemWithLevel(5)->Name, "first") << "lookups scan in order";
}

TEST(LevelDataTest, LookupsFallBackToMinusOneOrTheLastRecord) {
    // Each row holds level, experience, board cells and line capacity, in that order. The capacity
    // 3 appears in both of the last two rows, while the first row has 2.
    const LevelData levels({{1, 10, 4, 2}, {2, 20, 6, 3}, {3, 40, 8, 3}});
    EXPECT_EQ(levels.GetMaxLevel(), 3) << "largest level";
    EXPECT_EQ(levels.GetExpWithLevel(2), 20) << "experience of level 2";
    EXPECT_EQ(levels.GetExpWithLevel(4), -1) << "experience of an absent level";
    EXPECT_EQ(levels.GetMaxItemWithLevel(1), 4) << "board cells at level 1";
    EXPECT_EQ(levels.GetMaxItemWithLevel(50), 8) << "a level beyond the table keeps the last board";
    EXPECT_EQ(levels.GetMaxItemInPlayWithLevel(2), 3) << "line capacity at level 2";
    // Level 0 lies below the table, yet it takes the last record too: the answer is 3, not the 2
    // of the nearest row.
    EXPECT_EQ(levels.GetMaxItemInPlayWithLevel(0), 3) << "an absent level gives the last record's capacity";
    EXPECT_EQ(levels.GetSize(), 3u) << "length";

    const LevelData empty;
    EXPECT_EQ(empty.GetMaxLevel(), 0) << "max level of an empty table";
    EXPECT_EQ(empty.GetMaxItemWithLevel(1), 0) << "no last record to fall back to";
}

TEST(ItemShopDetailTest, AbsentLevelsShowQuestionMarksAndEmptyBars) {
    // The two numbers are the speed and the earning bar, in that order; they differ so that
    // swapped getters would show.
    const ItemShopDetail details({{1, "Pedal Car", 0.25f, 0.5f}});
    EXPECT_EQ(details.GetName(1), "Pedal Car") << "name of level 1";
    EXPECT_FLOAT_EQ(details.GetSpeed(1), 0.25f) << "speed bar of level 1";
    EXPECT_FLOAT_EQ(details.GetEarning(1), 0.5f) << "earning bar of level 1";
    const ItemShopDetail::ItemShopProperty& unknown = details.GetItem(2);
    EXPECT_EQ(unknown.Level, -1) << "the absent record has level -1";
    EXPECT_EQ(unknown.Name, "????") << "and the name ????";
    EXPECT_EQ(details.GetName(2), "????") << "name of an absent level";
    EXPECT_EQ(details.GetSpeed(2), 0.0f) << "empty speed bar";
    EXPECT_EQ(details.GetEarning(2), 0.0f) << "empty earning bar";
}

TEST(ItemDiamondPricesTest, AbsentLevelCostsMinusOne) {
    const ItemDiamondPrices prices({{4, 20}, {5, 24}});
    EXPECT_EQ(prices.GetPrice(5), 24) << "price of level 5";
    EXPECT_EQ(prices.GetPrice(6), -1) << "price of an absent level";
}

TEST(ColorDataTest, AbsentLevelIsWhite) {
    const ColorData colors({{1, Engine::Color(1.0f, 0.0f, 0.0f, 1.0f)}});
    // Green alone tells the row from the fallback: it is 0 in the red row and 1 in white.
    EXPECT_EQ(colors.GetColor(1).g, 0.0f) << "level 1 is red";
    const Engine::Color white = colors.GetColor(2);
    EXPECT_TRUE(white.r == 1.0f && white.g == 1.0f && white.b == 1.0f && white.a == 1.0f)
        << "an absent level is opaque white";
}

TEST(UnitTest, SuffixByPositionWithTheLastOneBeyondTheEnd) {
    // The Ids 7 and 9 are unlike the positions 0 and 1, so a lookup by Id could not pass the
    // checks below.
    const Unit units({{7, "K"}, {9, "M"}});
    EXPECT_EQ(units.GetExtensionWithIndex(0), "K") << "position 0, whatever its Id";
    EXPECT_EQ(units.GetExtensionWithIndex(1), "M") << "position 1";
    EXPECT_EQ(units.GetExtensionWithIndex(2), "M") << "past the end: the last suffix";
    EXPECT_EQ(units.GetExtensionWithIndex(-1), "K") << "below 0: the first suffix";
    EXPECT_EQ(Unit().GetExtensionWithIndex(0), "") << "an empty table has no suffix";
}

TEST(PictureTablesTest, AbsentEntriesHaveNoPicture) {
    const ItemNodeImage images({{1, "car_01"}});
    // An assertion that stops the test on null, because the next line dereferences the pointer.
    ASSERT_NE(images.GetSpriteWithLevel(1), nullptr) << "level 1 has a picture";
    EXPECT_EQ(*images.GetSpriteWithLevel(1), "car_01") << "its name";
    EXPECT_EQ(images.GetSpriteWithLevel(2), nullptr) << "level 2 has none";

    const CurrencyImage icons({{CurrencyEnums::CurrencyId::Cash, "icon_cash"}});
    ASSERT_NE(icons.GetIconCurrency(CurrencyEnums::CurrencyId::Cash), nullptr) << "cash has an icon";
    EXPECT_EQ(icons.GetIconCurrency(CurrencyEnums::CurrencyId::Lock), nullptr) << "lock has none";
}

TEST(VectorTest, NullIsFarAway) {
    EXPECT_EQ(Vector::Vector3Null, Engine::Vector3(10000, 10000, 10000)) << "the no-position vector";
    EXPECT_EQ(Vector::Vector3One, Engine::Vector3(1, 1, 1)) << "one";
    EXPECT_EQ(Vector::Vector3Zero, Engine::Vector3(0, 0, 0)) << "zero";
}

} // namespace
