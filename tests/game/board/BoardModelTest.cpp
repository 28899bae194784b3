// The merge grid's model on its own: no scene is loaded. Growth with the player's level, the
// usable cells and their order, the free lists, the cells saved in a real preference store, the
// drop rules and the cell hit areas.
#include "BoardTempDirectory.h"

#include "engine/core/Random.h"
#include "engine/store/PlayerPrefs.h"
#include "game/board/BoardModel.h"
#include "game/core/DataPath.h"
#include "game/core/GameTables.h"
#include "game/board/NodeComponent.h"
#include "game/core/PlayerData.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using DropAction = BoardModel::DropAction;
using DropFacts = BoardModel::DropFacts;

// A 4 x 4 board of 1 x 1 cells with gaps of 0.2 around the origin, grown to maxItems.
BoardModel MakeBoard(int maxItems, Engine::Vector3 centre = {}) {
    BoardModel board;
    board._MaxColumn = 4;
    board._MaxRow = 4;
    board._WidthOffset = 1.0f;
    board._HeightOffset = 1.0f;
    board._DistanceOffset = 0.2f;
    // InitNodes places the grid centre first and Grow then sets the size; the growth tests below
    // keep the same order.
    board.InitNodes(centre);
    board.Grow(maxItems);
    return board;
}

// Keeps the order in which the board visits its cells, so comparing two such lists checks the
// order as well as the membership.
std::vector<Vector2Int> UsableCells(const BoardModel& board) {
    std::vector<Vector2Int> cells;
    board.ForEachUsableCell([&cells](int x, int y) { cells.emplace_back(x, y); });
    return cells;
}

std::string Describe(const std::vector<Vector2Int>& cells) {
    std::string text;
    for (const Vector2Int& cell : cells)
        text += "(" + std::to_string(cell.x) + "," + std::to_string(cell.y) + ")";
    return text;
}

// ---- growth ----------------------------------------------------------------------------------

struct GrowthCase {
    // Also becomes the suffix of the generated test name, so it must be unique and free of spaces
    // and punctuation.
    const char* name;
    int maxColumn;
    std::vector<int> grownTo; // Grow calls in order; the last one is checked
    int columns;
    int rows;
    // Can be smaller than columns * rows: 7 items on a 4 x 2 grid leave one cell unusable.
    int usable;
};

class BoardGrowthTest : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(BoardGrowthTest, ItemCountDecidesColumnsRowsAndUsableCells) {
    const GrowthCase& c = GetParam();
    BoardModel board;
    board._MaxColumn = c.maxColumn;
    board._MaxRow = 4;
    board.InitNodes({});
    // All counts go to the same board, because the width reached by an earlier call influences the
    // result of a later one.
    for (int maxItems : c.grownTo)
        board.Grow(maxItems);
    EXPECT_EQ(board.GetColumn(), c.columns) << c.name << ": columns";
    EXPECT_EQ(board.GetRow(), c.rows) << c.name << ": rows";
    EXPECT_EQ(static_cast<int>(UsableCells(board).size()), c.usable) << c.name << ": usable cells";
}

// Up to four items give 2 x 2. Above that the board takes its full width and as many rows as the
// count needs: 5 items in 4 columns take 2 rows, 7 items in 3 columns take 3. In the shrinking
// case 8 and then 3 items end at 4 x 4 with 4 usable cells, so the grid size can't be worked out
// from the last count alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoardGrowthTest,
    ::testing::Values(GrowthCase{"NewPlayerWithOneItemGetsTwoByTwo", 4, {1}, 2, 2, 4},
                      GrowthCase{"FourItemsStayTwoByTwo", 4, {4}, 2, 2, 4},
                      GrowthCase{"FiveItemsTakeTheFullWidth", 4, {5}, 4, 2, 5},
                      GrowthCase{"SevenItemsLeaveTheLastCellOfRowOne", 4, {7}, 4, 2, 7},
                      GrowthCase{"EightItemsFillTwoRows", 4, {8}, 4, 2, 8},
                      GrowthCase{"NineItemsOpenAThirdRow", 4, {9}, 4, 3, 9},
                      GrowthCase{"SixteenItemsFillTheBoard", 4, {16}, 4, 4, 16},
                      GrowthCase{"MoreItemsThanCellsStopAtTheLargestBoard", 4, {40}, 4, 4, 16},
                      GrowthCase{"ThreeColumnsSevenItemsMakeThreeRows", 3, {7}, 3, 3, 7},
                      // A small count after a wide board keeps the width: 4 cells of the top row.
                      GrowthCase{"ShrinkingKeepsTheWidth", 4, {8, 3}, 4, 4, 4}),
    [](const ::testing::TestParamInfo<GrowthCase>& info) { return std::string(info.param.name); });

