// The tutorial in the game scene: the first run's messages and its locks, a guided step that
// waits for an open dialog, hints with nothing to point at, the idle hints and their timing,
// and the idle hints going on after a tutorial id that runs nothing.
#include "tests/game/features/ScreenSceneFixture.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/HudLinks.h"
#include "game/features/diamonds/DiamondManager.h"
#include "game/features/tutorial/TutorialManager.h"
#include "game/hud/UIGameManager.h"
#include "game/services/ApplicationLanguage.h"
#include "game/services/ApplicationManager.h"

#include <gtest/gtest.h>

namespace {

using TutorialId = TutorialEnums::TutorialId;

// Plays the tutorial in the loaded game scene and watches it through the running id, the message
// text, the hand and the HUD's locks. A test chooses the saved state before Load: GuideFirstRun
// for a fresh first run, or SkipTutorial for a completed one, where hints come from idle time or
// from ExecuteTutorial. Frames are then stepped and touches simulated, because messages, hints and
// their endings depend on elapsed time and on touches.
class TutorialTest : public ScreenSceneFixture {
protected:
    // Saved items and the tutorial state must be set before this call. Its ASSERT lines end only
    // the helper, not the test that called it.
    void Load() {
        LoadScene(2);
        tutorial = TutorialManager::InstanceLookup();
        ASSERT_NE(tutorial, nullptr) << "the game scene has the tutorial";
        hud = UIGameManager::InstanceLookup();
        ASSERT_NE(hud, nullptr) << "and the HUD";
    }
    // Returns an empty string while the panel is hidden, so text left in the label does not count
    // as a shown message.
    std::string Message() const {
        return tutorial->_TransformMessagePanel->activeInHierarchy() ? tutorial->_TextMessageDisplay->text()
                                                                     : std::string();
    }
    bool HandShown() const { return tutorial->IsHandShown(); }
    // A touch on the board where no car stands (between the board and the line).
    void TouchEmpty() { Tap(Centre(0, 0) + Engine::Vector3{-3.0f, 0.0f, 0.0f}, 0.2f); }
    // Fills every free cell with a box.
    void FillBoard() {
        // Ends only because each reward box takes a free cell; a call that placed nothing would
        // loop forever.
        while (board->IsFreeIndexGrid())
            board->SetRandomTouchBoxReward();
        // Gives the new boxes two frames on the board before a test asks for a hint.
        Step(2);
    }

