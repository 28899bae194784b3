/*
 * Checks the board's grid in the loaded game scene: its size for a level, the place of its cells,
 * the lists of free cells, and what loading and placing items do to the cells and the save. Levels
 * and saved items are set up before the scene loads, because the board is built from them. Two
 * parameterised suites run one body over several board sizes and over saved levels the item table
 * does not know. The geometry tests replace the layout's measures with round numbers, so that
 * their expected positions can be worked out by hand.
 */
#include "tests/game/board/BoardSceneFixture.h"

#include "engine/scene/GameObject.h"
#include "game/core/GameActionManager.h"
#include "game/core/RandomReward.h"
#include "game/core/Vector.h"

#include <limits>
#include <ostream>
#include <set>
#include <string>
#include <utility>

namespace {

class GameManagerGridTest : public BoardSceneFixture {};

// ---- sizing ----------------------------------------------------------------------------------

struct SizeCase {
    int maxItem;
    int columns;
    int rows;
    // Equals maxItem, except that the smallest board of 2 x 2 still offers 4 cells for 1 item and
    // the largest of 4 x 4 offers 16 for 40.
    int usable; // cells that may hold an item
};

class BoardSizeTest : public BoardSceneFixture, public ::testing::WithParamInterface<SizeCase> {};

// Compares three views of the same cells that must agree: the index checks, the cell objects shown
// in the scene and the free lists.
TEST_P(BoardSizeTest, LevelTableDecidesColumnsRowsAndUsableCells) {
    const SizeCase c = GetParam();
    UseLevels({{c.maxItem, 2}});
    LoadScene();
    EXPECT_EQ(board->GetColumn(), c.columns) << "columns for " << c.maxItem << " items";
    EXPECT_EQ(board->GetRow(), c.rows) << "rows for " << c.maxItem << " items";
    int usable = 0;
    int shown = 0;
    // Runs over the largest grid the model allows and not just the current one, so that cells
    // outside the board are also seen to be hidden.
    for (int x = 0; x < board->GetBoardModel()._MaxColumn; ++x) {
        for (int y = 0; y < board->GetBoardModel()._MaxRow; ++y) {
            // Two separate limits: the first is the rectangle of columns and rows, the second the
            // number of usable cells inside it. With 7 items, (3, 1) lies in the 4 x 2 rectangle
            // but is still not usable.
            const bool isUsable = !board->IsOutOfGrid(x, y) && !board->IsOutOfMaxBase(x, y);
            usable += isUsable ? 1 : 0;
            shown += board->GetGridNode(x, y)->gameObject()->activeSelf() ? 1 : 0;
            EXPECT_EQ(board->GetGridNode(x, y)->gameObject()->activeSelf(), isUsable)
                << "cell (" << x << ", " << y << ") is shown exactly when usable";
        }
    }
    EXPECT_EQ(usable, c.usable) << "usable cells for " << c.maxItem << " items";
    EXPECT_EQ(shown, c.usable) << "only usable cells are shown";
    EXPECT_EQ(board->GetFreeCount(), c.usable) << "an empty board has every usable cell free";
}

// The sizes sit around the steps: 4 items fill 2 x 2, 8 fill two rows of 4, the ninth opens a
// third row and the thirteenth a fourth.
INSTANTIATE_TEST_SUITE_P(Sizes, BoardSizeTest,
                         ::testing::Values(SizeCase{1, 2, 2, 4}, SizeCase{4, 2, 2, 4}, SizeCase{6, 4, 2, 6},
                                           SizeCase{7, 4, 2, 7}, SizeCase{8, 4, 2, 8}, SizeCase{9, 4, 3, 9},
                                           SizeCase{13, 4, 4, 13}, SizeCase{16, 4, 4, 16},
                                           SizeCase{40, 4, 4, 16}));

// Cells are numbered row by row from 0, so in 4 columns (2, 1) is 4 + 2 = 6 and (3, 1) is 7. Seven
// usable cells are the numbers 0 to 6.
TEST_F(GameManagerGridTest, SevenItemsLeaveTheLastCellOfTheSecondRowUnusable) {
    UseLevels({{7, 2}});
    LoadScene();
    EXPECT_FALSE(board->IsOutOfMaxBase(2, 1)) << "cell 6 (2, 1) is usable";
    EXPECT_TRUE(board->IsOutOfMaxBase(3, 1)) << "cell 7 (3, 1) is beyond the usable count";
    EXPECT_FALSE(IsFree(3, 1)) << "an unusable cell is never free";
}

// Growing from 2 to 4 columns moves every column, so items already standing have to follow their
// cells while keeping their indices.
TEST_F(GameManagerGridTest, LevelUpGrowsTheBoardAndReCentresItsItems) {
    UseLevels({{4, 2}, {7, 3}});
    SaveItems({{0, 0, 1}, {1, 1, 2}});
    LoadScene(2);
    const Engine::Vector3 centre = board->_TransformStartPosition->position();
    // 2 x 2: the four centres lie symmetrically around the grid centre.
    EXPECT_NEAR(Centre(0, 0).x + Centre(1, 0).x, 2.0f * centre.x, 1e-5f) << "columns centred on the grid";
    EXPECT_NEAR(Centre(0, 0).y + Centre(0, 1).y, 2.0f * centre.y, 1e-5f) << "rows centred on the grid";
    // A copy of the position, taken before the level-up moves the item.
    const Engine::Vector3 before = Node(0, 0)->GetPosition();

    // Replaces the fixture's unreachable amount, so the 5 points given next are exactly one
    // level-up.
    Contains::ExpNeedReach = 5;
    // No frame is stepped after this call, so the new size, the moved items and the free lists
    // must all be in place when it returns.
    GameActionManager::Instance->SetExp(5);
    EXPECT_EQ(PlayerData::Level, 2) << "the experience makes one level-up";
    EXPECT_EQ(board->GetColumn(), 4) << "the board widens to 4 columns";
    EXPECT_EQ(board->GetRow(), 2) << "and keeps 2 rows";
    EXPECT_EQ(board->GetMaxBaseActive(), 3) << "the line capacity follows the level";
    const Engine::Vector3 after = Node(0, 0)->GetPosition();
    EXPECT_NEAR(after.x, Centre(0, 0).x, 1e-5f) << "the item stands on its re-centred cell";
    // Column 0 goes from half a column step left of the centre to one and a half, so it moves by
    // one whole step of width plus gap.
    EXPECT_LT(after.x, before.x - 1.0f) << "the left column moved left as the board grew";
    EXPECT_NEAR(Centre(0, 0).x + Centre(3, 0).x, 2.0f * centre.x, 1e-5f) << "4 columns centred on the grid";
    EXPECT_TRUE(board->GetGridNode(3, 0)->gameObject()->activeSelf()) << "a newly usable cell is shown";
    EXPECT_FALSE(board->GetGridNode(3, 1)->gameObject()->activeSelf()) << "cell 7 stays hidden";
    EXPECT_TRUE(IsFree(2, 0) && IsFree(3, 0) && IsFree(2, 1)) << "the new cells are free";
    EXPECT_FALSE(IsFree(0, 0) || IsFree(1, 1)) << "cells with items are not";
    // The second level's 7 cells less the two saved items: the free lists gain the new cells
    // without offering the taken ones again.
    EXPECT_EQ(board->GetFreeCount(), 5) << "7 usable cells, 2 taken";
}

// ---- geometry --------------------------------------------------------------------------------

// Board of 4 columns with W = 1, D = 0.2 around x = 0 (and H = 1 around y = 0).
class GeometryTest : public BoardSceneFixture {
protected:
    void SetUp() override {
        BoardSceneFixture::SetUp();
        UseLevels({{16, 2}});
        // Loads without running a frame, so Start has not run yet and the measures set below are
        // in place when Step runs it.
        LoadScene(0);
        board->GetBoardModel()._WidthOffset = 1.0f;
        board->GetBoardModel()._HeightOffset = 1.0f;
        board->GetBoardModel()._DistanceOffset = 0.2f;
        // With the grid centre at the origin, cell centres are plain multiples of W + D = 1.2:
        // -1.8, -0.6, 0.6 and 1.8.
        board->_TransformStartPosition->SetPosition({0.0f, 0.0f, 0.0f});
        Step();
    }
};

// Column 1 has its centre at -0.6 and so reaches from -0.6 - 0.5 = -1.1 to -0.6 + 0.5 + 0.2 = 0.1.
// The gap belongs to the column on its left, and the left edge counts as inside: 0.09 is column 1,
// 0.1 is column 2. Positions beside the board are not clamped but give -1 or 4.
TEST_F(GeometryTest, ColumnHitAreaSpansHalfAWidthLeftAndHalfAWidthPlusTheGapRight) {
    const struct {
        float x;
        int column;
    } cases[] = {{-2.5f, -1}, {-2.2f, 0}, {-1.9f, 0}, {-1.15f, 0}, {-1.1f, 1}, {-0.6f, 1},
                 {0.0f, 1},   {0.09f, 1}, {0.1f, 2},  {1.35f, 3},  {2.45f, 3}, {2.6f, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(board->GetIndexXWithPositionX(c.x), c.column) << "column under x = " << c.x;
}

// Row 1 has its centre at 0.6 and reaches from 0.4 to 1.6, so the area is not symmetric: an offset
// of 0.99 is still row 1, 1.01 is row 0, and -0.21 is already row 2.
TEST_F(GeometryTest, RowHitAreaSpansTheGapBelowAndAFullHeightAbove) {
    const float centreY = Centre(0, 1).y; // row 1 of 4
    EXPECT_NEAR(centreY, 0.6f, 1e-5f) << "row 1 centre lies (H + D) / 2 above the grid centre";
    const struct {
        float dy;
        int row;
    } cases[] = {{0.0f, 1}, {0.99f, 1}, {1.01f, 0}, {-0.19f, 1}, {-0.21f, 2}, {-0.5f, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(board->GetIndexYWithPositionY(centreY + c.dy), c.row) << "row under centre + " << c.dy;
    // The top row ends one height above its centre, at 2.8; this point is at 3.3.
    EXPECT_EQ(board->GetIndexYWithPositionY(Centre(0, 0).y + 1.5f), -1) << "above the top row";
}

// A column's x is (column - 1.5) * 1.2, so column 0 gives -1.8. Rows count downwards, so the sign
// turns: row 0 is at +1.8 and row 3 at -1.8.
TEST_F(GeometryTest, CellCentresFollowTheFormula) {
    EXPECT_NEAR(Centre(0, 0).x, -1.8f, 1e-5f) << "column 0 of 4 at -1.5 (W + D)";
    EXPECT_NEAR(Centre(3, 0).x, 1.8f, 1e-5f) << "column 3 of 4 at +1.5 (W + D)";
    EXPECT_NEAR(Centre(0, 0).y, 1.8f, 1e-5f) << "row 0 is the top row";
    EXPECT_NEAR(Centre(0, 3).y, -1.8f, 1e-5f) << "row 3 is the bottom row";
    EXPECT_EQ(Centre(2, 2).z, 0.0f) << "cells lie in the plane z = 0";
}

// Sets no levels of its own and so relies on the shipped first level being a 2 x 2 board.
TEST_F(GameManagerGridTest, CellOperationsOutsideTheBoardAreIgnored) {
    LoadScene();
    EXPECT_EQ(board->GetNodeInGrid(-1, 0), nullptr) << "no node left of the board";
    EXPECT_EQ(board->GetNodeInGrid(2, 0), nullptr) << "no node right of a 2 x 2 board";
    // Passes a real node, so that the refusal comes from the cell's position and not from a null
    // argument.
    board->SetNodeInGrid(2, 0, board->GetGridNode(0, 0));
    EXPECT_FALSE(board->IsExistsNodeInGrid(2, 0)) << "a cell outside the board takes no node";
    // -1 is what the store gives for a cell with nothing saved.
    EXPECT_EQ(PlayerData::LoadLevelItemStatic(2, 0), -1) << "and saves nothing";
}

// ---- free cells ------------------------------------------------------------------------------

TEST_F(GameManagerGridTest, FreeCellsAreHandedOutOnceEachThenNone) {
    UseLevels({{16, 2}});
    SaveItems({{1, 1, 1}});
    LoadScene();
    std::set<std::pair<int, int>> seen;
    // Asking for a cell already takes it off the lists, though no item is placed on it. The 16
    // cells less the saved one allow exactly 15 requests.
    for (int i = 0; i < 15; ++i) {
        const Vector2Int cell = board->GetFreeIndexGrid();
        EXPECT_TRUE(seen.insert({cell.x, cell.y}).second)
            << "cell handed out once: " << cell.x << ", " << cell.y;
        EXPECT_FALSE(board->IsExistsNodeInGrid(cell.x, cell.y)) << "a free cell holds no item";
    }
    EXPECT_EQ(seen.count({1, 1}), 0u) << "the occupied cell is never free";
    EXPECT_FALSE(board->IsFreeIndexGrid()) << "the board counts as full";
    EXPECT_EQ(board->GetFreeIndexGrid(), (Vector2Int{-1, -1})) << "a full board hands out (-1, -1)";
    // The lists are empty at this point, so the returned cell is the only possible answer whatever
    // the random draw.
    board->SetFreeIndexGrid(2, 3);
    EXPECT_EQ(board->GetFreeIndexGrid(), (Vector2Int{2, 3})) << "a returned cell is handed out again";
}

// ---- loading and placing ---------------------------------------------------------------------

TEST_F(GameManagerGridTest, SavedItemsReturnOnTheirCellsAndCellsOutsideAreIgnored) {
    UseLevels({{7, 2}});
    // Two items on usable cells and two that must be skipped for different reasons: (3, 1) is in
    // the rectangle but beyond the 7 usable cells, and row 3 is below a board of two rows.
    SaveItems({{0, 0, 3}, {2, 1, 5}, {3, 1, 4}, {0, 3, 2}});
    // Thirty frames are half a second, enough for the 0.25 s appear effect to end before the scale
    // is checked.
    LoadScene(30);
    EXPECT_EQ(LevelAt(0, 0), 3) << "saved level 3 in (0, 0)";
    EXPECT_EQ(LevelAt(2, 1), 5) << "saved level 5 in (2, 1)";
    EXPECT_EQ(Node(3, 1), nullptr) << "the unusable cell (3, 1) stays empty";
    EXPECT_EQ(Node(0, 3), nullptr) << "a row beyond the board stays empty";
    EXPECT_FALSE(IsFree(0, 0) || IsFree(2, 1)) << "loaded cells are not free";
    EXPECT_EQ(board->GetFreeCount(), 5) << "7 usable, 2 loaded";
    auto* item = dynamic_cast<BasePlaneComponent*>(Node(2, 1));
    ASSERT_NE(item, nullptr) << "an item stands in (2, 1)";
    EXPECT_EQ(item->_RendererItem->spriteName(), "car_05") << "the item shows the board picture of its level";
    EXPECT_TRUE(item->_RendererItem->visible()) << "and is shown";
    EXPECT_FALSE(item->IsBusy()) << "a loaded item is not busy";
    EXPECT_NEAR(item->transform()->localScale().x, 1.0f, 1e-4f) << "the appear effect ended at full size";
    EXPECT_EQ(Cell(2, 1)->GetLevelInCell(), 5) << "the cell knows the level standing in it";
    EXPECT_EQ(Cell(2, 1)->GetInstanceIdInCell(), item->GetId()) << "and its identity";
    EXPECT_TRUE(Cell(2, 1)->IsCellActive()) << "a placed item sets the cell's active flag";
}

// A saved level the item table does not know (a damaged save, or one from a build with more
// levels): the cell shows empty and the stored value stays as it is until an item lands there.
struct UnknownLevelCase {
    // Becomes part of the test's name, where GoogleTest takes no minus sign, hence "LevelMinus7".
    const char* name;
    int level;
};

// GoogleTest finds this by argument-dependent lookup and prints the case readably in its messages,
// not as raw bytes.
void PrintTo(const UnknownLevelCase& c, std::ostream* os) {
    *os << c.name << " (" << c.level << ")";
}

std::string UnknownLevelName(const ::testing::TestParamInfo<UnknownLevelCase>& info) {
    return info.param.name;
}

class UnknownItemLevelTest : public BoardSceneFixture,
                             public ::testing::WithParamInterface<UnknownLevelCase> {};

// Takes one cell through two starts and then a placing: the unknown level must survive both starts
// in the store, and only an item landing on the cell may replace it.
TEST_P(UnknownItemLevelTest, CellShowsEmptyAndKeepsItsStoredValueUntilAnItemLandsThere) {
    const int unknown = GetParam().level;
    // Guards the case itself: should the shipped item table come to define this level, the test
    // stops here and does not check a level that is known.
    for (const ItemNodeData& item : tables.Items._ItemNodeDatas)
        ASSERT_NE(item.Level, unknown) << "the case's level has no definition in the item table";
    tables.TouchBoxes = RandomReward({{1, {{3, 100}}}, {2, {{3, 100}}}});
    UseLevels({{4, 2}}); // a 2 x 2 board
    SaveItems({{0, 0, 2}, {1, 0, unknown}, {0, 1, 5}, {1, 1, 5}});
    // The key holds the column and then the row, here cell (1, 0).
    const std::string key = "ItemStatic-1-0";
    const std::string value = std::to_string(unknown);
    // Made before loading to catch the warnings of the first start, and kept across Restart, so
    // the counts below add up over both starts.
    WarningLog log;
    LoadScene(30);

    EXPECT_EQ(Node(1, 0), nullptr) << "no item stands on the cell of an unknown level";
    EXPECT_EQ(Cell(1, 0)->GetLevelInCell(), -1) << "the cell shows empty";
    EXPECT_EQ(LevelAt(0, 0), 2) << "the known cells load as saved";
    EXPECT_EQ(PlayerData::LoadLevelItemStatic(1, 0), unknown) << "the stored value is untouched";
    EXPECT_EQ(log.Count({key, value}), 1) << "one warning names " << key << " and " << value;
    EXPECT_TRUE(IsFree(1, 0)) << "the cell counts as empty for new items";
    EXPECT_EQ(board->GetFreeCount(), 1) << "and is the only free one";

    // Restart closes and reopens the store, so the value read next has really been kept there.
    Restart(30);
    EXPECT_EQ(Node(1, 0), nullptr) << "after a restart the cell is still empty";
    EXPECT_EQ(PlayerData::LoadLevelItemStatic(1, 0), unknown) << "and its stored value still untouched";
    EXPECT_EQ(log.Count({key, value}), 2) << "it is logged again at the next start";

    // (1, 0) is the only free cell, so the random draw has to choose it and the box's level 3
    // replaces the unknown one.
    board->SetRandomTouchBoxReward();
    ASSERT_NE(Node(1, 0), nullptr) << "a box lands on the only free cell";
    EXPECT_EQ(PlayerData::LoadLevelItemStatic(1, 0), 3) << "the cell now saves what stands on it";
    EXPECT_EQ(log.Count({key, value, "overwritten"}), 1) << "the loss of the unknown value is logged";
}

// Covers levels above the table, zero, negatives and both ends of the 32-bit range. -1 is left out
// because it stands for a cell with nothing saved.
INSTANTIATE_TEST_SUITE_P(
    Levels, UnknownItemLevelTest,
    ::testing::Values(UnknownLevelCase{"Level9999", 9999}, UnknownLevelCase{"OnePastTheTable", 37},
                      UnknownLevelCase{"Level0", 0}, UnknownLevelCase{"LevelMinus7", -7},
                      UnknownLevelCase{"LevelMinus2", -2},
                      UnknownLevelCase{"Int32Min", std::numeric_limits<std::int32_t>::min()},
                      UnknownLevelCase{"Int32Max", std::numeric_limits<std::int32_t>::max()}),
    UnknownLevelName);

// The item is placed directly and not through a draw from the free lists, so the test itself marks
// the cell as taken.
TEST_F(GameManagerGridTest, PlacedItemAppearsFromNothingInQuarterOfASecond) {
    LoadScene();
    board->SetBaseItemGrid(board->GetItemDefinition(2), 1, 0);
    board->SetUnFreeIndexGrid(1, 0);
    EXPECT_EQ(Node(1, 0)->transform()->localScale().x, 0.0f) << "the item starts at scale 0";
    EXPECT_EQ(PlayerData::LoadLevelItemStatic(1, 0), 2) << "the cell is saved at once";
    StepSeconds(0.125f);
    const float half = Node(1, 0)->transform()->localScale().x;
    EXPECT_GT(half, 0.3f) << "it grows";
    // Together with the first wait this makes 0.275 s, just past the end of the effect.
    StepSeconds(0.15f);
    EXPECT_NEAR(Node(1, 0)->transform()->localScale().x, 1.0f, 1e-4f) << "full size after 0.25 s";
}

// One level-2 item and two of level 3 on a 2 x 2 board leave a single pair that can merge, so the
// answer is fixed in spite of the method's name.
TEST_F(GameManagerGridTest, TutorialPositionsFindBusyFreeAndMergeableItems) {
    SaveItems({{0, 0, 2}, {0, 1, 3}, {1, 1, 3}});
    LoadScene(30);
    // Vector3Null is the answer for nothing found, so a caller has to compare with it before using
    // the position.
    EXPECT_EQ(board->GetPositionBusyItemNode(), Vector::Vector3Null) << "no busy item yet";
    EXPECT_EQ(board->GetPositionFreeItemNode(), Node(0, 0)->GetPosition())
        << "first free item, column by column";
    const std::vector<Engine::Vector3> pair = board->GetRandomFreeToUseItemNode();
    ASSERT_EQ(pair.size(), 2u) << "a mergeable pair exists";
    EXPECT_EQ(pair[0], Node(0, 1)->GetPosition()) << "first of the pair: (0, 1)";
    EXPECT_EQ(pair[1], Node(1, 1)->GetPosition()) << "second of the pair: (1, 1)";
}

// Three items share level 2, so the level alone cannot leave out the dragged one; the identity
// passed with it does.
TEST_F(GameManagerGridTest, OutlinesMarkOnlyOtherItemsOfTheSameLevel) {
    SaveItems({{0, 0, 2}, {1, 0, 2}, {0, 1, 2}, {1, 1, 3}});
    LoadScene(30);
    board->EnableOutlineSelected(Node(0, 0)->GetId(), 2);
    EXPECT_FALSE(Cell(0, 0)->IsOutlineShown()) << "the dragged item's own cell shows no outline";
    EXPECT_TRUE(Cell(1, 0)->IsOutlineShown()) << "another level-2 item is a merge target";
    EXPECT_TRUE(Cell(0, 1)->IsOutlineShown()) << "so is the third";
    EXPECT_FALSE(Cell(1, 1)->IsOutlineShown()) << "a level-3 item is not";
    board->DisableOutlineSelected();
    EXPECT_FALSE(Cell(1, 0)->IsOutlineShown() || Cell(0, 1)->IsOutlineShown()) << "outlines hidden again";
}

TEST_F(GameManagerGridTest, NewHighestLevelIsRecordedAndSaved) {
    LoadScene();
    board->SetUnlockHighItem(7);
    EXPECT_EQ(PlayerData::LastLevelUnlocked, 7) << "new highest item level";
    Engine::PlayerPrefs::Save();
    // Reloads PlayerData from the store, so the 7 checked next is the saved one and not just what
    // was left in memory.
    Restart();
    EXPECT_EQ(PlayerData::LastLevelUnlocked, 7) << "kept across a restart";
}

} // namespace