TEST(BoardModelTest, BoardGrowsWithThePlayerLevelOfTheShippedTable) {
    const GameTables tables = GameTables::Load(DataPath::Tables());
    ASSERT_GT(tables.Levels.GetSize(), 1u) << "the shipped level table has several levels";
    // One board is grown through all levels in table order, as in a running game, instead of a new
    // board for each level.
    BoardModel board = MakeBoard(0);
    int previous = 0;
    for (const LevelData::LevelProperty& level : tables.Levels._LevelProperties) {
        // The board gets its count through the lookup by level, while the expectation below reads
        // MaxItem from the row itself, so the lookup is tested along with the growth.
        board.Grow(tables.Levels.GetMaxItemWithLevel(level.Level));
        const std::vector<Vector2Int> usable = UsableCells(board);
        // At least the 2 x 2 start board and at most 4 * 4 cells: a MaxItem of 2 gives 4, 10 gives
        // 10 and 20 gives 16.
        const int expected = std::min(16, std::max(4, level.MaxItem));
        EXPECT_EQ(static_cast<int>(usable.size()), expected)
            << "level " << level.Level << ": min(16, max(4, " << level.MaxItem << ")) usable cells";
        EXPECT_GE(static_cast<int>(usable.size()), previous) << "level " << level.Level << ": never shrinks";
        previous = static_cast<int>(usable.size());
        // Cells are numbered row by row, column count * y + x. With 4 columns, cell (1, 1) has
        // number 5 and is usable from 6 items on.
        for (const Vector2Int& cell : usable)
            EXPECT_LT(board.GetColumn() * cell.y + cell.x, expected)
                << "level " << level.Level << ": cell (" << cell.x << ", " << cell.y
                << ") is among the first cells in row order";
    }
}

TEST(BoardModelTest, UsableCellsAreVisitedColumnByColumn) {
    const BoardModel board = MakeBoard(7);
    // The visiting order differs from the numbering that decides usability: cells are numbered
    // along the rows but visited down the columns, so (0, 1) with number 4 comes before (1, 0)
    // with number 1.
    const std::vector<Vector2Int> expected{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 0}};
    EXPECT_EQ(UsableCells(board), expected)
        << "x outer, y inner, column 3 stopped at its unusable row 1; got " << Describe(UsableCells(board));
    // Two limits are told apart here. IsOutOfGrid looks at the rectangle of columns and rows,
    // IsOutOfMaxBase at the usable count: (3, 1) has number 4 * 1 + 3 = 7, while 7 usable cells
    // are numbered 0 to 6.
    EXPECT_TRUE(board.IsOutOfMaxBase(3, 1)) << "cell 7 is beyond 7 usable cells";
    EXPECT_FALSE(board.IsOutOfGrid(3, 1)) << "but inside 4 x 2";
    EXPECT_TRUE(board.IsOutOfGrid(0, 2)) << "row 2 is outside 4 x 2";
    EXPECT_TRUE(board.IsOutOfGrid(-1, 0)) << "negative columns are outside";
}

// ---- free lists ------------------------------------------------------------------------------

