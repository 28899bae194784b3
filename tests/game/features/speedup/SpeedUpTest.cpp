// The speed-up in the game scene: its dialog and purchases, the count-down and what it posts,
// the HUD indicator, the start effect, and the seconds kept through pauses and restarts.
#include "tests/game/features/shop/ShopSceneFixture.h"

#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/SpeedUpManagerExtension.h"
#include "game/core/StringExtensions.h"
#include "game/features/speedup/SpeedUpManager.h"
#include "game/features/speedup/UISpeedUpHub.h"
#include "game/features/speedup/UISpeedUpManager.h"

#include <string>
#include <vector>

namespace {

// Runs the speed-up inside the loaded game scene and checks it from four sides: the seconds in
// PlayerData, the value in the store, the HUD and the posted events. A test first prepares saved
// seconds or balances, then loads the scene, and only then taps widgets or calls the manager. Time
// moves only through the fixture's step calls, so the count-down can be checked at exact moments.
// The parameterised purchase cases reuse the same helpers.
class SpeedUpTest : public ShopSceneFixture {
protected:
    void SetUp() override {
        ShopSceneFixture::SetUp();
        // Keeps every posted value in order, so a test can check both how many posts came and what
        // the last one said. It has to be set before LoadSpeedUpScene registers it.
        m_Recorder = [this](bool on) { posts.push_back(on); };
    }
    // Call it before LoadSpeedUpScene, so that the scene starts with these seconds.
    void SaveSeconds(int seconds) {
        PlayerData::TotalTimeSpeedUp = seconds;
        PlayerData::SaveTime();
    }
    // The ASSERT lines end only this helper, not the calling test, so after a failure the test
    // goes on with pointers that may be null.
    void LoadSpeedUpScene(int frames = 2) {
        LoadScene(0);
        // Registered before the first frames are stepped, so a post made during them is recorded
        // too.
        ActionManagerExtension::RegisterActionEvent<ActionEnums::ActionID::SpeedUp>(this, m_Recorder);
        Step(frames);
        speedUp = SpeedUpManager::InstanceLookup();
        ASSERT_NE(speedUp, nullptr) << "the game scene has a speed-up manager";
        // Cleared first because the loop searches only while hub is null; a pointer left from an
        // earlier load would stop the search.
        hub = nullptr;
        for (Engine::GameObject* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects())
            if (hub == nullptr)
                hub = root->GetComponentInChildren<UISpeedUpHub>(true);
        ASSERT_NE(hub, nullptr) << "the HUD's speed-up button has its indicator";
    }
    void Open() {
        ASSERT_TRUE(TapWidget("speedup")) << "the HUD's button opens the dialog";
        ASSERT_TRUE(speedUp->IsEnable()) << "the dialog is open";
    }
    // The default of -1 tells a key that was never written from a stored 0.
    static int Stored() { return Engine::PlayerPrefs::GetInt(PlayerData::KeyTime, -1); }