    TutorialManager* tutorial = nullptr;
    UIGameManager* hud = nullptr;
};

TEST_F(TutorialTest, AFreshSaveShowsThreeMessagesEachUntilATouchWithTheHudAndBoardLocked) {
    GuideFirstRun();
    Load();
    EXPECT_EQ(tutorial->_TutorialId, TutorialId::HowToPlayGame)
        << "a fresh save starts the first-run tutorial";
    StepSeconds(2.5f);
    EXPECT_EQ(Message(), ApplicationLanguage::Text_description_welcome_racer) << "the first welcome message";
    EXPECT_FALSE(hud->IsInteractReady()) << "the HUD's buttons are locked during the messages";
    EXPECT_FALSE(board->IsInteractGame()) << "and so are merges and line drops";
    // Calls the HUD's method directly instead of tapping, so the lock must hold in the method
    // itself and not just in the button.
    hud->OpenShop();
    Step(2);
    EXPECT_EQ(ApplicationManager::InstanceLookup()->GetDialog(), nullptr)
        << "a locked HUD button opens nothing";
    // Five more seconds without input show that the message has no time limit.
    StepSeconds(5.0f);
    EXPECT_EQ(Message(), ApplicationLanguage::Text_description_welcome_racer)
        << "a message waits for a touch";

    ASSERT_TRUE(TapWidget("tutorial.next"));
    StepSeconds(1.0f);
    EXPECT_EQ(Message(), ApplicationLanguage::Text_description_racing) << "a touch shows the second message";
    ASSERT_TRUE(TapWidget("tutorial.next"));
    StepSeconds(1.0f);
    EXPECT_EQ(Message(), ApplicationLanguage::Text_description_go_go) << "then the third";
    ASSERT_TRUE(TapWidget("tutorial.next"));
    StepSeconds(1.5f);
    EXPECT_FALSE(tutorial->_TransformBoardMessage->activeSelf()) << "after the third the message board goes";
    EXPECT_EQ(tutorial->StepName(), "how_to_touch_box") << "and the first guided step begins";
    EXPECT_TRUE(HandShown()) << "the hand shows it";
    // The hand is compared with the button in x and y only, within a thousandth; its depth is not
    // checked.
    const Engine::Vector3 at = tutorial->_TransformHandFrom->transform().position();
    const Engine::Vector3 box = hud->GetPositionTouchBox();
    EXPECT_NEAR(at.x, box.x, 1e-3) << "on the HUD's touch-box button";
    EXPECT_NEAR(at.y, box.y, 1e-3);
    EXPECT_FALSE(hud->IsInteractReady()) << "the guided step keeps the HUD locked";
    // Passing the three messages does not complete the first run; the guided steps still have to
    // follow.
    EXPECT_FALSE(PlayerData::IsTutorialCompleted(TutorialId::HowToPlayGame)) << "nothing is saved yet";
}

TEST_F(TutorialTest, AGuidedStepWaitsUntilTheOpenDialogCloses) {
    GuideFirstRun();
    Load();
    StepSeconds(2.5f);
    ASSERT_TRUE(TapWidget("tutorial.next"));
    StepSeconds(1.0f);
    ASSERT_TRUE(TapWidget("tutorial.next"));
    StepSeconds(1.0f);
    // Opened through HudLinks because the HUD's own buttons are locked at this point. The third
    // message is still up, so the dialog is already open when the guided step is due.
    ASSERT_TRUE(HudLinks::OpenScreen(HudLinks::Screen::DiamondsShop))
        << "a dialog opens over the last message";
    ASSERT_TRUE(TapWidget("tutorial.next"));
    // Twice the 1.5 seconds after which the hand is visible when no dialog is open, so a hand that
    // ignored the dialog would have appeared by now.
    StepSeconds(3.0f);
    EXPECT_FALSE(HandShown()) << "while the dialog is open the hand stays hidden";
    DiamondManager::InstanceLookup()->DisableHud();
    StepSeconds(1.2f);
    EXPECT_TRUE(HandShown()) << "once it closes the guided step shows the hand";
    EXPECT_EQ(tutorial->StepName(), "how_to_touch_box");
}

TEST_F(TutorialTest, TheBoxHintEndsAtOnceOnAFullBoard) {
    SkipTutorial();
    Load();
    FillBoard();
    tutorial->ExecuteTutorial(TutorialId::HowToTouchBox);
    // Checks after every one of the 120 frames, since a hand that flashed up for a single frame
    // would be missed by one check at the end.
    for (int i = 0; i < 120; ++i) {
        Step();
        ASSERT_FALSE(HandShown()) << "no free cell: the hand is never shown";
    }
    EXPECT_EQ(tutorial->_TutorialId, TutorialId::None) << "and the hint is over";
}

TEST_F(TutorialTest, TheMergeHintEndsAtOnceWithoutAPair) {
    SkipTutorial();
    // A single item on the board cannot form a pair, so the merge hint has nothing to point at.
    SaveItems({{0, 0, 1}});
    Load();
    tutorial->ExecuteTutorial(TutorialId::HowToMerge);
    for (int i = 0; i < 120; ++i) {
        Step();
        ASSERT_FALSE(HandShown()) << "no mergeable pair: the hand is never shown";
    }
    EXPECT_EQ(tutorial->_TutorialId, TutorialId::None) << "and the hint is over";
}

TEST_F(TutorialTest, IdleHintsComeAfterTheSetSecondsAndGoWithATouch) {
    SkipTutorial();
    SaveItems({{0, 0, 1}, {1, 0, 1}});
    Load();
    // Set after loading, on the live manager, so the waits below are measured against a known 10
    // seconds.
    tutorial->_TimeForRecallBack = 10.0f;
    StepSeconds(9.0f);
    EXPECT_FALSE(HandShown()) << "nine seconds without a touch show nothing";
    // 9 + 2 = 11 seconds pass the limit of 10, while the check before it lies a full second below.
    StepSeconds(2.0f);
    EXPECT_TRUE(HandShown()) << "ten seconds without a touch show a hint";
    EXPECT_NE(tutorial->_TutorialId, TutorialId::None) << "with its id running";
    TouchEmpty();
    StepSeconds(0.5f);
    EXPECT_FALSE(HandShown()) << "a touch hides it";
    EXPECT_EQ(tutorial->_TutorialId, TutorialId::None) << "and the hint is over";

    // Eight rounds of 4 seconds make at least 32 seconds, over three times the limit. No single
    // gap reaches 10, so a hint would appear only if a touch failed to restart the wait.
    for (int i = 0; i < 8; ++i) {
        StepSeconds(4.0f);
        ASSERT_FALSE(HandShown()) << "touching the screen every few seconds never shows a hint";
        TouchEmpty();
    }
}

TEST_F(TutorialTest, IdleHintsGoOnAfterATutorialIdThatRunsNothing) {
    SkipTutorial();
    SaveItems({{0, 0, 1}, {1, 0, 1}});
    Load();
    tutorial->_TimeForRecallBack = 10.0f;
    // The id is checked with no frame stepped in between, so it must be back at None when the call
    // returns.
    tutorial->ExecuteTutorial(TutorialId::HowToTouchItemBack);
    EXPECT_EQ(tutorial->_TutorialId, TutorialId::None) << "an id that starts nothing does not stay running";
    StepSeconds(11.0f);
    EXPECT_TRUE(HandShown()) << "so the idle hints still come";
}

TEST_F(TutorialTest, IdleHintsGoOnAfterAHintStartedFromOutside) {
    SkipTutorial();
    SaveItems({{0, 0, 1}, {1, 0, 1}});
    Load();
    tutorial->_TimeForRecallBack = 10.0f;
    // Starts the hint by a direct call rather than by the idle wait, to show that ending it by
    // touch leaves the idle wait working.
    tutorial->ExecuteTutorial(TutorialId::HowToMerge);
    StepSeconds(1.0f);
    ASSERT_TRUE(HandShown()) << "the merge hint shows the hand";
    TouchEmpty();
    StepSeconds(0.5f);
    EXPECT_FALSE(HandShown()) << "a touch ends it";
    EXPECT_EQ(tutorial->_TutorialId, TutorialId::None) << "and its id with it";
    // Counted from the touch, 11.5 seconds have now passed, which is more than the 10 needed.
    StepSeconds(11.0f);
    EXPECT_TRUE(HandShown()) << "the idle hints come again";
}

TEST_F(TutorialTest, ACompletedFirstRunDoesNotStartAgain) {
    SkipTutorial();
    Load();
    // Longer than the 2.5 seconds after which a fresh save is already showing its first message,
    // so a wrongly started first run would be visible.
    StepSeconds(3.0f);
    EXPECT_EQ(tutorial->_TutorialId, TutorialId::None) << "a completed first run is not started";
    EXPECT_FALSE(tutorial->_TransformBoardMessage->activeSelf()) << "no message is shown";
    EXPECT_TRUE(hud->IsInteractReady()) << "and the HUD is not locked";
}

} // namespace