TEST(BoardModelTest, FreeListsHoldTheUsableEmptyCellsInUsableOrder) {
    BoardModel board = MakeBoard(7);
    board.InitFreeList();
    std::vector<Vector2Int> free;
    for (int i = 0; i < board.GetFreeCount(); ++i)
        free.push_back(board.GetFreeAt(i));
    EXPECT_EQ(free, UsableCells(board)) << "an empty board has every usable cell free, in order";
    // A default Vector2Int serves as the answer for "no cell", which can't be confused with the
    // real cell (0, 0).
    EXPECT_EQ(board.GetFreeAt(7), Vector2Int{}) << "past the lists: (-1, -1)";
    EXPECT_EQ(board.GetFreeAt(-1), Vector2Int{}) << "before the lists: (-1, -1)";
}

TEST(BoardModelTest, UpdateFreeListLeavesOutCellsWithItems) {
    BoardTempDirectory directory;
    // SetNodeInGrid also writes the cell to the preference store, so a store has to be open before
    // the car is placed.
    Engine::PlayerPrefs::Open(directory.Path());
    BoardModel board = MakeBoard(4);
    NodeComponent car;
    ASSERT_TRUE(board.SetNodeInGrid(1, 0, &car, 2)) << "(1, 0) is inside 2 x 2";
    board.InitFreeList();
    // The second call is deliberate. Since InitFreeList doesn't clear the lists, calling it to
    // refresh them would list cells twice and let one cell be drawn twice; UpdateFreeList is the
    // call for a refresh.
    board.InitFreeList();
    EXPECT_EQ(board.GetFreeCount(), 6) << "InitFreeList appends: twice the 3 empty cells";
    board.UpdateFreeList();
    EXPECT_EQ(board.GetFreeCount(), 3) << "UpdateFreeList starts over: 3 empty cells";
    for (int i = 0; i < board.GetFreeCount(); ++i)
        EXPECT_NE(board.GetFreeAt(i), (Vector2Int{1, 0})) << "the cell with the car is not free";
    Engine::PlayerPrefs::Close();
}

TEST(BoardModelTest, RandomFreeCellsNeverRepeatUntilTheBoardIsFull) {
    // A fixed seed makes the draws the same in every run, so a failure can be repeated.
    Engine::Random::Seed(99);
    BoardModel board = MakeBoard(16);
    board.InitFreeList();
    std::set<std::pair<int, int>> drawn;
    for (int i = 0; i < 16; ++i) {
        ASSERT_TRUE(board.IsFreeIndexGrid()) << "draw " << i << ": cells are left";
        // Drawing a cell also takes it off the lists, which is why 16 draws use up a 4 x 4 board
        // without any item being placed.
        const Vector2Int cell = board.GetFreeIndexGrid();
        EXPECT_TRUE(board.IsUsable(cell.x, cell.y)) << "draw " << i << ": a usable cell";
        // insert reports false in second when the pair is already in the set, that is, when a cell
        // is drawn twice.
        EXPECT_TRUE(drawn.insert({cell.x, cell.y}).second)
            << "draw " << i << ": (" << cell.x << ", " << cell.y << ") was not drawn before";
    }
    EXPECT_FALSE(board.IsFreeIndexGrid()) << "16 draws empty the lists: the board counts as full";
    EXPECT_EQ(board.GetFreeIndexGrid(), Vector2Int{}) << "a full board gives (-1, -1)";
    // With a single entry in the lists the random draw has only one possible outcome, so the exact
    // cell can be checked.
    board.SetFreeIndexGrid(2, 3);
    EXPECT_EQ(board.GetFreeIndexGrid(), (Vector2Int{2, 3})) << "a cell given back is drawn again";
}

TEST(BoardModelTest, UnFreeRemovesOnlyTheFirstEqualPair) {
    BoardModel board = MakeBoard(4);
    // InitFreeList isn't called, so the lists hold just these three entries. Removing the first
    // (1, 1) leaves (0, 1), (1, 1); removing the last would leave (1, 1), (0, 1), so the order
    // shows which one went.
    board.SetFreeIndexGrid(1, 1);
    board.SetFreeIndexGrid(0, 1);
    board.SetFreeIndexGrid(1, 1); // no duplicate check
    board.SetUnFreeIndexGrid(1, 1);
    ASSERT_EQ(board.GetFreeCount(), 2) << "one of the two (1, 1) entries is gone";
    EXPECT_EQ(board.GetFreeAt(0), (Vector2Int{0, 1})) << "the first (1, 1) was removed";
    EXPECT_EQ(board.GetFreeAt(1), (Vector2Int{1, 1})) << "the second one stays";
    board.SetUnFreeIndexGrid(3, 3);
    EXPECT_EQ(board.GetFreeCount(), 2) << "a cell that is not listed changes nothing";
}

