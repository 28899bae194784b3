// A level-up in the built game scene is felt: the fanfare plays, fireworks go off over the board
// and the line, and the cells the new level adds grow in one after the other while the cells
// already in use stay as they are.
#include "tests/game/hud/HudSceneFixture.h"

#include "game/scene/DebugOperations.h"

namespace {

class LevelUpCelebrationTest : public HudSceneFixture {
protected:
    static int IdleFireworks() { return IdleCount(PoolEnums::PoolId::FxExplose_Firework); }
    float ScaleOf(int x, int y) const { return board->GetGridNode(x, y)->transform()->localScale().x; }
};

TEST_F(LevelUpCelebrationTest, TheNewCellsGrowInWithFireworksAndTheFanfare) {
    UseLevels({{8, 2}, {12, 3}});
    LoadHud(10);
    ASSERT_EQ(board->GetRow(), 2) << "the 4 x 2 board at level 1";
    const int fanfaresBefore = SoundCount(AudioEnums::SoundId::LuckyRewardAppear);
    const int fireworksBefore = IdleFireworks();

    DebugOperations::LevelUp();
    Step(1);
    ASSERT_EQ(PlayerData::Level, 2) << "one level up";
    ASSERT_EQ(board->GetRow(), 3) << "the board grew a row";
    EXPECT_EQ(SoundCount(AudioEnums::SoundId::LuckyRewardAppear), fanfaresBefore + 1)
        << "the fanfare played once";
    EXPECT_EQ(fireworksBefore - IdleFireworks(), 3) << "three fireworks out, over the board and the line";
    for (int x = 0; x < 4; ++x) {
        EXPECT_LT(ScaleOf(x, 2), 0.5f) << "new cell " << x << ",2 starts small";
        EXPECT_FLOAT_EQ(ScaleOf(x, 0), 1.0f) << "cell " << x << ",0 was in use and stays";
    }
    EXPECT_GT(ScaleOf(0, 2), ScaleOf(3, 2)) << "the new cells grow one after the other";
    StepSeconds(GameManager::kGrowInSeconds + 4 * GameManager::kGrowInStagger + 0.1f);
    for (int x = 0; x < 4; ++x)
        EXPECT_FLOAT_EQ(ScaleOf(x, 2), 1.0f) << "new cell " << x << ",2 grown in";
}

} // namespace
