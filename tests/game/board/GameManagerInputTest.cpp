/*
 * Plays finger gestures on a loaded board and checks what they leave behind: a merge, a swap, a
 * move, a glide back, a tap or nothing. A test sets the level table and the saved items first and
 * loads the scene last, because the board is built from them. Drag runs a whole gesture with the
 * animation after it, while Press, MoveTo and Release let a test look in between. Results are read
 * both from the board's nodes and cells and from PlayerData, so that the scene and the save must
 * agree. The last tests put a node of their own into a cell to see how input treats a busy object.
 */
#include "tests/game/board/BoardSceneFixture.h"

#include "game/core/ActionManagerExtension.h"
#include "game/core/GameActionManager.h"

namespace {

class GameManagerInputTest : public BoardSceneFixture {
protected:
    // A 4 x 4 board with the line's capacity 3 and the given saved items; a second level
    // exists so that experience counts.
    void Board(const std::vector<SavedItem>& items, int lineCapacity = 3, int cells = 16) {
        // Both entries are alike, so a level-up in the middle of a test changes neither the usable
        // cells nor the line's capacity.
        UseLevels({{cells, lineCapacity}, {cells, lineCapacity}});
        SaveItems(items);
        LoadScene(30);
    }
};

TEST_F(GameManagerInputTest, EqualItemsMergeIntoTheNextLevelOnTheTargetCell) {
    Board({{0, 0, 3}, {1, 0, 3}});
    // The id is noted before the drag because the merge keeps the target object and raises its
    // level. An equal id afterwards tells this apart from a new object put in the same cell.
    const int targetId = Node(1, 0)->GetId();
    const int expBefore = PlayerData::Exp;
    // Only the difference counts, as the pool may hold some number of idle items already. Two
    // objects go into a merge, the target stays and the dragged one goes back, so the count rises
    // by exactly 1.
    const int idleItems = IdleCount(PoolEnums::PoolId::BaseItemGrid);
    Drag(Centre(0, 0), Centre(1, 0));
    EXPECT_EQ(Node(0, 0), nullptr) << "the source cell is empty";
    EXPECT_EQ(PlayerData::LoadLevelItemStatic(0, 0), -1) << "and saved as -1";
    EXPECT_TRUE(IsFree(0, 0)) << "and free";
    ASSERT_NE(Node(1, 0), nullptr) << "the target cell holds the merged item";
    EXPECT_EQ(LevelAt(1, 0), 4) << "two level-3 items make one level-4 item";
    EXPECT_EQ(Node(1, 0)->GetId(), targetId) << "the target object became the next level in place";
    EXPECT_EQ(PlayerData::LoadLevelItemStatic(1, 0), 4) << "the target cell is saved with the new level";
    // The experience is that of the level made, not of the two items used up: two items of level 3
    // bring the Exp of level 4 once.
    EXPECT_EQ(PlayerData::Exp - expBefore, board->GetItemDefinition(4)->Exp)
        << "the star brings the new level's experience";
    EXPECT_EQ(PlayerData::LastLevelUnlocked, 4) << "level 4 is the new highest level";
    EXPECT_EQ(IdleCount(PoolEnums::PoolId::BaseItemGrid), idleItems + 1)
        << "the dragged item went back to its pool";
    EXPECT_TRUE(board->IsReady()) << "the board accepts input again";
    EXPECT_NEAR(Node(1, 0)->transform()->localScale().x, 1.0f, 1e-4f)
        << "the merged item grew back to full size";
    EXPECT_NEAR(Node(1, 0)->GetPosition().x, Centre(1, 0).x, 1e-5f) << "on its cell centre";
    EXPECT_NEAR(Node(1, 0)->GetPosition().y, Centre(1, 0).y, 1e-5f) << "on its cell centre";
}

TEST_F(GameManagerInputTest, MergeKeepsTheBoardBusyUntilTheMergedItemHasGrown) {
    Board({{0, 0, 1}, {1, 0, 1}});
    // Single steps instead of Drag, which would let the merge run to its end before the first
    // check.
    Press(Centre(0, 0));
    MoveTo(Centre(1, 0));
    Release(Centre(1, 0));
    EXPECT_FALSE(board->IsReady()) << "the merge animation holds the board";
    StepSeconds(0.3f);
    EXPECT_FALSE(board->IsReady()) << "still merging at 0.3 s";
    // 0.3 s and 0.35 s make 0.65 s, just past the 0.6 s that merge and growth take together.
    StepSeconds(0.35f);
    EXPECT_TRUE(board->IsReady()) << "ready after 0.4 s of merge and 0.2 s of growth";
}

TEST_F(GameManagerInputTest, MergeGainsExperienceAndLevelsUp) {
    // The two levels differ here, 4 cells and then 8, so the number of usable cells shows that the
    // new level reached the board. Board() would give both levels the same size.
    UseLevels({{4, 2}, {8, 3}});
    SaveItems({{0, 0, 1}, {1, 0, 1}});
    LoadScene(30);
    // The threshold equals the experience of one level-2 item, so a single merge reaches it
    // exactly: the level goes from 1 to 2 and 0 is left over.
    Contains::ExpNeedReach = board->GetItemDefinition(2)->Exp;
    Drag(Centre(0, 0), Centre(1, 0));
    EXPECT_EQ(PlayerData::Level, 2) << "the merge's experience reaches the next level";
    EXPECT_EQ(PlayerData::Exp, 0) << "no surplus";
    EXPECT_EQ(board->GetMaxNodeActive(), 8) << "the board grew with the level";
}

TEST_F(GameManagerInputTest, ItemsOfTheHighestLevelSwapInsteadOfMerging) {
    // Read from the item table, so the test still uses the top level when levels are added or
    // removed.
    const int top = static_cast<int>(tables.Items.GetMaxLevel());
    Board({{0, 0, top}, {1, 0, top}});
    // Both items have the same level, so levels alone could not show a swap. The pointers can:
    // afterwards each cell must hold the other object.
    NodeComponent* a = Node(0, 0);
    NodeComponent* b = Node(1, 0);
    Drag(Centre(0, 0), Centre(1, 0));
    EXPECT_EQ(Node(1, 0), a) << "the dragged item took the drop cell";
    EXPECT_EQ(Node(0, 0), b) << "the other item took the press cell";
    EXPECT_EQ(LevelAt(0, 0), top) << "no merge at the highest level";
    EXPECT_EQ(LevelAt(1, 0), top) << "no merge at the highest level";
    EXPECT_EQ(a->GetPosition(), Centre(1, 0)) << "the dragged item settled on its new cell";
    EXPECT_EQ(b->GetPosition(), Centre(0, 0)) << "the other glided to the press cell";
    EXPECT_EQ(a->GetIndexX(), 1) << "the dragged item knows its new cell";
    EXPECT_EQ(b->GetIndexX(), 0) << "the other too";
    EXPECT_TRUE(board->IsReady()) << "the board is ready after the swap";
}

TEST_F(GameManagerInputTest, ItemsOfDifferentLevelsSwapAndBothCellsAreSaved) {
    // A saved item is x, y, level: level 1 stands at (0, 0) and level 2 at (2, 1).
    Board({{0, 0, 1}, {2, 1, 2}});
    Drag(Centre(0, 0), Centre(2, 1));
    EXPECT_EQ(LevelAt(0, 0), 2) << "level 2 now in the press cell";
    EXPECT_EQ(LevelAt(2, 1), 1) << "level 1 now in the drop cell";
    EXPECT_EQ(PlayerData::LoadLevelItemStatic(0, 0), 2) << "press cell saved";
    EXPECT_EQ(PlayerData::LoadLevelItemStatic(2, 1), 1) << "drop cell saved";
    EXPECT_FALSE(IsFree(0, 0) || IsFree(2, 1)) << "neither cell is free";
    // 16 cells less the 2 taken. A swap that freed one of its cells would show up here as 15.
    EXPECT_EQ(board->GetFreeCount(), 14) << "free cells unchanged";
    EXPECT_FALSE(Cell(0, 0)->IsIconItemShown() || Cell(2, 1)->IsIconItemShown()) << "no ghost icon left";
}

// The node in the grid, the saved level and the free state have to change together, and for both
// cells. If the press cell kept its saved level, the next load would bring the item up twice.
TEST_F(GameManagerInputTest, DropOnAnEmptyCellMovesTheItem) {
    Board({{0, 0, 2}});
    NodeComponent* a = Node(0, 0);
    Drag(Centre(0, 0), Centre(3, 2));
    EXPECT_EQ(Node(3, 2), a) << "the item stands in the drop cell";
    EXPECT_EQ(Node(0, 0), nullptr) << "the press cell is empty";
    EXPECT_EQ(PlayerData::LoadLevelItemStatic(0, 0), -1) << "press cell saved empty";
    EXPECT_EQ(PlayerData::LoadLevelItemStatic(3, 2), 2) << "drop cell saved with the level";
    EXPECT_TRUE(IsFree(0, 0)) << "the press cell is free";
    EXPECT_FALSE(IsFree(3, 2)) << "the drop cell is not";
    EXPECT_EQ(a->GetPosition(), Centre(3, 2)) << "placed on the cell centre";
    EXPECT_NEAR(a->transform()->localScale().x, 1.0f, 1e-4f) << "the put effect ended at full size";
    EXPECT_FALSE(Cell(0, 0)->IsIconItemShown()) << "the ghost icon is gone";
}

TEST_F(GameManagerInputTest, GhostIconAndOutlinesShowWhileDragging) {
    // The item at (3, 3) has the level of the dragged one and the item at (1, 1) has not, so one
    // drag covers both outline results.
    Board({{0, 0, 2}, {3, 3, 2}, {1, 1, 5}});
    Press(Centre(0, 0));
    EXPECT_TRUE(Cell(0, 0)->IsIconItemShown()) << "the press shows the ghost icon";
    EXPECT_FALSE(Cell(3, 3)->IsOutlineShown()) << "no outline before the finger moves";
    // Half the 0.1 threshold: the press is still only a press, and the item must not creep along
    // with the finger.
    MoveTo(Centre(0, 0) + Engine::Vector3{0.05f, 0.0f, 0.0f});
    EXPECT_FALSE(board->IsDragging()) << "less than 0.1 of travel is no drag";
    EXPECT_EQ(Node(0, 0)->GetPosition(), Centre(0, 0)) << "the item stays put";
    MoveTo(Centre(1, 2));
    EXPECT_TRUE(board->IsDragging()) << "a drag from 0.1 of travel";
    EXPECT_TRUE(Cell(3, 3)->IsOutlineShown()) << "the equal item is outlined";
    EXPECT_FALSE(Cell(1, 1)->IsOutlineShown()) << "the other level is not";
    EXPECT_NEAR(Node(0, 0)->GetPosition().x, Centre(1, 2).x, 1e-3f) << "the item follows the finger";
    EXPECT_NEAR(Node(0, 0)->GetPosition().y, Centre(1, 2).y, 1e-3f) << "the item follows the finger";
    // No StepSeconds follows, so the outlines have to go with the release itself and not at the
    // end of a later animation.
    Release(Centre(1, 2));
    EXPECT_FALSE(Cell(3, 3)->IsOutlineShown()) << "outlines go with the release";
}

TEST_F(GameManagerInputTest, GrabOffsetIsKeptWhileDragging) {
    Board({{1, 1, 2}});
    // The finger takes the item 0.3 right of and 0.2 above its centre. After moving down by 2 it
    // is at centre + (0.3, -1.8), and the item must be at centre + (0, -2), not under the finger.
    const Engine::Vector3 grab = Centre(1, 1) + Engine::Vector3{0.3f, 0.2f, 0.0f};
    Press(grab);
    // The first move passes the drag threshold and the second continues the drag, so the offset
    // has to last from one move to the next.
    MoveTo(grab + Engine::Vector3{0.0f, -1.0f, 0.0f});
    MoveTo(grab + Engine::Vector3{0.0f, -2.0f, 0.0f});
    EXPECT_NEAR(Node(1, 1)->GetPosition().x, Centre(1, 1).x, 1e-3f)
        << "the item keeps its offset to the finger";
    EXPECT_NEAR(Node(1, 1)->GetPosition().y, Centre(1, 1).y - 2.0f, 1e-3f) << "and moves with it";
}

// One place to drop an item that cannot stay there. The name goes into the failure messages; a
// negative dropX selects the point outside, and dropY is then not used.
struct ReturnCase {
    const char* name;
    int dropX; // drop on the centre of this cell (-1: far outside the board and the line)
    int dropY;
};

class DropReturnTest : public GameManagerInputTest, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(DropReturnTest, TheItemGlidesBackToItsCell) {
    // 7 usable cells: (3, 1) is not usable. A box-like busy item stands at (2, 0) after it races.
    UseLevels({{7, 3}});
    // Both items have level 2 on purpose: a drop on (1, 0) would merge them if the item there were
    // not busy.
    SaveItems({{0, 0, 2}, {1, 0, 2}});
    LoadScene(30);
    Drag(Centre(1, 0), LinePoint()); // (1, 0) races: a busy item at (1, 0)
    ASSERT_TRUE(Node(1, 0)->IsBusy()) << "the item at (1, 0) races";
    const ReturnCase c = GetParam();
    const Engine::Vector3 drop =
        c.dropX >= 0 ? Centre(c.dropX, c.dropY)
                     : board->_TransformStartPosition->position() + Engine::Vector3{3.3f, -3.1f, 0.0f};
    NodeComponent* a = Node(0, 0);
    // Done in single steps so that the glide home can be seen while it still runs.
    Press(Centre(0, 0));
    MoveTo(drop);
    Release(drop);
    // This holds for the "own cell" case too. Press and drop are then the same point, with no
    // travel at all, and the release still starts the glide and holds the board.
    EXPECT_FALSE(board->IsReady()) << c.name << ": the glide home holds the board";
    StepSeconds(0.2f);
    EXPECT_TRUE(board->IsReady()) << c.name << ": ready after the 0.1 s glide";
    EXPECT_EQ(Node(0, 0), a) << c.name << ": the item keeps its cell";
    EXPECT_EQ(a->GetPosition(), Centre(0, 0)) << c.name << ": back on its cell centre";
    EXPECT_EQ(PlayerData::LoadLevelItemStatic(0, 0), 2) << c.name << ": its cell is still saved";
    EXPECT_FALSE(Cell(0, 0)->IsIconItemShown()) << c.name << ": the ghost icon is gone";
}

// The instances are named by index because googletest accepts only letters, digits and underscores
// in their names, and the case names contain spaces.
INSTANTIATE_TEST_SUITE_P(Drops, DropReturnTest,
                         ::testing::Values(ReturnCase{"racing item", 1, 0}, ReturnCase{"unusable cell", 3, 1},
                                           ReturnCase{"own cell", 0, 0}, ReturnCase{"outside", -1, -1}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(GameManagerInputTest, TapOnAnOrdinaryItemLeavesItWhereItIs) {
    Board({{2, 2, 4}});
    // The tap is about 0.045 from the centre, which is below the drag threshold. Being off centre,
    // it also shows that the item ends on its cell centre and not at the finger.
    Tap(Centre(2, 2) + Engine::Vector3{0.04f, 0.02f, 0.0f});
    EXPECT_EQ(LevelAt(2, 2), 4) << "the item is still there";
    EXPECT_EQ(Node(2, 2)->GetPosition(), Centre(2, 2)) << "on its cell centre";
    EXPECT_FALSE(Node(2, 2)->IsBusy()) << "and not busy";
}

TEST_F(GameManagerInputTest, PressOnAnEmptyCellDoesNothing) {
    Board({{0, 0, 1}});
    Press(Centre(2, 2));
    EXPECT_FALSE(board->IsBeginDrag()) << "no press in progress on an empty cell";
    Release(Centre(2, 2));
    EXPECT_TRUE(board->IsReady()) << "the board stays ready";
}

TEST_F(GameManagerInputTest, LockedGameRefusesMergeAndLineButAllowsMoves) {
    Board({{0, 0, 1}, {1, 0, 1}});
    // The lock is set through the game action, not on the board directly, so the test also covers
    // the board's subscription to it.
    ActionManagerExtension::PostActionEvent<ActionEnums::ActionID::SetStateInteractGame>(this, false);
    EXPECT_FALSE(board->IsInteractGame()) << "the game action locks the board";
    // The levels are equal, so without the lock this drag would merge. Both cells read level 1
    // afterwards whether the items swap or go back; only a merge would change them.
    Drag(Centre(0, 0), Centre(1, 0));
    EXPECT_EQ(LevelAt(0, 0), 1) << "no merge while locked";
    EXPECT_EQ(LevelAt(1, 0), 1) << "no merge while locked";
    Drag(Centre(0, 0), LinePoint());
    EXPECT_FALSE(Node(0, 0)->IsBusy()) << "no race while locked";
    EXPECT_EQ(board->GetNumberBaseActive(), 0) << "the line stays empty";
    Drag(Centre(0, 0), Centre(2, 3));
    EXPECT_EQ(LevelAt(2, 3), 1) << "moves to empty cells still work";
    ActionManagerExtension::PostActionEvent<ActionEnums::ActionID::SetStateInteractGame>(this, true);
    // The same two items as before, one of them now at (2, 3). That they merge at last shows that
    // the lock alone had prevented it.
    Drag(Centre(2, 3), Centre(1, 0));
    EXPECT_EQ(LevelAt(1, 0), 2) << "unlocked, the merge works";
}

TEST_F(GameManagerInputTest, ClosedPanelSwitchesAllInputOff) {
    Board({{0, 0, 1}});
    board->DisableTouch();
    // The same drag is made twice, with touch off and then on. The second shows that the gesture
    // itself is valid, so the first one failed for no other reason.
    Drag(Centre(0, 0), Centre(3, 3));
    EXPECT_EQ(LevelAt(0, 0), 1) << "no input while a panel is open";
    board->EnableTouch();
    Drag(Centre(0, 0), Centre(3, 3));
    EXPECT_EQ(LevelAt(3, 3), 1) << "input again once it closed";
}

} // namespace

namespace {

// A busy object in a cell that only counts the taps it is given, as a box would open on one.
class TappedNode : public NodeComponent {
public:
    // Counts and changes nothing else, so a test can tell a tap that was passed on from a press or
    // a drag that was not.
    NodeComponent* TouchBusy() override {
        ++taps;
        return this;
    }
    int taps = 0;
};

class BusyNodeTest : public GameManagerInputTest {
protected:
    // Call it after Board(), since it needs the loaded board for the item definition and the grid.
    // The node is not written to the saved items, so it exists in this scene only.
    TappedNode* PlaceBusyNode(int x, int y) {
        Engine::GameObject* object = Engine::GameObject::Create("Busy");
        auto* node = object->AddComponent<TappedNode>();
        node->Init(board->GetItemDefinition(1))->SetIndex(x, y)->SetPosition(Centre(x, y));
        board->SetNodeInGrid(x, y, node);
        // The grid and the free state are separate records. Without this call the cell would still
        // count as free although a node stands in it.
        board->SetUnFreeIndexGrid(x, y);
        return node;
    }
};

TEST_F(BusyNodeTest, TapOnABusyObjectIsPassedOnToIt) {
    Board({});
    TappedNode* node = PlaceBusyNode(2, 1);
    Tap(Centre(2, 1));
    EXPECT_EQ(node->taps, 1) << "a press and release without moving is a tap on the busy object";
    EXPECT_FALSE(Cell(2, 1)->IsIconItemShown()) << "a busy object shows no ghost icon";
}

TEST_F(BusyNodeTest, DraggingABusyObjectNeitherMovesNorTapsIt) {
    Board({});
    TappedNode* node = PlaceBusyNode(2, 1);
    // The target cell is empty, so an ordinary item would have moved there.
    Drag(Centre(2, 1), Centre(0, 3));
    EXPECT_EQ(node->taps, 0) << "a release after a drag is no tap";
    EXPECT_EQ(node->GetPosition(), Centre(2, 1)) << "a busy object never follows the finger";
    EXPECT_EQ(Node(2, 1), node) << "it keeps its cell";
    EXPECT_EQ(Node(0, 3), nullptr) << "nothing reached the drop cell";
}

TEST_F(BusyNodeTest, PressAfterDraggingABusyObjectLeavesTheNewItemOnItsCell) {
    Board({{0, 0, 2}});
    PlaceBusyNode(2, 1);
    // Leaves a finished drag of a busy object behind. The press that follows must start afresh and
    // take over neither its drag state nor its drop point.
    Drag(Centre(2, 1), Centre(3, 3));
    NodeComponent* item = Node(0, 0);
    Press(Centre(0, 0) + Engine::Vector3{0.02f, 0.02f, 0.0f});
    EXPECT_EQ(item->GetPosition(), Centre(0, 0))
        << "the earlier drag of the busy object does not pull the pressed item anywhere";
    // Only 0.01 away from the press point, far below the 0.1 that starts a drag.
    MoveTo(Centre(0, 0) + Engine::Vector3{0.03f, 0.02f, 0.0f});
    EXPECT_EQ(item->GetPosition(), Centre(0, 0)) << "below the drag threshold the item stays put";
    Release(Centre(0, 0));
    StepSeconds(0.5f);
    EXPECT_EQ(item->GetPosition(), Centre(0, 0)) << "and ends on its cell";
}

TEST_F(GameManagerInputTest, PressesDuringABoardAnimationAreIgnored) {
    // The two level-1 items provide the running merge, and the item at (3, 3) takes no part in it.
    Board({{0, 0, 1}, {1, 0, 1}, {3, 3, 2}});
    Press(Centre(0, 0));
    MoveTo(Centre(1, 0));
    Release(Centre(1, 0));
    ASSERT_FALSE(board->IsReady()) << "the merge runs";
    Press(Centre(3, 3));
    EXPECT_FALSE(board->IsBeginDrag()) << "no press is taken while the board animates";
    // If the press had been taken, this would drag the item, and the release would leave it in the
    // empty cell (2, 2).
    MoveTo(Centre(2, 2));
    EXPECT_EQ(Node(3, 3)->GetPosition(), Centre(3, 3)) << "the other item stays put";
    Release(Centre(2, 2));
    // Longer than the 0.6 s of merge and growth, so the board has come to rest.
    StepSeconds(1.0f);
    EXPECT_EQ(LevelAt(3, 3), 2) << "and keeps its cell";
    EXPECT_EQ(LevelAt(1, 0), 2) << "the merge completed";
}

} // namespace