// ---- cells and their save --------------------------------------------------------------------

TEST(BoardModelTest, EveryCellChangeIsSavedAtOnce) {
    BoardTempDirectory directory;
    Engine::PlayerPrefs::Open(directory.Path());
    BoardModel board = MakeBoard(7);
    NodeComponent car;
    // LoadNodeLevel is static and reads the store, not the grid, so these checks see what was
    // saved and GetNodeInGrid sees what the board holds.
    EXPECT_EQ(BoardModel::LoadNodeLevel(2, 1), -1) << "a cell never saved is empty";
    ASSERT_TRUE(board.SetNodeInGrid(2, 1, &car, 5)) << "(2, 1) is inside 4 x 2";
    EXPECT_EQ(board.GetNodeInGrid(2, 1), &car) << "the car stands in its cell";
    EXPECT_EQ(PlayerData::LoadLevelItemStatic(2, 1), 5) << "the cell is saved with the car's level";
    // Passing level 5 along with a null node shows that the node decides what is saved.
    ASSERT_TRUE(board.SetNodeInGrid(2, 1, nullptr, 5)) << "emptying a cell inside the board";
    EXPECT_EQ(board.GetNodeInGrid(2, 1), nullptr) << "the cell is empty";
    EXPECT_EQ(BoardModel::LoadNodeLevel(2, 1), -1) << "an empty cell is saved as -1 whatever level is given";
    // A refused call must leave both sides untouched, so the store and the grid are each checked
    // below.
    EXPECT_FALSE(board.SetNodeInGrid(0, 2, &car, 3)) << "row 2 is outside 4 x 2";
    EXPECT_EQ(BoardModel::LoadNodeLevel(0, 2), -1) << "nothing is saved outside the board";
    EXPECT_EQ(board.GetNodeInGrid(0, 2), nullptr) << "nothing stands outside the board";

    // Closing and reopening the store between the write and the read makes the value come from
    // what was kept in the folder.
    Engine::PlayerPrefs::Close();
    Engine::PlayerPrefs::Open(directory.Path());
    board.SetNodeInGrid(1, 1, &car, 4);
    Engine::PlayerPrefs::Close();
    Engine::PlayerPrefs::Open(directory.Path());
    EXPECT_EQ(BoardModel::LoadNodeLevel(1, 1), 4) << "the saved cell survives a reopened store";
    Engine::PlayerPrefs::Close();
}

// ---- drop rules ------------------------------------------------------------------------------

struct DropCase {
    // One row of the rule table: the facts of a drop and the action they must resolve to.
    const char* name;
    DropFacts facts;
    DropAction expected;
};

// A drop on a cell that holds another item. The cell itself counts as usable, so a Merge, Swap or
// Return here is due to the target, the levels or the lock, not to the cell.
DropFacts OnItem(int dragged, int target, bool busy = false, bool interact = true) {
    DropFacts facts;
    facts.hasTarget = true;
    facts.targetIsBusy = busy;
    facts.draggedLevel = dragged;
    facts.targetLevel = target;
    facts.maxLevel = 30;
    facts.dropCellUsable = true;
    facts.interactGame = interact;
    return facts;
}
// Both levels are equal on purpose: the same levels on another item would merge, so only
// targetIsDragged can turn the result into Return.
DropFacts OnItself(int level) {
    DropFacts facts = OnItem(level, level);
    facts.targetIsDragged = true;
    return facts;
}
// hasTarget keeps its default, so the usable flag is what separates Move from Return.
DropFacts OnEmpty(bool usable, bool interact = true) {
    DropFacts facts;
    facts.draggedLevel = 3;
    facts.maxLevel = 30;
    facts.dropCellUsable = usable;
    facts.interactGame = interact;
    return facts;
}
// Builds on an unusable cell, which alone would send the item home, so a RaceLine result comes
// from onLineWithRoom.
DropFacts OnLine(bool interact = true) {
    DropFacts facts = OnEmpty(false, interact);
    facts.onLineWithRoom = true;
    return facts;
}

