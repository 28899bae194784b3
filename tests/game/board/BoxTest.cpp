// Boxes on the real game scene: placing the three kinds on free cells, the landing, opening by a
// tap into the item held, opening every landed box at once, a full board, an exhausted pool and
// a box that survives a restart as its item.
#include "tests/game/board/BoardSceneFixture.h"

#include "engine/scene/Object.h"
#include "game/core/AudioEnums.h"
#include "game/services/PoolRegister.h"
#include "game/core/SoundManagerExtension.h"
#include "game/board/BoxBehaviour.h"
#include "game/core/RandomReward.h"

#include <optional>
#include <algorithm>
#include <functional>

namespace {

// Adds a sound recorder, known box contents and a search for boxes to the board fixture. SetUp
// leaves the scene unloaded, so a test still chooses its levels, saved items and player level
// before it calls LoadScene.
class BoxTest : public BoardSceneFixture {
protected:
    // Being declared before `sounds`, it would by itself be destroyed after that vector. The reset
    // in TearDown ends the hook while the vector it writes to still exists.
    std::optional<SoundPlayerHook> m_SoundHook; // the effects, to the test

    void SetUp() override {
        BoardSceneFixture::SetUp();
        // The hook is bound to this test object, so every effect played through it reaches OnSound
        // and nothing has to be audible.
        m_SoundHook.emplace(SoundManagerExtension::SoundPlayer{this, &BoxTest::OnSound});
        // Fixed box contents, so that a test knows what a box holds.
        tables.TouchBoxes = RandomReward({{1, {{3, 100}}}, {2, {{3, 100}}}});
        // Reward boxes hold 2 at player level 1 and 4 at level 2, so the content shows which level
        // the table was read for. Touch boxes hold 3 at both. LoadScene hands the tables to the
        // game, so they must be replaced before it.
        tables.Rewards = RandomReward({{1, {{2, 100}}}, {2, {{4, 100}}}});
    }
    // The hook goes first, so that taking the scene down in the base class can no longer call into
    // this test.
    void TearDown() override {
        m_SoundHook.reset();
        BoardSceneFixture::TearDown();
    }

    void OnSound(std::int32_t id) { sounds.push_back(static_cast<AudioEnums::SoundId>(id)); }
    int SoundCount(AudioEnums::SoundId id) const {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), id));
    }

    // Null both for an empty cell and for a cell with an ordinary item, since dynamic_cast passes
    // a null pointer through. A test that must tell the two apart also looks at Node or LevelAt.
    BoxBehaviour* BoxAt(int x, int y) const { return dynamic_cast<BoxBehaviour*>(Node(x, y)); }
    // Every box on the board with its cell.
    std::vector<BoxBehaviour*> Boxes() const {
        // Collected column by column, so the order follows the cells and not the order in which
        // the boxes were placed.
        std::vector<BoxBehaviour*> boxes;
        for (int x = 0; x < board->GetColumn(); ++x)
            for (int y = 0; y < board->GetRow(); ++y)
                if (BoxBehaviour* box = BoxAt(x, y))
                    boxes.push_back(box);
        return boxes;
    }
    // Boxes land on a randomly drawn cell, so a test finds its box by searching. With no box or
    // with several this fails the test and returns null, and the callers stop at their own
    // ASSERT_NE before using it.
    BoxBehaviour* OnlyBox() const {
        const std::vector<BoxBehaviour*> boxes = Boxes();
        EXPECT_EQ(boxes.size(), 1u) << "exactly one box on the board";
        return boxes.size() == 1 ? boxes.front() : nullptr;
    }
    static std::string Picture(const BoxBehaviour* box) {
        return box != nullptr && box->_SpriteBox != nullptr ? box->_SpriteBox->spriteName() : "<none>";
    }
    // The extra 0.05 s is three frames of 1/60 s, so rounding in the summed frame times cannot
    // leave the box just short of landing.
    void Land() { StepSeconds(BoxBehaviour::kLandSeconds + 0.05f); }

    std::vector<AudioEnums::SoundId> sounds;
};

