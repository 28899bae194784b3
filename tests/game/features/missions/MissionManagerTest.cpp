// The mission model on the real game scene with small tables of the fixture's own: the daily
// check at start-up, counting progress from the mission bus (and where it stops), claiming and
// what each reward kind pays and saves, the last level, the once-a-second countdown to the next
// UTC midnight with the reset it triggers, a return from the background after a day, and the
// answer the HUD badge reads.
#include "tests/game/features/missions/MissionSceneFixture.h"

#include "game/board/BoxBehaviour.h"
#include "game/core/Contains.h"
#include "game/core/Helper.h"
#include "game/core/HudLinks.h"
#include "game/features/bonus/BonusManager.h"
#include "game/hud/UIGameManager.h"

#include <chrono>
#include <functional>

namespace {

using namespace std::chrono_literals;
using MissionId = MissionEnums::MissionId;
using RewardId = RewardEnums::RewardId;
using ActionID = ActionEnums::ActionID;

// The model reads its tables and the saved progress when the scene loads, so a test that needs
// other tables or a prepared save sets them before LoadMissionScene. After that, progress goes
// through the mission bus with Merges and Post, and the result is read both from the live model
// and from PlayerData.
class MissionManagerTest : public MissionSceneFixture {
protected:
    // Scans the whole board cell by cell. An empty cell gives a null node, so the null check has
    // to stay in front of GetPoolId.
    int Boxes() const {
        int count = 0;
        for (int x = 0; x < board->GetColumn(); ++x)
            for (int y = 0; y < board->GetRow(); ++y)
                if (Node(x, y) != nullptr && Node(x, y)->GetPoolId() == PoolEnums::PoolId::BaseItemBox)
                    ++count;
        return count;
    }
    void Complete(MissionId id) {
        const int target = missions->GetQuantityTarget(id);
        for (int i = 0; i < target; ++i)
            missions->SetQuantity(id, 1);
        ASSERT_TRUE(missions->GetMissionData(id)->IsMax)
            << "the level of kind " << static_cast<int>(id) << " is complete";
    }
};

// --- Start-up ---------------------------------------------------------------------------------

TEST_F(MissionManagerTest, AFreshSaveHasEveryKindOfTheTablesLiveAtLevelZero) {
    LoadMissionScene();
    for (MissionId id : {MissionId::Merge, MissionId::GetBonus, MissionId::OwnItem}) {
        const MissionManager::Mission* mission = missions->GetMissionData(id);
        ASSERT_NE(mission, nullptr) << "kind " << static_cast<int>(id) << " is live";
        EXPECT_EQ(mission->MissionProperty->Level, 0) << "at level 0";
        EXPECT_EQ(mission->Quantity, 0) << "with no progress";
    }
    // Tutorial stands in neither of the fixture's two tables. The lookup answers null for it, so
    // callers must check before reading a mission.
    EXPECT_EQ(missions->GetMissionData(MissionId::Tutorial), nullptr) << "a kind in no table is not live";
    EXPECT_EQ(PlayerData::_LastTimeDailyQuest, "06/01/2026") << "a fresh save takes today as its daily date";
    EXPECT_FALSE(missions->IsHaveMissionCompleted()) << "nothing to claim";
}

TEST_F(MissionManagerTest, ASaveFromYesterdayResetsTheDailyKindsAndKeepsTheNormalOnes) {
    // The dates are month/day/year text. This is the day before the fixture's 06/01/2026, and it
    // has to be in place before the load because the daily check runs at start-up.
    PlayerData::_LastTimeDailyQuest = "05/31/2026";
    // Merge is put at 4 of 5 on level 1, so a level and a quantity of 0 after the load can come
    // from nothing but the reset.
    PlayerData::SaveMissionLevel(MissionId::Merge, 1);
    PlayerData::SaveMissionValue(MissionId::Merge, 4);
    PlayerData::SaveMissionValue(MissionId::GetBonus, 1);
    // The normal mission gets progress as well: 1 of 2 on level 1. It shows that the reset is
    // limited to the kinds of the daily table.
    PlayerData::SaveMissionLevel(MissionId::OwnItem, 1);
    PlayerData::SaveMissionValue(MissionId::OwnItem, 1);
    LoadMissionScene();
    EXPECT_EQ(PlayerData::GetMissionLevel(MissionId::Merge), 0) << "the daily merge goes back to level 0";
    EXPECT_EQ(PlayerData::GetMissionValue(MissionId::Merge), 0) << "with no progress";
    EXPECT_EQ(PlayerData::GetMissionValue(MissionId::GetBonus), 0) << "the daily bonus quest too";
    // The saved value and the live mission's quantity are separate reads. A reset that touched
    // just one of them would fail here or above.
    EXPECT_EQ(missions->GetQuantity(MissionId::Merge), 0) << "the live merge mission starts over";
    EXPECT_EQ(PlayerData::_LastTimeDailyQuest, "06/01/2026") << "the daily date becomes today";
    EXPECT_EQ(Engine::PlayerPrefs::GetString(PlayerData::KeyTimeDailyQuest), "06/01/2026") << "and is saved";
    EXPECT_EQ(PlayerData::GetMissionLevel(MissionId::OwnItem), 1) << "the normal mission keeps its level";
    EXPECT_EQ(missions->GetQuantity(MissionId::OwnItem), 1) << "and its progress";
    // Level 0 asks for 1 and level 1 for 2, so a target of 2 proves that the live mission took its
    // record by the saved level.
    EXPECT_EQ(missions->GetQuantityTarget(MissionId::OwnItem), 2) << "of its level 1 record";
}

TEST_F(MissionManagerTest, ASaveFromTodayKeepsTheDailyProgress) {
    // The saved date equals the fixture's day, so the start-up check finds no new day and has to
    // leave level and quantity alone.
    PlayerData::_LastTimeDailyQuest = "06/01/2026";
    PlayerData::SaveMissionLevel(MissionId::Merge, 1);
    PlayerData::SaveMissionValue(MissionId::Merge, 4);
    LoadMissionScene();
    EXPECT_EQ(missions->GetQuantity(MissionId::Merge), 4) << "progress of today survives a restart";
    EXPECT_EQ(missions->GetQuantityTarget(MissionId::Merge), 5) << "at the saved level";
}

TEST_F(MissionManagerTest, SavedProgressBeyondTheTargetWaitsAtTheTarget) {
    PlayerData::_LastTimeDailyQuest = "06/01/2026";
    PlayerData::SaveMissionValue(MissionId::Merge, 9); // the table was edited since
    LoadMissionScene();
    // The save holds 9 and level 0 asks for 3, so the live quantity is cut to 3 and the mission
    // counts as complete without a further event.
    EXPECT_EQ(missions->GetQuantity(MissionId::Merge), 3) << "no more than the target of 3";
    EXPECT_TRUE(missions->GetMissionData(MissionId::Merge)->IsMax) << "and waits to be claimed";
    EXPECT_TRUE(missions->IsHaveMissionCompleted()) << "so a mission is completed";
    // No progress was posted in this test, so the badge must come from the state found at start-up
    // and not from an update event.
    EXPECT_TRUE(UIGameManager::Instance->IsMissionBadgeShown())
        << "and the HUD shows its badge from start-up";
}

// --- Counting ---------------------------------------------------------------------------------

TEST_F(MissionManagerTest, MergesCountUpToTheTargetAndNoFurther) {
    LoadMissionScene();
    std::vector<std::int32_t> updates;
    // The listener is kept in a named variable because the same object is handed to
    // RemoveActionEvent below. It refers to the local vector, so it has to be removed before the
    // test ends.
    const std::function<void(std::int32_t)> listen = [&updates](std::int32_t id) { updates.push_back(id); };
    ActionManagerExtension::RegisterActionEvent<ActionID::UpdateMissionValue>(this, listen);
    Merges(2);
    EXPECT_EQ(missions->GetQuantity(MissionId::Merge), 2) << "two merges count two";
    EXPECT_EQ(PlayerData::GetMissionValue(MissionId::Merge), 2) << "and are saved";
    EXPECT_FALSE(missions->IsHaveMissionCompleted()) << "2 of 3 is not complete";
    // Three more merges on top of 2: the first reaches 3, and the other two go past the target and
    // must leave both quantities at 3.
    Merges(3);
    EXPECT_EQ(missions->GetQuantity(MissionId::Merge), 3) << "progress stops at the target";
    EXPECT_EQ(PlayerData::GetMissionValue(MissionId::Merge), 3) << "the saved progress too";
    EXPECT_TRUE(missions->GetMissionData(MissionId::Merge)->IsMax) << "the level waits to be claimed";
    EXPECT_TRUE(missions->IsHaveMissionCompleted()) << "a mission is completed";
    // The expected list is five entries of the value 2, the merge kind's id: 2 + 3 posts. The two
    // posts beyond the target are announced as well, so listeners can't take an update as a sign
    // that the quantity changed.
    EXPECT_EQ(updates, std::vector<std::int32_t>(5, 2)) << "every merge announces the merge kind's progress";
    ActionManagerExtension::RemoveActionEvent<ActionID::UpdateMissionValue>(this, listen);
}

TEST_F(MissionManagerTest, BonusesCountOnTheirOwnKind) {
    LoadMissionScene();
    Post(MissionId::GetBonus);
    EXPECT_EQ(missions->GetQuantity(MissionId::GetBonus), 1) << "a collected bonus counts";
    EXPECT_EQ(missions->GetQuantity(MissionId::Merge), 0) << "and is no merge";
}

// One row of the parameterised test: the item level reported on the bus and the quantity expected
// after that single report.
struct OwnItemCase {
    const char* name;
    std::int32_t level;
    std::int32_t counted;
};

class MissionOwnItemTest : public MissionManagerTest, public ::testing::WithParamInterface<OwnItemCase> {};

TEST_P(MissionOwnItemTest, OnlyAnItemOfTheTargetLevelCounts) {
    // The level asks for 3 items of level 5. With a target of 3, one counted item leaves the
    // mission at 1 and still open, so completion plays no part in the result.
    UseTables(DailyTable(),
              {MissionData(MissionId::OwnItem, {Level(0, 3, {{RewardId::Diamonds, 1, 0}}, 5)})});
    LoadMissionScene();
    Post(MissionId::OwnItem, GetParam().level);
    EXPECT_EQ(missions->GetQuantity(MissionId::OwnItem), GetParam().counted)
        << "an item of level " << GetParam().level << " for a mission on level 5";
}

// The rows take the required level 5 and its two neighbours. As 6 counts nothing, the match is
// equality and not "at least this level".
INSTANTIATE_TEST_SUITE_P(Levels, MissionOwnItemTest,
                         ::testing::Values(OwnItemCase{"Below", 4, 0}, OwnItemCase{"Target", 5, 1},
                                           OwnItemCase{"Above", 6, 0}),
                         [](const ::testing::TestParamInfo<OwnItemCase>& info) {
                             // The name becomes part of the test's name, so GoogleTest needs it to
                             // be unique within the suite and free of spaces and punctuation.
                             return std::string(info.param.name);
                         });

TEST_F(MissionManagerTest, ABoardMergeAndACollectedBonusReachTheModelThroughTheirFront) {
    // Two cars of level 1 are saved before the load, so that they stand on the board when the
    // scene starts.
    SaveItems({{0, 0, 1}, {1, 0, 1}});
    LoadMissionScene();
    // This drives a real merge on the board instead of posting to the bus. The car it makes has
    // level 2, which is what level 0 of the item mission asks for, so one drag moves two kinds.
    Drag(Centre(0, 0), Centre(1, 0));
    ASSERT_EQ(LevelAt(1, 0), 2) << "the two cars merged";
    EXPECT_EQ(missions->GetQuantity(MissionId::Merge), 1) << "the board's merge counts";
    EXPECT_EQ(missions->GetQuantity(MissionId::OwnItem), 1) << "and so does the car of level 2 it made";
    ASSERT_NE(BonusManager::Instance, nullptr) << "the scene has a bonus car";
    // The completion callback is called directly, so the bonus is granted without showing an ad.
    BonusManager::Instance->OnWatchAdsCompleted();
    EXPECT_EQ(missions->GetQuantity(MissionId::GetBonus), 1) << "a granted bonus counts";
}

TEST_F(MissionManagerTest, AnOwnedItemReportWithoutItsLevelCountsNothing) {
    LoadMissionScene();
    // Post sends an empty optional when no payload is given. The mission asks for level 2, and a
    // report without a level can't match it.
    Post(MissionId::OwnItem);
    EXPECT_EQ(missions->GetQuantity(MissionId::OwnItem), 0) << "no payload, no level, no progress";
}

TEST_F(MissionManagerTest, ProgressOfAKindWithoutALiveMissionIsIgnored) {
    // An empty daily table leaves Merge without a record, so its posts have no live mission to
    // count on. The normal table stays as usual.
    UseTables({}, NormalTable());
    LoadMissionScene();
    Merges(4);
    EXPECT_EQ(missions->GetMissionData(MissionId::Merge), nullptr) << "no merge mission";
    EXPECT_EQ(PlayerData::GetMissionValue(MissionId::Merge), 0) << "nothing saved for it";
}

// --- Claiming ---------------------------------------------------------------------------------

TEST_F(MissionManagerTest, ClaimingPaysTheLevelOnceAndMovesToTheNextLevel) {
    LoadMissionScene();
    // Exactly level 0's target of 3, which makes the level claimable.
    Merges(3);
    std::vector<std::optional<std::int32_t>> layouts;
    // The event's payload is an optional id, so the listener keeps the whole optional. That lets
    // the test tell a refresh for one kind from one that names no kind.
    const std::function<void(const std::optional<std::int32_t>&)> listen =
        [&layouts](const std::optional<std::int32_t>& id) { layouts.push_back(id); };
    ActionManagerExtension::RegisterActionEvent<ActionID::RefreshLayoutMission>(this, listen);
    missions->OnGetReward(MissionId::Merge);
    EXPECT_EQ(PlayerData::Diamonds, 2) << "the level's 2 diamonds";
    // Read from the store straight after the claim, with no frame stepped in between, so the claim
    // itself must write the diamonds.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(PlayerData::KeyDiamonds), 2) << "saved at once";
    EXPECT_EQ(PlayerData::GetMissionLevel(MissionId::Merge), 1) << "the kind moves to level 1";
    EXPECT_EQ(missions->GetQuantity(MissionId::Merge), 0) << "with no progress";
    EXPECT_EQ(PlayerData::GetMissionValue(MissionId::Merge), 0) << "saved as 0";
    EXPECT_EQ(missions->GetQuantityTarget(MissionId::Merge), 5) << "and level 1's target";
    EXPECT_FALSE(missions->IsHaveMissionCompleted()) << "nothing left to claim";
    ASSERT_EQ(layouts.size(), 1u) << "the screen is told once";
    EXPECT_EQ(layouts[0], std::optional<std::int32_t>(2)) << "with the merge kind";

    // The kind now stands at 0 of 5 on level 1. The claim must check completion again, or a double
    // tap would pay level 1 without any merges.
    missions->OnGetReward(MissionId::Merge);
    EXPECT_EQ(PlayerData::Diamonds, 2) << "a second claim of the new, incomplete level pays nothing";
    EXPECT_EQ(PlayerData::GetMissionLevel(MissionId::Merge), 1) << "and does not advance";
    ActionManagerExtension::RemoveActionEvent<ActionID::RefreshLayoutMission>(this, listen);
}

TEST_F(MissionManagerTest, AnIncompleteLevelPaysNothing) {
    LoadMissionScene();
    // One merge short of the target of 3, the nearest case that must still be refused.
    Merges(2);
    missions->OnGetReward(MissionId::Merge);
    EXPECT_EQ(PlayerData::Diamonds, 0) << "2 of 3 merges pay nothing";
    EXPECT_EQ(missions->GetQuantity(MissionId::Merge), 2) << "and keep their progress";
    EXPECT_EQ(PlayerData::GetMissionLevel(MissionId::Merge), 0) << "at level 0";
}

TEST_F(MissionManagerTest, TwoCompletedMissionsAreClaimedOneByOne) {
    LoadMissionScene();
    // Both daily kinds are complete at the same time: Merge at 3 of 3 and GetBonus at 1 of 1.
    Merges(3);
    Post(MissionId::GetBonus);
    missions->OnGetReward(MissionId::GetBonus);
    EXPECT_EQ(PlayerData::GetMissionLevel(MissionId::GetBonus), 1) << "the claimed kind advances";
    // The bonus quest pays multiplied coins and no diamonds, so any diamond here would have come
    // from the merge quest.
    EXPECT_EQ(PlayerData::Diamonds, 0) << "the other kind's diamonds are not paid";
    EXPECT_EQ(missions->GetQuantity(MissionId::Merge), 3) << "the other keeps its progress";
    EXPECT_TRUE(missions->GetMissionData(MissionId::Merge)->IsMax) << "and still waits to be claimed";
    EXPECT_TRUE(missions->IsHaveMissionCompleted()) << "the badge stays";
}

TEST_F(MissionManagerTest, TheLastLevelClaimedTakesTheMissionOut) {
    LoadMissionScene();
    // The bonus chain consists of level 0 with a target of 1, so one post and one claim carry the
    // kind past its end.
    Post(MissionId::GetBonus);
    missions->OnGetReward(MissionId::GetBonus);
    EXPECT_EQ(missions->GetMissionData(MissionId::GetBonus), nullptr)
        << "its only level claimed: no live mission";
    // The claim still advances the saved level, from 0 to 1. That level has no record, and this is
    // how the model knows the kind is finished.
    EXPECT_TRUE(missions->IsMaxMission(MissionId::GetBonus, PlayerData::GetMissionLevel(MissionId::GetBonus)))
        << "the kind is past its last level";
    // The test doesn't rely on what value the claim leaves behind. It reads the value first and
    // then requires that a further post leaves it unchanged.
    const std::int32_t saved = PlayerData::GetMissionValue(MissionId::GetBonus);
    Post(MissionId::GetBonus);
    EXPECT_EQ(PlayerData::GetMissionValue(MissionId::GetBonus), saved) << "later bonuses count nothing";
    Restart(2);
    // LoadMissionScene is what sets the fixture's pointer, and it isn't used for a restart, so the
    // model has to be looked up again before it is read.
    missions = MissionManager::Instance;
    EXPECT_EQ(missions->GetMissionData(MissionId::GetBonus), nullptr) << "nor does it come back the same day";
}

TEST_F(MissionManagerTest, CashIsPaidAsABigNumberAndSavedAtOnce) {
    LoadMissionScene();
    // The payload 2 matches the level asked for, and the target is 1, so this single report
    // completes level 0.
    Post(MissionId::OwnItem, 2);
    missions->OnGetReward(MissionId::OwnItem);
    // Amount and unit are stored apart: 1682 with unit 1 stands for 1682K. Checking just the
    // amount would miss a reward that lost its unit.
    EXPECT_DOUBLE_EQ(PlayerData::Coins, 1682.0) << "1682 of unit 1";
    EXPECT_EQ(PlayerData::CoinUnit, 1) << "is 1682K";
    EXPECT_EQ(PlayerData::Diamonds, 1) << "with the level's diamond";
    // Amount and unit are two keys in the store, and the amount is saved as text. Both must be
    // written by the claim, as no frame has run since.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(PlayerData::KeyCoinsUnit), 1) << "the coins are in the store";
    EXPECT_EQ(Engine::PlayerPrefs::GetString(PlayerData::KeyCoins), "1682") << "before any lap writes them";
    Restart(2);
    EXPECT_DOUBLE_EQ(PlayerData::Coins, 1682.0) << "and survive a restart";
    EXPECT_EQ(PlayerData::CoinUnit, 1) << "with their unit";
}

TEST_F(MissionManagerTest, MultipliedCoinsBoxesAndSpeedUpArePaid) {
    // One level with a target of 1 carries three rewards, so a single merge and a single claim
    // must pay the whole list and not just its first entry.
    UseTables(
        {MissionData(
            MissionId::Merge,
            {Level(0, 1,
                   {{RewardId::X5RewardCoins, 30, 0}, {RewardId::Box, 2, 0}, {RewardId::SpeedUp, 150, 0}})})},
        NormalTable());
    LoadMissionScene();
    // A baseline: with 0 boxes before the claim, the 2 counted afterwards are the reward's.
    ASSERT_EQ(Boxes(), 0) << "no box on the board yet";
    Merges(1);
    missions->OnGetReward(MissionId::Merge);
    EXPECT_EQ(PlayerData::TotalTimeMultiRewardCoins, 30) << "30 s of multiplied coins";
    EXPECT_GE(Contains::MultiRewardCoins, 1.0f) << "which now run";
    EXPECT_EQ(Boxes(), 2) << "two reward boxes dropped on the board";
    EXPECT_EQ(PlayerData::TotalTimeSpeedUp, 150) << "150 s of speed-up through the speed-up front";
}

// --- The daily countdown ----------------------------------------------------------------------

TEST_F(MissionManagerTest, TheCountdownRunsToTheNextUtcMidnightOnceASecond) {
    LoadMissionScene(1);
    // Noon to midnight is 12 * 3600 = 43200 s. The tolerance of one second leaves room for the
    // time the load itself takes.
    EXPECT_NEAR(missions->_NextTimeForDailyQuest, 43200.0, 1.0) << "noon: half a day to midnight";
    std::vector<std::string> texts;
    const Engine::Delegate<void(const std::string&)> listen = [&texts](const std::string& t) {
        texts.push_back(t);
    };
    missions->OnUpdateTime.Add(listen);
    StepSeconds(3.0f);
    ASSERT_GE(texts.size(), 3u) << "one text a second";
    EXPECT_EQ(texts.back(), missions->GetTimeDailyQuest()) << "the last text is the time left";
    // The expected value follows the number of texts received, not the seconds stepped. Three
    // texts give 43197 and four give 43196, so the check holds whichever frame a step falls on.
    EXPECT_NEAR(missions->_NextTimeForDailyQuest, 43200.0 - static_cast<double>(texts.size()), 1.0)
        << "one second less per step";
    // The delegate writes into a local vector, so it is removed before that vector goes out of
    // scope.
    missions->OnUpdateTime.Remove(listen);
}

TEST_F(MissionManagerTest, MidnightResetsTheDailyQuestsAndStartsTheNextDay) {
    // Three seconds before midnight. The clock is set before the load because the model works out
    // its countdown when it starts.
    Engine::UtcClock::SetFixed(At(23, 59, 57));
    LoadMissionScene();
    // The merge quest is completed but left unclaimed, so the reset has to take away a waiting
    // reward and not just partial progress.
    Merges(3);
    ASSERT_TRUE(missions->IsHaveMissionCompleted()) << "the merge quest waits to be claimed";
    Post(MissionId::OwnItem, 2);
    missions->OnGetReward(MissionId::OwnItem); // the normal mission moves on to level 1
    int layouts = 0;
    const std::function<void(const std::optional<std::int32_t>&)> listen =
        [&layouts](const std::optional<std::int32_t>&) { ++layouts; };
    // Registered after the claim above, because a claim sends this event too. The counter then
    // holds nothing but the refresh sent by the midnight reset.
    ActionManagerExtension::RegisterActionEvent<ActionID::RefreshLayoutMission>(this, listen);
    // A fixed clock stands still while frames are stepped, so it is moved by hand: 23:59:57 plus
    // the 5 s stepped next is 00:00:02 of the following day. It must be moved first, or the model
    // would still read the old date when its countdown ends.
    Engine::UtcClock::SetFixed(At(0, 0, 2, 1)); // the clock runs on while the countdown does
    StepSeconds(5.0f);
    EXPECT_EQ(PlayerData::_LastTimeDailyQuest, "06/02/2026") << "the new day is the daily date";
    EXPECT_EQ(missions->GetQuantity(MissionId::Merge), 0) << "the unclaimed merge quest is wiped";
    EXPECT_FALSE(missions->GetMissionData(MissionId::Merge)->IsMax) << "and no longer complete";
    EXPECT_EQ(PlayerData::GetMissionLevel(MissionId::OwnItem), 1) << "the normal mission keeps its level";
    EXPECT_EQ(layouts, 1) << "the screen rebuilds once";
    EXPECT_FALSE(missions->IsHaveMissionCompleted()) << "nothing to claim any more";
    EXPECT_FALSE(UIGameManager::Instance->IsMissionBadgeShown()) << "the HUD badge goes off with it";
    EXPECT_TRUE(missions->_IsUpdateTime) << "the next day's countdown runs";
    // From 00:00:02 there are 86398 s to the next midnight. The loose bound allows for seconds
    // counted since the reset, yet rules out a countdown left at 0.
    EXPECT_GT(missions->_NextTimeForDailyQuest, 86000.0) << "from the new midnight";
    ActionManagerExtension::RemoveActionEvent<ActionID::RefreshLayoutMission>(this, listen);
}

TEST_F(MissionManagerTest, AReturnAfterADayResetsTheDailyQuests) {
    LoadMissionScene();
    Merges(2);
    loop->SetPaused(true);
    // The clock jumps while the loop is paused, so the countdown can't have counted the day down
    // in frames. Exactly 24 hours later it is noon again.
    Engine::UtcClock::SetFixed(kNow + 86400s);
    loop->SetPaused(false);
    StepSeconds(1.5f);
    EXPECT_EQ(PlayerData::_LastTimeDailyQuest, "06/02/2026") << "the next day's date";
    EXPECT_EQ(missions->GetQuantity(MissionId::Merge), 0) << "yesterday's merges are wiped";
    // The new day also has 43200 s left at noon. The wider tolerance covers the 1.5 s stepped
    // after the return.
    EXPECT_NEAR(missions->_NextTimeForDailyQuest, 43200.0, 2.0) << "and the countdown is the new day's";
}

TEST_F(MissionManagerTest, AClockSetBackNeverWaitsMoreThanADay) {
    PlayerData::_LastTimeDailyQuest = "06/05/2026"; // the device's clock was ahead
    LoadMissionScene();
    // The midnight that ends 06/05 is four and a half days from noon on 06/01, or 388800 s. A wait
    // worked out from the saved date would break this bound.
    EXPECT_LE(missions->_NextTimeForDailyQuest, 86400.0) << "at most a day to wait";
    EXPECT_EQ(PlayerData::_LastTimeDailyQuest, "06/05/2026") << "an earlier day is no new day";
}

// --- The HUD --------------------------------------------------------------------------------------

TEST_F(MissionManagerTest, TheHudBadgeFollowsCompletionAndClaims) {
    LoadMissionScene();
    UIGameManager* hud = UIGameManager::Instance;
    ASSERT_NE(hud, nullptr) << "the scene has a HUD";
    EXPECT_FALSE(hud->IsMissionBadgeShown()) << "no badge at first";
    Merges(3);
    // Asks through HudLinks and not the model, so the link between the two is tested along with
    // the answer.
    EXPECT_TRUE(HudLinks::IsHaveMissionCompleted()) << "the HUD's question has the model's answer";
    EXPECT_TRUE(hud->IsMissionBadgeShown()) << "the badge shows when a level is complete";
    missions->OnGetReward(MissionId::Merge);
    // After the claim Merge stands at 0 of 5 on level 1 and no other kind is complete, so nothing
    // keeps the badge on.
    EXPECT_FALSE(hud->IsMissionBadgeShown()) << "and goes when it was claimed";
}

// --- Tables and bus -------------------------------------------------------------------------------

TEST(MissionDataTest, AMissingLevelGivesThePlaceholderAndTheEndOfTheChainIsKnown) {
    // Built directly, without a scene. The fields follow the order level, type, target, item level
    // and rewards; the chain has levels 0 and 1.
    const MissionData data(MissionEnums::MissionId::Merge, {{0, 1, 3, 0, {{RewardId::Diamonds, 1, 0}}},
                                                            {1, 1, 5, 0, {{RewardId::Box, 1, 0}}}});
    EXPECT_EQ(data.GetMissionProperty(1).QuantityTarget, 5) << "level 1's record";
    // A missing level is answered with a record and not with null, so callers can read it freely.
    // Level -1 and target 0 are what mark it as no real level.
    const MissionData::MissionProperty& none = data.GetMissionProperty(2);
    EXPECT_EQ(none.Level, -1) << "no level 2: the placeholder";
    EXPECT_EQ(none.QuantityTarget, 0) << "with target 0";
    EXPECT_TRUE(none._MissionReward.empty()) << "and no rewards";
    // Despite its name, IsMaxLevel is false for the last level itself. With levels 0 and 1 it
    // turns true at 2, the level a kind reaches once its last reward is claimed.
    EXPECT_FALSE(data.IsMaxLevel(1)) << "level 1 is the last level, not past it";
    EXPECT_TRUE(data.IsMaxLevel(2)) << "level 2 is past the chain";
    EXPECT_TRUE(MissionData(MissionEnums::MissionId::Merge, {}).IsMaxLevel(0))
        << "an empty chain has no level";
}

TEST_F(MissionManagerTest, TheBusCallsListenersInOrderAndDropsAnEmptyKind) {
    LoadMissionScene();
    MissionEventDispatcher& bus = *MissionEventDispatcher::Instance;
    std::vector<std::string> calls;
    // The payload is written into the text, so a lost one would show as "a-1" instead of "a7".
    const MissionEventDispatcher::Listener a = [&calls](std::optional<std::int32_t> p) {
        calls.push_back("a" + std::to_string(p.value_or(-1)));
    };
    const MissionEventDispatcher::Listener b = [&calls](std::optional<std::int32_t>) {
        calls.push_back("b");
    };
    bus.Clear();
    // RegisterEvent and RemoveEvent hand back the bus, which is what lets the calls be chained.
    bus.RegisterEvent(MissionId::Tutorial, a)->RegisterEvent(MissionId::Tutorial, b);
    bus.PostEvent(MissionId::Tutorial, 7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b"}))
        << "both, in registration order, with the payload";
    // Removal needs the same listener objects that were registered, which is why a and b are named
    // variables.
    bus.RemoveEvent(MissionId::Tutorial, a)->RemoveEvent(MissionId::Tutorial, b);
    EXPECT_TRUE(bus.HasKey(MissionId::Tutorial)) << "an emptied kind keeps its entry";
    // Removing the last listener leaves an empty entry, and the next post clears it. HasKey can
    // therefore be true for a kind that nobody listens to.
    bus.PostEvent(MissionId::Tutorial);
    EXPECT_EQ(calls.size(), 2u) << "nobody is called";
    EXPECT_FALSE(bus.HasKey(MissionId::Tutorial)) << "and the entry goes at that post";
}

} // namespace