// Gives the action as text, so that a failed comparison prints names in place of enum numbers. The
// switch has no default, which lets compilers warn when an enumerator isn't handled.
const char* Name(DropAction action) {
    switch (action) {
    case DropAction::Merge:
        return "Merge";
    case DropAction::Swap:
        return "Swap";
    case DropAction::Move:
        return "Move";
    case DropAction::RaceLine:
        return "RaceLine";
    case DropAction::Return:
        return "Return";
    }
    return "?";
}

class DropRuleTest : public ::testing::TestWithParam<DropCase> {};

// ResolveDrop is static and decides from the facts alone, so no board or store is set up.
TEST_P(DropRuleTest, DropResolvesToItsAction) {
    const DropCase& c = GetParam();
    EXPECT_STREQ(Name(BoardModel::ResolveDrop(c.facts)), Name(c.expected)) << c.name;
}

// Equal levels merge only below maxLevel: 29 and 29 merge, 30 and 30 swap. A busy target and a
// drop on itself both win over equal levels. With interactGame off, merge, swap and race line turn
// into Return, but a move to an empty usable cell still goes through.
INSTANTIATE_TEST_SUITE_P(
    Cases, DropRuleTest,
    ::testing::Values(DropCase{"EqualLevelsMerge", OnItem(3, 3), DropAction::Merge},
                      DropCase{"EqualLevelsJustBelowTheHighestMerge", OnItem(29, 29), DropAction::Merge},
                      DropCase{"HighestLevelsSwap", OnItem(30, 30), DropAction::Swap},
                      DropCase{"DifferentLevelsSwap", OnItem(2, 5), DropAction::Swap},
                      DropCase{"BusyTargetSendsTheItemHome", OnItem(3, 3, true), DropAction::Return},
                      DropCase{"DroppedOnItselfGoesHome", OnItself(3), DropAction::Return},
                      DropCase{"EmptyUsableCellMoves", OnEmpty(true), DropAction::Move},
                      DropCase{"UnusableCellSendsTheItemHome", OnEmpty(false), DropAction::Return},
                      DropCase{"LineWithRoomRaces", OnLine(), DropAction::RaceLine},
                      DropCase{"LockedGameRefusesTheMerge", OnItem(3, 3, false, false), DropAction::Return},
                      DropCase{"LockedGameRefusesTheSwap", OnItem(2, 5, false, false), DropAction::Return},
                      DropCase{"LockedGameRefusesTheLine", OnLine(false), DropAction::Return},
                      DropCase{"LockedGameStillMoves", OnEmpty(true, false), DropAction::Move}),
    [](const ::testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });

// ---- hit areas -------------------------------------------------------------------------------

struct HitCase {
    // Shared by the column and row tests; at is read as x in one and as y in the other.
    const char* name;
    float at;   // x for columns, y for rows
    int expect; // column or row; -1 before the first; beyond the board as it is
};

// Columns of 4 around x = 0: centres at -1.8, -0.6, 0.6, 1.8; a column spans from W/2 = 0.5
// left of its centre to W/2 + D = 0.7 right of it.
class ColumnHitTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(ColumnHitTest, PointFallsInItsColumn) {
    const HitCase& c = GetParam();
    const BoardModel board = MakeBoard(16);
    // The index isn't clamped, so a caller has to check it against the grid before using it to
    // address a cell.
    EXPECT_EQ(board.GetIndexXWithPositionX(c.at), c.expect) << c.name << ": column under x = " << c.at;
}