// Follows one touch box through its whole life: placed, landing, landed, tapped and replaced by
// its item. The free count and the pool are compared with values read before each change, so the
// shipped pool sizes do not matter.
TEST_F(BoxTest, ATouchBoxLandsOnAFreeCellAndATapOpensItIntoItsItem) {
    UseLevels({{16, 2}});
    SaveItems({{0, 0, 1}});
    LoadScene();
    // Read after loading, when the saved item already holds its cell: 16 usable cells less one
    // leaves 15, and 14 once the box is placed.
    const int freeBefore = board->GetFreeCount();
    const int idleBefore = IdleCount(PoolEnums::PoolId::BaseItemBox);

    board->SetRandomTouchBoxReward();
    BoxBehaviour* box = OnlyBox();
    ASSERT_NE(box, nullptr);
    // Copied now because the box goes back to its pool when opened, and its pointer then no longer
    // tells which cell was played.
    const int x = box->GetIndexX();
    const int y = box->GetIndexY();
    EXPECT_FALSE(x == 0 && y == 0) << "not on the occupied cell";
    EXPECT_EQ(board->GetFreeCount(), freeBefore - 1) << "the cell left the free lists";
    EXPECT_FALSE(IsFree(x, y)) << "its cell is no longer free";
    EXPECT_EQ(IdleCount(PoolEnums::PoolId::BaseItemBox), idleBefore - 1) << "the box came from its pool";
    EXPECT_EQ(box->GetLevel(), 3) << "it holds the touch-box table's item";
    EXPECT_EQ(Picture(box), "box_random") << "a touch box shows the touch-box picture";
    // The level is stored at placing and not at opening, which is why a box left closed is not
    // lost at a restart.
    EXPECT_EQ(PlayerData::LoadLevelItemStatic(x, y), 3) << "the cell saved the level of the item inside";
    EXPECT_TRUE(box->IsBusy()) << "a box is never dragged";
    EXPECT_FALSE(box->IsReady) << "it is landing";
    EXPECT_FLOAT_EQ(box->GetPosition().y, Centre(x, y).y + BoxBehaviour::kDropHeight)
        << "it starts above its cell";

    // Three frames are 0.05 s, well inside the 0.2 s landing.
    Step(3);
    EXPECT_FALSE(box->IsReady) << "still landing after three frames";
    EXPECT_EQ(SoundCount(AudioEnums::SoundId::BoxAppear), 0) << "no landing sound before it lands";
    Land();
    EXPECT_TRUE(box->IsReady) << "landed after 0.2 s";
    EXPECT_NEAR(box->GetPosition().y, Centre(x, y).y, 1e-4) << "it stands in its cell";
    EXPECT_EQ(SoundCount(AudioEnums::SoundId::BoxAppear), 1) << "one landing sound";

    const int fireworksIdle = IdleCount(PoolEnums::PoolId::FxExplose_Firework);
    // Press and Release advance one frame each. Tap would add a second of settling, in which the
    // burst could end before the pool is counted.
    Press(Centre(x, y));
    Release(Centre(x, y));
    NodeComponent* item = Node(x, y);
    ASSERT_NE(item, nullptr) << "the cell holds something after the tap";
    // The cell was just shown to hold something, so a null cast here means an item that is not a
    // box, and not an empty cell.
    EXPECT_EQ(dynamic_cast<BoxBehaviour*>(item), nullptr) << "the box was replaced";
    EXPECT_EQ(item->GetPoolId(), PoolEnums::PoolId::BaseItemGrid) << "by an item of the board";
    EXPECT_EQ(item->GetLevel(), 3) << "of the level the box held";
    EXPECT_FALSE(item->IsBusy()) << "which can be dragged";
    EXPECT_EQ(IdleCount(PoolEnums::PoolId::BaseItemBox), idleBefore) << "the box went back to its pool";
    EXPECT_EQ(IdleCount(PoolEnums::PoolId::FxExplose_Firework), fireworksIdle - 1) << "a firework bursts";
    EXPECT_EQ(SoundCount(AudioEnums::SoundId::BoxOpen), 1) << "one opening sound";
    // The cell was taken when the box was placed, and the item inherits it. Were it taken or given
    // back again here, the count would drift away from the board.
    EXPECT_EQ(board->GetFreeCount(), freeBefore - 1) << "opening does not touch the free lists";
    EXPECT_EQ(PlayerData::LoadLevelItemStatic(x, y), 3) << "the cell keeps the level";
    EXPECT_TRUE(Cell(x, y)->IsCellActive()) << "the new item's cell shows merge outlines";
}