    SpeedUpManager* speedUp = nullptr;
    UISpeedUpHub* hub = nullptr;
    std::vector<bool> posts;
    Engine::Delegate<void(bool)> m_Recorder;
};

TEST_F(SpeedUpTest, TheHudButtonOpensTheDialogAndItsCloseButtonClosesIt) {
    LoadSpeedUpScene();
    Open();
    EXPECT_EQ(speedUp->_UiSpeedUpManager->_TextTitle->text(), ApplicationLanguage::Text_label_speed_up)
        << "title";
    EXPECT_EQ(speedUp->_UiSpeedUpManager->_DescriptionAddSeconds->text(), "Add another 150 seconds")
        << "the seconds a purchase adds";
    EXPECT_EQ(speedUp->_UiSpeedUpManager->_TextDiamondPrice->text(), "3") << "the diamond price";
    EXPECT_FALSE(board->IsTouchReady()) << "the board ignores touches while it is open";
    ASSERT_TRUE(TapWidget("speedup.close"));
    EXPECT_FALSE(speedUp->IsEnable()) << "closed";
    EXPECT_TRUE(board->IsTouchReady()) << "the board takes touches again";
}

TEST_F(SpeedUpTest, FourHundredSecondsAndAFreeSpeedUpGiveTheCap) {
    SaveSeconds(400);
    LoadSpeedUpScene();
    // Calls the reward's completion directly, so no advertisement has to run. A second lost while
    // loading would not matter: 399 + 150 is still over 480.
    speedUp->OnBuySpeedUpCompleted(); // the advertisement's reward
    EXPECT_EQ(PlayerData::TotalTimeSpeedUp, 480) << "400 + 150 stops at 480, not 550";
    EXPECT_EQ(Stored(), 480) << "saved at once";
}

// One purchase: the diamonds before it, and the diamonds and seconds expected after it.
struct DiamondCase {
    const char* name;
    int diamonds;
    int diamondsAfter;
    int secondsAfter;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace;
// otherwise a failure prints the struct's raw bytes.
void PrintTo(const DiamondCase& c, std::ostream* os) {
    *os << c.name;
}

// Adds only the parameter interface, because the fixture already brings the GoogleTest base class.
class SpeedUpDiamondTest : public SpeedUpTest, public testing::WithParamInterface<DiamondCase> {};

TEST_P(SpeedUpDiamondTest, ABoughtSpeedUpCostsThreeDiamonds) {
    const DiamondCase& c = GetParam();
    SetBalances(0.0, 0, c.diamonds);
    LoadSpeedUpScene();
    Open();
    ASSERT_TRUE(TapWidget("speedup.diamonds"));
    EXPECT_EQ(PlayerData::Diamonds, c.diamondsAfter) << c.name;
    // One second of slack, as the count-down may step during the tap: 149 or 150 passes for a
    // bought speed-up.
    EXPECT_GE(PlayerData::TotalTimeSpeedUp, c.secondsAfter - 1) << c.name;
    EXPECT_LE(PlayerData::TotalTimeSpeedUp, c.secondsAfter) << c.name;
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(PlayerData::KeyDiamonds, -1), c.diamondsAfter) << "diamonds saved";
}

// The cases sit around the price of 3: one below it, exactly on it, and well above it, where 10 -
// 3 leaves 7.
INSTANTIATE_TEST_SUITE_P(Balances, SpeedUpDiamondTest,
                         testing::Values(DiamondCase{"TwoDiamondsBuyNothing", 2, 2, 0},
                                         DiamondCase{"ExactlyThreeBuy150Seconds", 3, 0, 150},
                                         DiamondCase{"TenLeaveSeven", 10, 7, 150}),
                         [](const testing::TestParamInfo<DiamondCase>& info) {
                             // GoogleTest puts this name into the test's name, so it must be
                             // unique and hold only letters, digits or underscores.
                             return std::string(info.param.name);
                         });

TEST_F(SpeedUpTest, AtTheCapAPurchaseIsRefusedWithAMessageAndCostsNothing) {
    SetBalances(0.0, 0, 10);
    LoadSpeedUpScene();
    Open();
    // Filled after the dialog is open, since seconds lost while opening it would leave room below
    // the cap and the purchase would be accepted.
    speedUp->AddSpeedUP(480); // full at the moment of the tap
    const int before = PlayerData::TotalTimeSpeedUp;
    ASSERT_EQ(before, 480);
    ASSERT_TRUE(TapWidget("speedup.diamonds"));
    EXPECT_EQ(PlayerData::Diamonds, 10) << "no diamonds taken for 0 s";
    EXPECT_EQ(PlayerData::TotalTimeSpeedUp, before) << "no seconds added";
    EXPECT_EQ(Message(), StringExtensions::Localize(SpeedUpManager::TextKeyFull)) << "the player is told why";
    EXPECT_EQ(Message(), "Speed boost is already full!") << "in English";
    // Without clearing, the check after the advertisement tap would pass on the message left by
    // the diamond tap.
    ClearMessage();
    speedUp->AddSpeedUP(480);
    ASSERT_TRUE(TapWidget("speedup.ad"));
    EXPECT_EQ(Message(), StringExtensions::Localize(SpeedUpManager::TextKeyFull))
        << "no advertisement is watched for nothing either";
}

TEST_F(SpeedUpTest, TenSavedSecondsCountDownThenSpeedUpEndsAndZeroIsSaved) {
    SaveSeconds(10);
    LoadSpeedUpScene(1);
    EXPECT_TRUE(speedUp->IsReadyToUse) << "the saved seconds run from the start";
    EXPECT_TRUE(Runner()->IsSpeedUp()) << "the race line runs fast";
    // The steps fall at about 0, 1, ... 9 seconds, so 9.5 seconds lies between the tenth step and
    // the eleventh. Reaching 0 and ending are separate steps.
    StepSeconds(9.5f);
    EXPECT_EQ(PlayerData::TotalTimeSpeedUp, 0) << "ten steps count 10 down to 0";
    EXPECT_TRUE(posts.empty()) << "no end posted yet";
    StepSeconds(1.0f);
    ASSERT_EQ(posts.size(), 1u) << "the eleventh step ends it";
    EXPECT_FALSE(posts.back()) << "with SpeedUp false";
    EXPECT_FALSE(Runner()->IsSpeedUp()) << "the race line slows down";
    EXPECT_EQ(Stored(), 0) << "0 is saved";
}

TEST_F(SpeedUpTest, TheHudIndicatorShowsTheIconWhenIdleAndTheTimeWhileRunning) {
    LoadSpeedUpScene();
    EXPECT_FALSE(hub->_TimePanel->activeSelf()) << "idle: no time panel";
    EXPECT_TRUE(hub->_IconSpeedUp->activeSelf()) << "idle: the button's icon";
    // 150 seconds are 2 minutes 30, and three seconds later 147 are shown as 02:27.
    SpeedUpManagerExtension::AddSpeedUP(150); // as missions and the wheel grant it
    Step();
    EXPECT_TRUE(hub->_TimePanel->activeSelf()) << "running: the time panel";
    EXPECT_FALSE(hub->_IconSpeedUp->activeSelf()) << "running: no icon";
    EXPECT_EQ(hub->_TextTime->text(), "02:30") << "the time left";
    StepSeconds(3.0f);
    EXPECT_EQ(hub->_TextTime->text(), "02:27") << "counting down";
}

TEST_F(SpeedUpTest, StartingFromNoneInTheDialogShowsTheStartEffectOnceOnClosing) {
    LoadSpeedUpScene();
    Open();
    speedUp->OnBuySpeedUpCompleted();
    ASSERT_TRUE(TapWidget("speedup.close"));
    EXPECT_EQ(speedUp->EffectsShown(), 1) << "the start effect shows on closing";
    EXPECT_EQ(IdleCount(PoolEnums::PoolId::FxUIDisplaySpeedUp), 0) << "taken from its pool";
    // The idle count shows whether the effect is in use: 0 while it is on screen, 1 after it has
    // been returned.
    StepSeconds(1.5f);
    EXPECT_EQ(IdleCount(PoolEnums::PoolId::FxUIDisplaySpeedUp), 1) << "and back in it a moment later";
    Open();
    // About 148 seconds are still running here, so the purchase fits under 480 and is accepted.
    // The effect stays away because the speed-up was already running when the dialog opened.
    speedUp->OnBuySpeedUpCompleted();
    ASSERT_TRUE(TapWidget("speedup.close"));
    EXPECT_EQ(speedUp->EffectsShown(), 1) << "opened while running: no effect on closing";
}

TEST_F(SpeedUpTest, TheSecondsLeftGoToTheStoreEveryStepAndAreCommittedOnPause) {
    SetBalances(0.0, 0, 3);
    LoadSpeedUpScene();
    Open();
    ASSERT_TRUE(TapWidget("speedup.diamonds"));
    ASSERT_TRUE(TapWidget("speedup.close"));
    StepSeconds(20.0f);
    const int left = PlayerData::TotalTimeSpeedUp;
    // 150 bought seconds less 20 leave about 130; the bound of 135 allows for the exact moment of
    // the steps.
    ASSERT_LT(left, 135) << "the count-down ran";
    EXPECT_EQ(Stored(), left) << "every step writes the seconds left, for the store's autosave to commit";
    loop->SetPaused(true);
    EXPECT_FALSE(Engine::PlayerPrefs::Store().HasUnsavedChanges()) << "the pause committed everything";
    EXPECT_EQ(Stored(), left) << "including the seconds left";
    loop->SetPaused(false);
    // A restart from what was committed: never more seconds than were left.
    Restart(2);
    EXPECT_LE(PlayerData::TotalTimeSpeedUp, left) << "no free time after a restart";
    // The two frames run by the restart may already count, hence up to two seconds less than
    // before.
    EXPECT_GE(PlayerData::TotalTimeSpeedUp, left - 2) << "and no time lost";
}

} // namespace