// Column 0 starts at -1.8 - 0.5 = -2.3 and each column is 1.2 wide, gap included, so the next ones
// start at -1.1, 0.1 and 1.3, and the board ends at 2.5. A point on a border belongs to the column
// on its right: -1.1 gives 1 and 0.1 gives 2. Past the end, 2.6 gives 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnHitTest,
    ::testing::Values(HitCase{"LeftOfTheBoard", -2.5f, -1}, HitCase{"Column0LeftEdge", -2.2f, 0},
                      HitCase{"Column0Centre", -1.8f, 0}, HitCase{"Column0ReachesIntoTheGap", -1.15f, 0},
                      HitCase{"Column1StartsHalfAWidthLeftOfItsCentre", -1.1f, 1},
                      HitCase{"GridCentreLiesInColumn1", 0.0f, 1},
                      HitCase{"Column1ReachesIntoTheGap", 0.09f, 1}, HitCase{"Column2", 0.1f, 2},
                      HitCase{"Column3Centre", 1.8f, 3}, HitCase{"RightOfTheBoardIsReturnedAsItIs", 2.6f, 4}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

// Rows of 4 around y = 0: centres at 1.8, 0.6, -0.6, -1.8 (row 0 on top); a row spans from D =
// 0.2 below its centre to H = 1 above it.
class RowHitTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(RowHitTest, PointFallsInItsRow) {
    const HitCase& c = GetParam();
    const BoardModel board = MakeBoard(16);
    EXPECT_EQ(board.GetIndexYWithPositionY(c.at), c.expect) << c.name << ": row under y = " << c.at;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RowHitTest,
    ::testing::Values(HitCase{"AboveTheBoard", 2.9f, -1}, HitCase{"Row0TopBand", 2.7f, 0},
                      HitCase{"Row0Centre", 1.8f, 0}, HitCase{"Row0GapBelow", 1.65f, 0},
                      HitCase{"Row1TopBandBelowRow0sGap", 1.55f, 1}, HitCase{"Row1Centre", 0.6f, 1},
                      HitCase{"Row1GapBelow", 0.45f, 1}, HitCase{"GridCentreLiesInRow2", 0.0f, 2},
                      HitCase{"BelowTheBoardIsReturnedAsItIs", -2.5f, 4}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

TEST(BoardModelTest, CellCentresFollowTheGridCentre) {
    // Each axis gets a different centre value, so a mixed-up axis or a forgotten offset changes
    // the results.
    const BoardModel board = MakeBoard(16, {2.0f, -1.0f, 5.0f});
    // The pitch is 1 + 0.2 = 1.2 and the outer centres lie 1.5 * 1.2 = 1.8 from the middle: 2 -
    // 1.8 = 0.2 here, and -1 + 1.8 = 0.8 for the top row, as rows count downwards.
    EXPECT_NEAR(board.GetPositionWithIndex(0, 0).x, 0.2f, 1e-5f) << "column 0 at 1.5 (W + D) left of x = 2";
    EXPECT_NEAR(board.GetPositionWithIndex(3, 0).x, 3.8f, 1e-5f) << "column 3 at 1.5 (W + D) right of x = 2";
    EXPECT_NEAR(board.GetPositionWithIndex(0, 0).y, 0.8f, 1e-5f) << "row 0 at 1.5 (H + D) above y = -1";
    EXPECT_NEAR(board.GetPositionWithIndex(0, 3).y, -2.8f, 1e-5f) << "row 3 at 1.5 (H + D) below y = -1";
    // The z = 5 of the grid centre isn't carried over to the cells.
    EXPECT_EQ(board.GetPositionWithIndex(1, 1).z, 0.0f) << "cells lie in the plane z = 0";
    // Index to position and back must give the same cell for the whole board, also when the grid
    // centre isn't the origin.
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) {
            const Engine::Vector3 centre = board.GetPositionWithIndex(x, y);
            EXPECT_EQ(board.GetIndexXWithPositionX(centre.x), x)
                << "the centre of (" << x << ", " << y << ") hits its column";
            EXPECT_EQ(board.GetIndexYWithPositionY(centre.y), y)
                << "the centre of (" << x << ", " << y << ") hits its row";
        }
}

} // namespace