// Runs the same checks over the three ways of placing a box, with a newly loaded scene for each.
TEST_F(BoxTest, EachKindShowsItsPictureAndHoldsItsContent) {
    struct Case {
        const char* name;
        std::function<void(GameManager&)> place;
        const char* picture;
        int level;
        bool cellActive; // the cell's merge outline may still show while the box stands there
    };
    // The first two kinds draw their level from the tables set in SetUp, while the shop box holds
    // exactly the level passed in, here 7.
    const Case cases[] = {
        {"touch box", [](GameManager& b) { b.SetRandomTouchBoxReward(); }, "box_random", 3, true},
        {"reward box", [](GameManager& b) { b.SetRandomReward(); }, "box_reward", 4, true},
        {"shop box", [](GameManager& b) { b.SetBoxReward(7); }, "box_shop", 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two entries are needed because the player is at level 2. Equal sizes keep the board the
        // same at both levels.
        UseLevels({{8, 2}, {8, 2}});
        PlayerData::Level = 2; // the reward table gives 4 at player level 2
        LoadScene();
        // Cells that held items before: their outline may show.
        for (int x = 0; x < board->GetColumn(); ++x)
            for (int y = 0; y < board->GetRow(); ++y)
                board->SetStateInGrid(x, y, true);
        // No frame runs between placing and checking, so the flag is seen as placing left it.
        c.place(*board);
        BoxBehaviour* box = OnlyBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(Picture(box), c.picture) << "the kind's picture";
        EXPECT_EQ(box->GetLevel(), c.level) << "the kind's content";
        // Every flag was switched on above, so a false one under the shop box can only come from
        // placing that box.
        EXPECT_EQ(Cell(box->GetIndexX(), box->GetIndexY())->IsCellActive(), c.cellActive)
            << "the cell's active flag while the box stands there";
        // Ends this case's scene so that OnlyBox finds a single box in the next. The saved level
        // stays in the store and comes back there as an item, which takes one of the 8 cells but
        // is not counted as a box.
        Engine::SceneManager::Reset();
        PlayerData::Level = 1;
    }
}

// Covers both ways to open a box, a tap and ForceUnlockAllBoxes, first on a landing box alone and
// then on a landed box next to a landing one.
TEST_F(BoxTest, ABoxStillLandingStaysClosedWhenTappedOrForcedOpen) {
    UseLevels({{16, 2}});
    LoadScene();
    board->SetRandomTouchBoxReward();
    BoxBehaviour* first = OnlyBox();
    ASSERT_NE(first, nullptr);
    const Vector2Int at{first->GetIndexX(), first->GetIndexY()};
    // The landing target is the cell; the press lands there as well, where the box is going.
    Press(Centre(at.x, at.y));
    // The two frames of the tap are about 0.03 s, so the box is still on its way when it is forced
    // open next.
    Release(Centre(at.x, at.y));
    EXPECT_EQ(BoxAt(at.x, at.y), first) << "a tap during the landing does not open it";
    board->ForceUnlockAllBoxes();
    EXPECT_EQ(BoxAt(at.x, at.y), first) << "forcing does not open a landing box";
    EXPECT_EQ(SoundCount(AudioEnums::SoundId::BoxOpen), 0) << "nothing opened";

    Land();
    board->SetRandomTouchBoxReward();
    ASSERT_EQ(Boxes().size(), 2u) << "a second box";
    // The list is ordered by cell, so either entry may be the earlier box and the pointers have to
    // be compared.
    BoxBehaviour* second = Boxes()[0] == first ? Boxes()[1] : Boxes()[0];
    board->ForceUnlockAllBoxes();
    // A null here would also fit an emptied cell; the level check that follows shows that the item
    // took the box's place.
    EXPECT_EQ(BoxAt(at.x, at.y), nullptr) << "the landed box opened";
    EXPECT_EQ(LevelAt(at.x, at.y), 3) << "into its item";
    EXPECT_EQ(Boxes().size(), 1u) << "the second, still landing, stayed closed";
    EXPECT_EQ(Boxes().front(), second) << "it is the second box";
    Land();
    board->ForceUnlockAllBoxes();
    EXPECT_TRUE(Boxes().empty()) << "once landed it opens too";
    EXPECT_EQ(SoundCount(AudioEnums::SoundId::BoxOpen), 2) << "two boxes opened";
}

// All four usable cells are filled from the save, so each kind of box has to give up before it
// takes anything from the pool or plays a sound.
TEST_F(BoxTest, AFullBoardPlacesNoBoxOfAnyKind) {
    UseLevels({{4, 2}});
    SaveItems({{0, 0, 1}, {1, 0, 2}, {0, 1, 3}, {1, 1, 4}});
    LoadScene();
    ASSERT_FALSE(board->IsFreeIndexGrid()) << "the board is full";
    const int idle = IdleCount(PoolEnums::PoolId::BaseItemBox);
    board->SetRandomTouchBoxReward();
    board->SetRandomReward();
    board->SetBoxReward(5);
    // Half a second is longer than a landing, so a box or sound that came late would be noticed
    // too.
    StepSeconds(0.5f);
    EXPECT_TRUE(Boxes().empty()) << "no box";
    EXPECT_EQ(IdleCount(PoolEnums::PoolId::BaseItemBox), idle) << "no box was taken from the pool";
    // Packs the four levels into one number, a digit per cell: 1000 + 200 + 30 + 4 = 1234. An
    // empty cell counts as -1, so losing the last item would give 1229.
    EXPECT_EQ(LevelAt(0, 0) * 1000 + LevelAt(1, 0) * 100 + LevelAt(0, 1) * 10 + LevelAt(1, 1), 1234)
        << "the items stay where they were";
    EXPECT_TRUE(sounds.empty()) << "silently";
}

// The store keeps only a level for the cell and not that a box stood there, so loading makes a
// plain item of it.
TEST_F(BoxTest, ABoxNotOpenedComesBackAtTheNextStartAsItsItem) {
    UseLevels({{16, 2}});
    LoadScene();
    board->SetRandomReward();
    BoxBehaviour* box = OnlyBox();
    ASSERT_NE(box, nullptr);
    // The cell is copied because Restart destroys the scene and the box with it.
    const Vector2Int at{box->GetIndexX(), box->GetIndexY()};
    Land();
    Restart();
    ASSERT_NE(Node(at.x, at.y), nullptr) << "the cell holds something after the restart";
    EXPECT_EQ(Node(at.x, at.y)->GetPoolId(), PoolEnums::PoolId::BaseItemGrid) << "an item, not a box";
    EXPECT_EQ(LevelAt(at.x, at.y), 2) << "of the level the box held";
}

// Uses up the stock of ready boxes and then removes the template, so that a request draws a free
// cell but gets no box to put on it.
TEST_F(BoxTest, WhenNoBoxCanBeMadeTheCellStaysFree) {
    UseLevels({{16, 2}});
    LoadScene();
    // Use up the boxes made at start, then take away what the pool copies.
    PoolRegister* pools = Engine::SceneManager::FindObjectOfType<PoolRegister>(true);
    ASSERT_NE(pools, nullptr) << "the scene has a pool register";
    Engine::GameObject* boxTemplate = nullptr;
    for (const PoolRegister::PoolData& data : pools->poolData)
        if (data.poolID == PoolEnums::PoolId::BaseItemBox)
            boxTemplate = data.poolTemplate.Get();
    ASSERT_NE(boxTemplate, nullptr) << "the register copies boxes from a template";
    // The stock must fit the 16 free cells, otherwise some requests would find no cell. The count
    // asserted after the loop checks this.
    const int made = IdleCount(PoolEnums::PoolId::BaseItemBox);
    for (int i = 0; i < made; ++i)
        board->SetRandomTouchBoxReward();
    ASSERT_EQ(static_cast<int>(Boxes().size()), made) << "every box made at start is on the board";
    // Destroyed only after the stock is used up, so the next request can get a box neither from
    // the pool nor as a new copy.
    Engine::Object::Destroy(boxTemplate);
    Step();

    const int freeBefore = board->GetFreeCount();
    board->SetRandomTouchBoxReward();
    EXPECT_EQ(static_cast<int>(Boxes().size()), made) << "no further box";
    // The cell has to return to the free lists when no box comes, or it would stay empty and yet
    // never be offered again.
    EXPECT_EQ(board->GetFreeCount(), freeBefore) << "the cell drawn for it is free again";
}

TEST_F(BoxTest, AllBoxesOfARewardFitTheFreeCellsOnly) {
    UseLevels({{4, 2}});
    SaveItems({{0, 0, 1}, {1, 0, 1}, {0, 1, 2}});
    LoadScene();
    // The first box takes (1, 1), the only cell not saved; the other two requests find the board
    // full and change nothing.
    for (int i = 0; i < 3; ++i)
        board->SetRandomReward();
    EXPECT_EQ(Boxes().size(), 1u) << "three boxes for one free cell place one";
    EXPECT_NE(BoxAt(1, 1), nullptr) << "on the free cell";
    EXPECT_FALSE(board->IsFreeIndexGrid()) << "and the board is full";
}

} // namespace
