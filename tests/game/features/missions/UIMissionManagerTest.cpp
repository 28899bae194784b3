// The missions screen on the real game scene, driven by the player's finger: opening from the
// HUD and closing, the rows of both tables and their progress, claim buttons with their lock and
// unlock, the reward views, the empty lists' notices, the daily countdown on screen, and another
// dialog opening over it.
#include "tests/game/features/missions/MissionSceneFixture.h"

#include "engine/graphics/Sprites.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIImage.h"
#include "game/core/IDialog.h"
#include "game/features/missions/MissionReward.h"
#include "game/features/shop/ShopManager.h"
#include "game/hud/UIGameManager.h"
#include "game/services/ApplicationLanguage.h"
#include "game/services/ApplicationManager.h"

namespace {

using MissionId = MissionEnums::MissionId;
using RewardId = RewardEnums::RewardId;

// The tests act as the player does, tapping widgets by their registered names, and then compare
// the texts and objects of the screen with the model, the HUD and the open dialog.
class UIMissionManagerTest : public MissionSceneFixture {
protected:
    // Looks at the whole chain of parents, so an object that is itself active but sits in a hidden
    // panel counts as not shown. Null counts as not shown too.
    static bool Shown(const Engine::GameObject* object) {
        return object != nullptr && object->activeInHierarchy();
    }
    // A missing text reads as an empty string, so the comparison fails with a message instead of
    // the test crashing on null.
    static std::string TextOf(const Engine::Text* text) {
        return text != nullptr ? text->text() : std::string();
    }
};

TEST_F(UIMissionManagerTest, TheHudButtonOpensTheScreenAndItsCloseButtonClosesIt) {
    LoadMissionScene();
    ASSERT_TRUE(TapWidget("missions")) << "the HUD's missions button";
    EXPECT_TRUE(ui->IsEnable()) << "the screen is open";
    EXPECT_TRUE(Shown(ui->_Hud)) << "and shown";
    EXPECT_EQ(ApplicationManager::Instance->GetDialog(), static_cast<IDialog*>(ui)) << "as the open dialog";
    EXPECT_FALSE(board->IsTouchReady()) << "the board takes no touches";
    EXPECT_TRUE(UIGameManager::Instance->IsEnableHubCoins()) << "the HUD shows the coins counter";
    // Drops the sounds of the opening tap, so the check at the end sees those of the close button
    // alone.
    sounds.clear();
    ASSERT_TRUE(TapWidget("missions.close"));
    EXPECT_FALSE(ui->IsEnable()) << "closed";
    EXPECT_FALSE(Shown(ui->_Hud)) << "and hidden";
    EXPECT_EQ(ApplicationManager::Instance->GetDialog(), nullptr) << "no dialog open";
    EXPECT_TRUE(board->IsTouchReady()) << "the board takes touches again";
    EXPECT_FALSE(UIGameManager::Instance->IsEnableHubCoins()) << "the level counter is back";
    EXPECT_EQ(sounds, std::vector<std::int32_t>{kTapOnButton}) << "with the button sound";
}

TEST_F(UIMissionManagerTest, RowsShowTheLiveMissionsOfEachTable) {
    LoadMissionScene();
    OpenScreen();
    EXPECT_EQ(ui->DailyShownCount(), 2) << "merge and bonus quests";
    EXPECT_EQ(ui->NormalShownCount(), 1) << "the item mission";
    EXPECT_FALSE(ui->IsNoticeDailyShown()) << "no daily notice while rows show";
    EXPECT_FALSE(ui->IsNoticeNormalShown()) << "no normal notice either";
    MissionItems* merge = ui->RowOf(MissionId::Merge);
    ASSERT_NE(merge, nullptr) << "a row of the merge quest";
    EXPECT_EQ(TextOf(merge->_TextDescription), "Merge 3 times") << "its description in English";
    EXPECT_EQ(TextOf(merge->_TextProcess), "0/3") << "its progress";
    EXPECT_TRUE(merge->IsLocked()) << "an incomplete row's button is locked";
    MissionItems* own = ui->RowOf(MissionId::OwnItem);
    ASSERT_NE(own, nullptr) << "a row of the item mission";
    // The text takes both numbers of the record: the target 1 and the item level 2.
    EXPECT_EQ(TextOf(own->_TextDescription), "Get 1 cars of level 2") << "with count and level";
    // The name ends in the number of the kind. Merge is 2, so its button is "missions.claim.2"
    // whichever row it appears in.
    EXPECT_TRUE(Engine::UIRegistry::Find(ClaimName(MissionId::Merge))) << "claim buttons are named by kind";
}

TEST_F(UIMissionManagerTest, RewardViewsShowEveryRewardWithItsPictureAndAmount) {
    LoadMissionScene();
    OpenScreen();
    MissionItems* own = ui->RowOf(MissionId::OwnItem);
    ASSERT_NE(own, nullptr);
    // The count is asserted first because the views are then read by index 0 and 1.
    ASSERT_EQ(own->RewardViewCount(), 2) << "two rewards, two views from the pool";
    const MissionReward* cash = own->RewardView(0);
    EXPECT_EQ(TextOf(cash->_TextValue), "1682K") << "cash shows with its unit: 1682 of unit 1";
    EXPECT_EQ(cash->_Icon->sprite(), Engine::Sprites::Get("icon_coin")) << "with the coin picture";
    const MissionReward* diamonds = own->RewardView(1);
    EXPECT_EQ(TextOf(diamonds->_TextValue), "1") << "one diamond";
    EXPECT_EQ(diamonds->_Icon->sprite(), Engine::Sprites::Get("icon_diamond")) << "with the diamond picture";
    // Speed-up belongs to level 1 of the item mission and isn't on screen here, so its picture is
    // asked from the manager directly.
    const std::string* icon = ApplicationManager::Instance->GetIconReward(RewardId::SpeedUp);
    ASSERT_NE(icon, nullptr) << "every reward kind has a picture";
    EXPECT_EQ(*icon, "icon_speedup") << "speed-up's";
}

TEST_F(UIMissionManagerTest, ProgressUnlocksTheClaimAndTheClaimPaysOnce) {
    LoadMissionScene();
    OpenScreen();
    Merges(2);
    MissionItems* merge = ui->RowOf(MissionId::Merge);
    // No frame is stepped between the merges and this read, so the row must follow the update
    // event itself.
    EXPECT_EQ(TextOf(merge->_TextProcess), "2/3") << "progress shows as it comes";
    EXPECT_TRUE(merge->IsLocked()) << "still locked";
    EXPECT_EQ(Notice(), "") << "no notice yet";
    Merges(1);
    EXPECT_EQ(TextOf(merge->_TextProcess), "3/3") << "complete";
    EXPECT_FALSE(merge->IsLocked()) << "the claim unlocks";
    EXPECT_TRUE(merge->IsCompleted()) << "the row is completed";
    EXPECT_EQ(Notice(), ApplicationLanguage::Text_completed_mission) << "the completed notice shows";
    EXPECT_TRUE(UIGameManager::Instance->IsMissionBadgeShown()) << "and the HUD badge";

    ASSERT_TRUE(TapWidget(ClaimName(MissionId::Merge)));
    EXPECT_EQ(PlayerData::Diamonds, 2) << "the claim pays the 2 diamonds";
    // The claim sends a layout refresh, so the row is looked up again instead of relying on the
    // pointer taken before it.
    merge = ui->RowOf(MissionId::Merge);
    ASSERT_NE(merge, nullptr) << "the row shows the next level";
    EXPECT_EQ(TextOf(merge->_TextDescription), "Merge 5 times") << "level 1's description";
    EXPECT_EQ(TextOf(merge->_TextProcess), "0/5") << "from 0";
    EXPECT_TRUE(merge->IsLocked()) << "locked again";
    EXPECT_FALSE(UIGameManager::Instance->IsMissionBadgeShown()) << "the badge goes";

    // The same button now belongs to level 1 at 0 of 5. The tap reaches the model, which must
    // refuse it.
    ASSERT_TRUE(TapWidget(ClaimName(MissionId::Merge)));
    EXPECT_EQ(PlayerData::Diamonds, 2) << "a second tap pays nothing";
    EXPECT_EQ(Message(), ApplicationLanguage::Text_description_mission_not_complete)
        << "it tells the mission is not complete";
}

TEST_F(UIMissionManagerTest, TheCompletedNoticeShowsOncePerCompletion) {
    LoadMissionScene();
    // OpenScreen is left out on purpose: the notice has to appear for a player who is on the
    // board.
    Merges(3);
    ASSERT_EQ(Notice(), ApplicationLanguage::Text_completed_mission)
        << "the notice shows, screen closed or not";
    StepSeconds(3.0f);
    ASSERT_EQ(Notice(), "") << "and runs out";
    // These are merges 4 and 5 of a quest held at 3 of 3. They still send progress updates, so the
    // notice must depend on the level becoming complete and not on an update arriving.
    Merges(2);
    EXPECT_EQ(Notice(), "") << "further merges of a completed quest do not show it again";
}

TEST_F(UIMissionManagerTest, AnIncompleteClaimShowsTheMessageAndChangesNothing) {
    LoadMissionScene();
    OpenScreen();
    // One of three merges, so there is progress that a wrongly accepted claim would wipe.
    Merges(1);
    sounds.clear();
    ASSERT_TRUE(TapWidget(ClaimName(MissionId::Merge))) << "a locked button still takes the tap";
    EXPECT_EQ(Message(), ApplicationLanguage::Text_description_mission_not_complete)
        << "the not-complete message";
    EXPECT_EQ(sounds, std::vector<std::int32_t>{kTapOnButton}) << "after the button sound";
    EXPECT_EQ(missions->GetQuantity(MissionId::Merge), 1) << "progress unchanged";
    EXPECT_EQ(PlayerData::GetMissionLevel(MissionId::Merge), 0) << "level unchanged";
    EXPECT_EQ(PlayerData::Diamonds, 0) << "nothing paid";
}

TEST_F(UIMissionManagerTest, TheLastNormalMissionClaimedShowsTheNormalNotice) {
    // The usual item mission has a second level and would stay in the list after a claim. This
    // chain of one level empties the normal list with a single claim.
    UseTables(DailyTable(),
              {MissionData(MissionId::OwnItem, {Level(0, 1, {{RewardId::Diamonds, 1, 0}}, 2)})});
    LoadMissionScene();
    OpenScreen();
    // The claim button sits in the normal list, which is hidden while the daily tab is open, so
    // the tab is changed before the button is tapped.
    ASSERT_TRUE(TapWidget("missions.tab.normal"));
    EXPECT_EQ(ui->CurrentTab(), UIMissionManager::Tab::Normal) << "the normal tab";
    Post(MissionId::OwnItem, 2);
    ASSERT_TRUE(TapWidget(ClaimName(MissionId::OwnItem)));
    EXPECT_EQ(ui->NormalShownCount(), 0) << "the mission is gone";
    EXPECT_TRUE(ui->IsNoticeNormalShown()) << "the notice that no mission is left";
    EXPECT_TRUE(Shown(ui->_NoticeNormal)) << "shows";
    EXPECT_EQ(TextOf(ui->_TextNoticeNormal), ApplicationLanguage::Text_out_of_mission) << "with its text";
    EXPECT_FALSE(Engine::UIRegistry::Find(ClaimName(MissionId::OwnItem)).shown)
        << "and its claim button is gone";
}

TEST_F(UIMissionManagerTest, AllDailyQuestsClaimedShowTheNoticeAndTheCountdownAfterARestart) {
    // Today's date keeps the start-up check from resetting the daily kinds. With an older date the
    // levels saved below would go back to 0 and the rows would show.
    PlayerData::_LastTimeDailyQuest = "06/01/2026";
    PlayerData::SaveMissionLevel(MissionId::Merge, 2); // past both levels
    // The bonus quest has level 0 alone, so a saved level of 1 is already past its end.
    PlayerData::SaveMissionLevel(MissionId::GetBonus, 1);
    LoadMissionScene();
    OpenScreen();
    EXPECT_EQ(ui->DailyShownCount(), 0) << "no daily row";
    EXPECT_TRUE(Shown(ui->_NoticeDaily)) << "the daily notice shows";
    EXPECT_EQ(TextOf(ui->_TextNoticeDaily), ApplicationLanguage::Text_daily_quest_will_back)
        << "with its text";
    EXPECT_TRUE(Shown(ui->_TimeDaily)) << "and the time until the quests come back";
    EXPECT_TRUE(missions->_IsUpdateTime) << "the countdown runs";
    const std::string before = TextOf(ui->_TextTimeDaily);
    // rfind with position 0 is a test for a prefix: it accepts 11:59:50 to 11:59:59, which leaves
    // room for the seconds spent on loading and opening.
    EXPECT_TRUE(before == "12:00:00" || before.rfind("11:59:5", 0) == 0)
        << "noon: twelve hours to the next UTC midnight, not " << before;
    // A little over two seconds, so at least one once-a-second update falls inside the wait.
    StepSeconds(2.2f);
    EXPECT_NE(TextOf(ui->_TextTimeDaily), before) << "the text counts down while the screen is open";
}

TEST_F(UIMissionManagerTest, TheCountdownRunningOutRebuildsTheDailyRows) {
    // Two seconds before midnight, set before the load so that the countdown starts with that
    // little time left.
    Engine::UtcClock::SetFixed(At(23, 59, 58));
    PlayerData::_LastTimeDailyQuest = "06/01/2026";
    PlayerData::SaveMissionLevel(MissionId::Merge, 2);
    PlayerData::SaveMissionLevel(MissionId::GetBonus, 1);
    LoadMissionScene();
    OpenScreen();
    ASSERT_EQ(ui->DailyShownCount(), 0) << "every daily quest claimed today";
    // Moved to 00:00:01 of the next day before the frames run, so that the model finds a new date
    // when its countdown ends. The 4 s stepped are more than the 2 s that were left.
    Engine::UtcClock::SetFixed(At(0, 0, 1, 1));
    StepSeconds(4.0f);
    // The screen was open all the time and isn't opened again, so the rows must come back through
    // the refresh that the reset sends.
    EXPECT_EQ(ui->DailyShownCount(), 2) << "after midnight both quests are back";
    EXPECT_FALSE(Shown(ui->_NoticeDaily)) << "the notice goes";
    EXPECT_FALSE(Shown(ui->_TimeDaily)) << "with the time";
    ASSERT_NE(ui->RowOf(MissionId::Merge), nullptr);
    // The saved level was 2, past the chain. The text of level 0 shows that the reset put the
    // level back as well as the quantity.
    EXPECT_EQ(TextOf(ui->RowOf(MissionId::Merge)->_TextDescription), "Merge 3 times") << "at level 0";
}

TEST_F(UIMissionManagerTest, OpeningTheShopClosesTheMissionsScreenFirst) {
    LoadMissionScene();
    OpenScreen();
    ShopManager* shop = ShopManager::InstanceLookup();
    ASSERT_NE(shop, nullptr) << "the scene has a shop";
    // The shop is opened over the missions screen by a direct call, with no tap on the close
    // button first.
    shop->EnableShop();
    Step(2);
    EXPECT_FALSE(ui->IsEnable()) << "the missions screen ran its closing steps";
    EXPECT_FALSE(Shown(ui->_Hud)) << "and is hidden";
    EXPECT_EQ(ApplicationManager::Instance->GetDialog(), static_cast<IDialog*>(shop))
        << "the shop is the dialog";
    // Closing the missions screen gives touches back to the board, so the shop has to block them
    // after that close. In the other order the board would take touches under the open shop.
    EXPECT_FALSE(board->IsTouchReady()) << "the board stays untouchable under the shop";
}

TEST_F(UIMissionManagerTest, TabsShowTheirOwnList) {
    LoadMissionScene();
    OpenScreen();
    EXPECT_EQ(ui->CurrentTab(), UIMissionManager::Tab::Daily) << "the daily tab first";
    EXPECT_TRUE(Shown(ui->_TabDaily)) << "its list shows";
    EXPECT_FALSE(Shown(ui->_TabNormal)) << "the other does not";
    EXPECT_EQ(TextOf(ui->_TextTitle), ApplicationLanguage::Text_label_daily_quest) << "the title names it";
    // One tap has to swap both lists and the title, so the checks below look at the list that
    // appears and also at the one that must go.
    ASSERT_TRUE(TapWidget("missions.tab.normal"));
    EXPECT_TRUE(Shown(ui->_TabNormal)) << "the normal list";
    EXPECT_FALSE(Shown(ui->_TabDaily)) << "in place of the daily one";
    EXPECT_EQ(TextOf(ui->_TextTitle), ApplicationLanguage::Text_label_normal_quest)
        << "and the title follows";
}

} // namespace
