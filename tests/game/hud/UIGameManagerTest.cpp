// The game HUD in the real game scene: balances and their refresh actions, the level and its
// experience bar, the earning rate, the touch-box button and its reload, the counters that
// dialogs switch, the openers and the interface lock, the mission badge and the points that
// flying rewards aim at.
#include "tests/game/hud/HudSceneFixture.h"
#include "tests/game/hud/HudScreens.h"

#include "engine/graphics/Sprites.h"
#include "engine/input/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"
#include "game/services/ApplicationLanguage.h"
#include "game/core/UIGameManagerExtension.h"
#include "game/hud/UILanguageManager.h"
#include "game/core/Contains.h"
#include "game/core/GameConfig.h"
#include "game/core/TextView.h"
#include "tests/engine/EngineFixture.h"

#include <fmt/format.h>

#include <cmath>
#include <functional>

namespace {

using ActionID = ActionEnums::ActionID;
using HudScreen = HudLinks::Screen;

// Each test calls LoadHud itself rather than leaving it to SetUp, so it can still change saved
// data, level tables or board items before the scene reads them. Code that uses hud, board or
// messages belongs after that call.
class UIGameManagerTest : public HudSceneFixture {
protected:
    // The balances go in after the base SetUp and before a test's LoadHud, so the HUD starts from
    // known numbers. Several expectations repeat them literally, such as "124", "6" and "7/...",
    // and must change along with these values.
    void SetUp() override {
        HudSceneFixture::SetUp();
        PlayerData::Coins = 48250.0;
        PlayerData::CoinUnit = 0;
        PlayerData::Coca = 1500.0;
        PlayerData::CocaUnit = 0;
        PlayerData::Diamonds = 124;
        PlayerData::Level = 6;
        PlayerData::Exp = 7;
    }
    // The counting screens go first, so their install tokens are released before the base fixture
    // takes down its own state. The sprite registry is shared between tests, so the flags one of
    // them registers are cleared here.
    void TearDown() override {
        screens.reset();
        Engine::Sprites::Clear();
        HudSceneFixture::TearDown();
    }

    // Expected balances pass through the application's own formatter instead of being written out,
    // so the tests check which number is shown and not how it is abbreviated. It reads
    // ApplicationManager::Instance, so call it only once the scene has been loaded.
    std::string Shown(double value, std::int32_t unit) const {
        return ApplicationManager::Instance->AppendFromUnit(value, unit);
    }
    // Returns a reference to the live text, so a test that compares before and after must copy it
    // into a std::string first.
    const std::string& WorldCoins() const { return hud->_TextCoins->text(); }
    float Reload() const { return hud->CurrentProcessTimeGetReward(); }

    // Every screen absent, whatever the scene holds: the scene's own screens are destroyed.
    void RemoveAllScreens() {
        DestroySceneScreens();
        Step(1);
    }
    // Every opener counts its calls; the HUD must reach exactly the one of its button. Installed
    // once the scene runs, these take the place of the scene's own screens.
    void InstallAllScreens() { screens.emplace(); }
    // Gives 0 while no counting screens are installed, so a test that never calls
    // InstallAllScreens can still ask.
    int Opened(HudScreen screen) const { return screens ? screens->Opened(screen) : 0; }
    int OpenedTotal() const { return screens ? screens->Total() : 0; }

    // Empty until InstallAllScreens builds it in place, which it must do because CountingScreens
    // cannot be copied. Its lifetime is the time during which the counting screens answer.
    std::optional<CountingScreens> screens;
};

// The widget names of the openers and the screen each opens (the language dialog is the scene's).
struct OpenerCase {
    const char* widget;
    HudScreen screen;
};
// A screen may appear only once here: EachOpenerReachesItsScreen expects a count of exactly 1
// after tapping its widget, and a second row for the same screen would read 2.
const OpenerCase kOpeners[] = {
    {"shop", HudScreen::Shop},        {"speedup", HudScreen::SpeedUp},
    {"coca", HudScreen::TradeCoca},   {"diamonds", HudScreen::DiamondsShop},
    {"wheel", HudScreen::WheelLucky}, {"settings", HudScreen::Settings},
    {"missions", HudScreen::Mission},
};

// ---- Start-up -------------------------------------------------------------------------------------

TEST_F(UIGameManagerTest, StartUpShowsTheSavedBalancesLevelAndExperience) {
    LoadHud();
    EXPECT_EQ(WorldCoins(), Shown(48250.0, 0)) << "the coins text over the board shows the saved coins";
    EXPECT_EQ(hud->_TextDiamonds->text(), "124") << "diamonds in decimal";
    EXPECT_EQ(hud->_TextCoca->text(), Shown(1500.0, 0)) << "fuel as the application formats it";
    EXPECT_EQ(hud->_TextLevel->text(), "6") << "the player level";
    // Checked with ASSERT because the threshold is the divisor of the expected fill below; a zero
    // would make that comparison meaningless.
    ASSERT_GT(Contains::ExpNeedReach, 0) << "level 6 has a threshold in the shipped table";
    EXPECT_EQ(hud->_TextExp->text(), fmt::format("7/{}", Contains::ExpNeedReach))
        << "experience over threshold";
    // Compares the target and not the drawn fill, since the bar is still animating towards it
    // right after loading.
    EXPECT_FLOAT_EQ(hud->TargetExpFill(), 7.0f / static_cast<float>(Contains::ExpNeedReach))
        << "the bar heads for Exp / ExpNeedReach";
    EXPECT_TRUE(hud->_TransformHubLevel->activeSelf()) << "the level counter is shown";
    EXPECT_FALSE(hud->_TransformHubCoin->activeSelf()) << "the coins counter waits for a dialog";
    EXPECT_TRUE(hud->IsReady()) << "the touch box works once started";
    EXPECT_TRUE(hud->IsInteractReady()) << "the openers work once started";
    EXPECT_FLOAT_EQ(hud->MaxTimeGetReward(), 8.0f) << "an 8 s reload";
    // The tolerance leaves room for one frame of about 0.017 s to have run during loading.
    EXPECT_NEAR(Reload(), 8.0f, 0.02f) << "the reload starts full";
    EXPECT_EQ(hud->_TextProfitPerSec->text(), "0/sec") << "no racer: nothing earned per second";
}

TEST_F(UIGameManagerTest, EarningRateShowsTheRacersRateInTheCurrentLanguage) {
    // Items and the moving one are saved before LoadHud because the racer is restored from the
    // save while the scene loads.
    SaveItems({{0, 0, 3}, {1, 0, 2}});
    PlayerData::SaveItemMoving(1, 0, 0);
    LoadHud();
    ASSERT_EQ(Earnings()->GetRacerCount(), 1) << "one racer restored on the line";
    const std::string rate = Earnings()->GetProfitPerSec();
    // Without this check a racer that earned nothing would show the same "0/sec" as an empty line,
    // and the test would prove nothing.
    ASSERT_NE(rate, "0") << "the racer earns";
    EXPECT_EQ(hud->_TextProfitPerSec->text(), rate + "/sec") << "the rate in the English format";
    // No frame is stepped between the switch and the check, so the text has to be rewritten inside
    // the language change itself.
    ApplicationLanguage::ChangeLanguage("zh-CHS");
    EXPECT_EQ(hud->_TextProfitPerSec->text(), rate + "/秒") << "RefreshLanguage rewrites it in Chinese";
}

TEST_F(UIGameManagerTest, BrokenRateFormatInTheTextsShowsTheTextAsItIs) {
    LoadHud();
    // The brace opens a placeholder that never closes, so formatting the rate into this text must
    // fail. The HUD has to absorb that failure and fall back to the raw text.
    ApplicationLanguage::Text_description_earning_each_sec = "{0/sec";
    EXPECT_NO_THROW(hud->UpdateTextProfitPerSec())
        << "a bad placeholder in a language file never stops the game";
    EXPECT_EQ(hud->_TextProfitPerSec->text(), "{0/sec") << "the text is shown unformatted";
}

// ---- Balances -------------------------------------------------------------------------------------

TEST_F(UIGameManagerTest, EachRefreshActionRewritesItsBalanceOnly) {
    // Changing the balance and posting its action are separate steps, so that a frame can run
    // between them and show that the change alone does not reach the text.
    struct Case {
        const char* name;
        std::function<void()> post; // the refresh action
        std::function<void()> change;
        std::function<std::string()> shown;
        std::function<std::string()> expected;
    };
    // The lambdas read hud only when they are called, so the table can be built before LoadHud has
    // filled it.
    const Case cases[] = {
        {"coins", [this] { Post<ActionID::RefreshUICoins>(); }, [] { PlayerData::Coins = 999.0; },
         [this] { return WorldCoins(); }, [this] { return Shown(999.0, 0); }},
        {"coca", [this] { Post<ActionID::RefreshUICoca>(); }, [] { PlayerData::Coca = 2500.0; },
         [this] { return hud->_TextCoca->text(); }, [this] { return Shown(2500.0, 0); }},
        {"diamonds", [this] { Post<ActionID::RefreshUIDiamonds>(); }, [] { PlayerData::Diamonds = 77; },
         [this] { return hud->_TextDiamonds->text(); }, [] { return std::string("77"); }},
    };
    LoadHud();
    for (const Case& c : cases) {
        // A copy, because the text behind shown() is rewritten later in the same round.
        const std::string before = c.shown();
        c.change();
        Step();
        EXPECT_EQ(c.shown(), before) << c.name << ": the HUD does not poll the balance";
        c.post();
        EXPECT_EQ(c.shown(), c.expected()) << c.name << ": its refresh action rewrites it";
    }
    EXPECT_EQ(hud->_TextLevel->text(), "6") << "no refresh action touches the level";
}

TEST_F(UIGameManagerTest, BalanceTextsAreRasterisedOnlyWhenTheShownNumberChanges) {
    // A cache becomes valid only once its text has been drawn, so the test records drawing and
    // lets frames run before it takes its first counts.
    UseRecordingBackend();
    PlayerData::Coins = 1000.2;
    LoadHud(2);
    // The coins counter starts hidden and is not written while hidden. It is opened here so that
    // its text is drawn and counted along with the other three.
    hud->EnableHubCoins();
    Step(2);
    const Engine::TextCache& world = hud->_TextCoins->cache();
    const Engine::TextCache& counter = hud->_TextHubCoins->cache();
    const Engine::TextCache& diamonds = hud->_TextDiamonds->cache();
    const Engine::TextCache& coca = hud->_TextCoca->cache();
    ASSERT_TRUE(world.valid() && counter.valid() && diamonds.valid() && coca.valid()) << "all four drawn";
    // Start-up may already have rasterised a text more than once, so the later checks compare with
    // these counts instead of fixed numbers.
    const int worldBuilds = world.rebuildCount(), counterBuilds = counter.rebuildCount();
    const int diamondBuilds = diamonds.rebuildCount(), cocaBuilds = coca.rebuildCount();

    // Changes that do not change the number as shown, and refreshes without any change.
    PlayerData::Coins = 1000.4;
    PlayerData::Coca = 1500.3;
    // Ten rounds make a wrong rebuild obvious: a text that was rasterised on each refresh would be
    // ten builds ahead at the end, not one.
    for (int i = 0; i < 10; ++i) {
        Post<ActionID::RefreshUICoins>();
        Post<ActionID::RefreshUICoca>();
        Post<ActionID::RefreshUIDiamonds>();
        Step();
    }
    EXPECT_EQ(world.rebuildCount(), worldBuilds) << "1000.2 -> 1000.4 shows the same coins: no rebuild";
    EXPECT_EQ(counter.rebuildCount(), counterBuilds) << "nor of the counter's coins";
    EXPECT_EQ(coca.rebuildCount(), cocaBuilds) << "1500 -> 1500.3 shows the same fuel";
    EXPECT_EQ(diamonds.rebuildCount(), diamondBuilds) << "unchanged diamonds are not rebuilt";

    // Each number now differs as shown: coins go from 1000 to 1001, diamonds from 124 to 125, fuel
    // from 1500 to 1600. The three refreshes share one frame, so each cache may grow by exactly
    // one build.
    PlayerData::Coins = 1001.0;
    PlayerData::Diamonds = 125;
    PlayerData::Coca = 1600.0;
    Post<ActionID::RefreshUICoins>();
    Post<ActionID::RefreshUICoca>();
    Post<ActionID::RefreshUIDiamonds>();
    Step();
    EXPECT_EQ(world.rebuildCount(), worldBuilds + 1) << "a new coin number is rasterised once";
    EXPECT_EQ(counter.rebuildCount(), counterBuilds + 1) << "and once in the counter";
    EXPECT_EQ(diamonds.rebuildCount(), diamondBuilds + 1) << "a new diamond count once";
    EXPECT_EQ(coca.rebuildCount(), cocaBuilds + 1) << "a new fuel number once";
}

TEST_F(UIGameManagerTest, CoinsUpdateWithAnimationWritesNothing) {
    LoadHud();
    const std::string before = WorldCoins();
    PlayerData::Coins = 10.0;
    // The flag makes the call return without touching the text, so 48250 stays on the board
    // although the balance is already 10. The same call with false then writes the same balance,
    // which shows that only the flag made the difference.
    UIGameManagerExtension::UpdateTextCoins(true);
    EXPECT_EQ(WorldCoins(), before) << "the purchase's own call leaves the text to its RefreshUICoins";
    UIGameManagerExtension::UpdateTextCoins(false);
    EXPECT_EQ(WorldCoins(), Shown(10.0, 0)) << "the earning's call writes it";
}

TEST_F(UIGameManagerTest, CoinsCounterReplacesTheLevelCounterWhileADialogIsOpen) {
    LoadHud();
    // No refresh is posted before the counter's text is checked, so opening it has to write the
    // current coins. That matters because a hidden counter misses refreshes, as the end of this
    // test shows.
    hud->EnableHubCoins();
    EXPECT_TRUE(hud->IsEnableHubCoins());
    EXPECT_TRUE(hud->_TransformHubCoin->activeSelf()) << "the coins counter is shown";
    EXPECT_FALSE(hud->_TransformHubLevel->activeSelf()) << "in place of the level counter";
    EXPECT_EQ(hud->_TextHubCoins->text(), Shown(48250.0, 0)) << "with the current coins";
    PlayerData::Coins = 50000.0;
    Post<ActionID::RefreshUICoins>();
    EXPECT_EQ(hud->_TextHubCoins->text(), Shown(50000.0, 0)) << "kept current while shown";

    hud->EnableHubLevel();
    EXPECT_FALSE(hud->_TransformHubCoin->activeSelf()) << "hidden again";
    EXPECT_TRUE(hud->_TransformHubLevel->activeSelf()) << "the level counter is back";
    // The counter is hidden at this point, so the two coin texts drift apart: it keeps 50000 while
    // the board's text moves on to 60000.
    PlayerData::Coins = 60000.0;
    Post<ActionID::RefreshUICoins>();
    EXPECT_EQ(hud->_TextHubCoins->text(), Shown(50000.0, 0)) << "the hidden counter is not written";
    EXPECT_EQ(WorldCoins(), Shown(60000.0, 0)) << "the board's coins text is";
}

// ---- Level and experience -------------------------------------------------------------------------

TEST_F(UIGameManagerTest, ExperienceBarAnimatesToItsFillInAFifthOfASecond) {
    LoadHud();
    // Longer than the 0.2 s animation, so the bar rests at its start-up fill and the next change
    // starts from a known place.
    StepSeconds(0.3f);
    const int need = Contains::ExpNeedReach;
    const float start = 7.0f / static_cast<float>(need);
    ASSERT_NEAR(hud->_ImageLevelBar->fillAmount(), start, 1e-4f) << "the start-up fill has been reached";

    // The integer quotient is used for both the experience and the expected fill, so rounding
    // cannot separate them. With a threshold of 25, for example, the experience is 12 and the fill
    // 12/25 = 0.48, up from 7/25 = 0.28. The threshold must be at least 16, or the bar would not
    // grow from 7.
    PlayerData::Exp = need / 2;
    UIGameManagerExtension::UpdateTextExp();
    const float half = static_cast<float>(need / 2) / static_cast<float>(need);
    EXPECT_EQ(hud->_TextExp->text(), fmt::format("{}/{}", need / 2, need)) << "the text changes at once";
    // Six frames are half of the animation's 0.2 s, so the fill must lie strictly between its two
    // ends. The exact value is left open because it depends on the easing.
    Step(6); // 0.1 s
    const float midway = hud->_ImageLevelBar->fillAmount();
    EXPECT_GT(midway, start) << "the bar grows";
    EXPECT_LT(midway, half) << "but has not arrived after 0.1 s";

    // A new gain while the bar moves: the running animation is finished first.
    PlayerData::Exp = need * 3 / 4;
    // No frame runs between this call and the check, so the jump to the old target has to happen
    // inside the call. Without it, the second animation would start from wherever the first had
    // got to.
    UIGameManagerExtension::UpdateTextExp();
    EXPECT_NEAR(hud->_ImageLevelBar->fillAmount(), half, 1e-4f) << "the running animation jumps to its end";
    StepSeconds(0.25f);
    EXPECT_NEAR(hud->_ImageLevelBar->fillAmount(),
                static_cast<float>(need * 3 / 4) / static_cast<float>(need), 1e-4f)
        << "and the bar reaches the new fill after 0.2 s";
}

TEST_F(UIGameManagerTest, TopLevelShowsAFullBarAndMax) {
    struct Case {
        const char* name;
        std::function<void()> prepare; // before the scene loads
        std::function<void()> after;   // once it runs
    };
    const Case cases[] = {
        {"the table's last level", [] { PlayerData::Level = GameConfig::_MaxLevel; }, [] {}},
        {"a level without threshold", [] {}, [] { Contains::ExpNeedReach = 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves the player at the last level, so the level and the tables are put
        // back at the start of each round. The tables come before prepare, which reads
        // GameConfig::_MaxLevel.
        PlayerData::Level = 6;
        tables.ApplyToGameConfig();
        c.prepare();
        LoadHud();
        // The threshold is cleared only once the scene runs, since level 6 has a real one after
        // loading. With 0 there is no fraction Exp / ExpNeedReach to form, so the HUD must set the
        // full bar directly.
        c.after();
        UIGameManagerExtension::UpdateTextExp();
        EXPECT_EQ(hud->_TextExp->text(), "MAX") << "the last level reads MAX";
        EXPECT_FLOAT_EQ(hud->_ImageLevelBar->fillAmount(), 1.0f) << "with a full bar at once";
        // Waiting past the animation time catches a start-up animation that is still running and
        // would pull the bar back to its old target.
        StepSeconds(0.3f);
        EXPECT_FLOAT_EQ(hud->_ImageLevelBar->fillAmount(), 1.0f) << "and it stays full";
        // Each round loads the scene anew, so the old one is dropped here. Do not use hud after
        // this line until the next LoadHud.
        Engine::SceneManager::Reset();
    }
}

TEST_F(UIGameManagerTest, LevelUpRewritesTheLevel) {
    LoadHud();
    // Changing the level alone shows nothing; the text follows only the call that comes next.
    PlayerData::Level = 7;
    UIGameManagerExtension::UpdateTextLevel();
    EXPECT_EQ(hud->_TextLevel->text(), "7") << "the progress code's level-up reaches the HUD";
}

// ---- Touch box ------------------------------------------------------------------------------------

TEST_F(UIGameManagerTest, ReloadRunsDownWithGameTimeAndFillsTheButton) {
    LoadHud();
    // 8 - 3 leaves 5 s, with a few frames of tolerance, and the button's fill is then about 1 -
    // 5/8 = 0.375.
    StepSeconds(3.0f);
    EXPECT_NEAR(Reload(), 5.0f, 0.05f) << "three seconds off the reload";
    EXPECT_NEAR(hud->_ImageGetReward->fillAmount(), 1.0f - Reload() / 8.0f, 1e-4f) << "fill = 1 - reload / 8";
    // Frames keep running at scale 0, so this tells a reload measured in game time from one
    // measured in real time or in frames.
    Engine::Time::SetTimeScale(0.0f);
    const float frozen = Reload();
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(Reload(), frozen) << "the reload stands still while game time does";
    Engine::Time::SetTimeScale(1.0f);
    // About 5 s are left, so 6 s run past the end and would show a negative reload if it were not
    // held at 0.
    StepSeconds(6.0f);
    EXPECT_FLOAT_EQ(Reload(), 0.0f) << "it stops at 0, never below";
    EXPECT_FLOAT_EQ(hud->_ImageGetReward->fillAmount(), 1.0f) << "a full button";
}

TEST_F(UIGameManagerTest, TapsWhileReloadingTakeASecondOffEachThenTheNextDropsABox) {
    LoadHud();
    // The wait leaves about 5 s, so three taps cannot end the reload and none of them may drop a
    // box.
    StepSeconds(3.0f);
    const int freeBefore = board->GetFreeCount();
    ASSERT_GT(freeBefore, 0) << "an empty board has free cells";
    const float before = Reload();
    for (int i = 0; i < 3; ++i)
        TapWidget("touchbox");
    // Each tap also takes three frames, or 0.05 s. From 5 s the three taps leave about 5 - 3 -
    // 0.15 = 1.85 s.
    EXPECT_NEAR(Reload(), before - 3.0f - 0.15f, 0.03f)
        << "three taps: three seconds (plus the taps' frames)";
    EXPECT_EQ(board->GetFreeCount(), freeBefore) << "no box while reloading";
    EXPECT_EQ(SoundCount(AudioEnums::SoundId::TapOnCraft), 3) << "every tap sounds";

    // Enough to run out the remaining 1.85 s or so without another tap.
    StepSeconds(2.0f);
    ASSERT_FLOAT_EQ(Reload(), 0.0f) << "reloaded";
    EXPECT_TRUE(hud->IsTouchBoxPulsing()) << "a ready touch box pulses";
    // The pulse needs a few frames before the icon's scale has moved away from 1.
    StepSeconds(0.2f);
    EXPECT_GT(hud->_FxTouchBoxReady->transform().localScale().x, 1.0f) << "its icon swells";
    TapWidget("touchbox");
    EXPECT_EQ(board->GetFreeCount(), freeBefore - 1) << "the fourth tap drops a box on a free cell";
    // The tolerance covers the 0.05 s that pass during the tap after the reload has restarted.
    EXPECT_NEAR(Reload(), 8.0f, 0.06f) << "and the reload starts again";
    EXPECT_FALSE(hud->IsTouchBoxPulsing()) << "reloading: no pulse";
    EXPECT_FLOAT_EQ(hud->_FxTouchBoxReady->transform().localScale().x, 1.0f) << "the icon back at its size";
    EXPECT_EQ(SoundCount(AudioEnums::SoundId::TapOnCraft), 4);
    EXPECT_FALSE(messages->IsEnableMessage()) << "no message with room on the board";
}

TEST_F(UIGameManagerTest, TapWithLessThanASecondLeftEndsTheReloadWithoutABox) {
    LoadHud();
    // Leaves half a second, so taking a whole one off would give -0.5 without the clamp. A box
    // needs a reload that is already 0 when the tap arrives, so this tap only finishes the wait.
    StepSeconds(7.5f);
    const int freeBefore = board->GetFreeCount();
    TapWidget("touchbox");
    EXPECT_FLOAT_EQ(Reload(), 0.0f) << "clamped at 0";
    EXPECT_EQ(board->GetFreeCount(), freeBefore) << "the tap that ends the reload drops nothing";
}

TEST_F(UIGameManagerTest, FullBoardSaysSoAndKeepsTheReloadAtZero) {
    // Level, table and items must be in place before LoadHud, which builds the board from them.
    // The items at (0,0), (1,0), (0,1) and (1,1) take up the whole 2 x 2 board.
    PlayerData::Level = 1;
    UseLevels({{4, 2}});
    SaveItems({{0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}});
    LoadHud();
    ASSERT_EQ(board->GetFreeCount(), 0) << "a 2 x 2 board with four cars";
    // Just over the 8 s reload, so the tap meets a ready box and only the full board can refuse
    // it.
    StepSeconds(8.1f);
    TapWidget("touchbox");
    EXPECT_TRUE(messages->IsEnableMessage()) << "the no-free-spot message";
    EXPECT_EQ(MessageText(), ApplicationLanguage::Text_description_no_more_park);
    EXPECT_FLOAT_EQ(Reload(), 0.0f) << "the reload stays at 0: the next tap tries again";
    EXPECT_EQ(board->GetFreeCount(), 0) << "no box";
}

// ---- Openers and the lock -------------------------------------------------------------------------

TEST_F(UIGameManagerTest, EachOpenerReachesItsScreen) {
    LoadHud();
    // Must follow LoadHud: the newest installation answers, so screens installed before the
    // scene's own would be hidden by them.
    InstallAllScreens();
    for (const OpenerCase& c : kOpeners) {
        // The total is compared as well as the screen's own count, so an opener that reached its
        // screen and a second one would fail. The counting screens open no dialog, so nothing
        // covers the bar before the next tap.
        const int before = OpenedTotal();
        const int sounds = SoundCount(AudioEnums::SoundId::TapOnButton);
        TapWidget(c.widget);
        EXPECT_EQ(Opened(c.screen), 1) << c.widget << " opens its screen once";
        EXPECT_EQ(OpenedTotal(), before + 1) << c.widget << " opens no other";
        EXPECT_EQ(SoundCount(AudioEnums::SoundId::TapOnButton), sounds + 1) << c.widget << " clicks";
    }
}

TEST_F(UIGameManagerTest, OpenersOfAbsentScreensOnlyClick) {
    LoadHud();
    RemoveAllScreens();
    for (const OpenerCase& c : kOpeners) {
        // Destroyed components leave only at the end of a frame, which RemoveAllScreens steps
        // through. This confirms they are gone, or the checks below would be testing the scene's
        // real screens.
        ASSERT_FALSE(HudLinks::IsScreenInstalled(c.screen)) << "no " << c.widget << " screen";
        const int sounds = SoundCount(AudioEnums::SoundId::TapOnButton);
        TapWidget(c.widget);
        EXPECT_EQ(SoundCount(AudioEnums::SoundId::TapOnButton), sounds + 1) << c.widget << " clicks";
        EXPECT_EQ(ApplicationManager::Instance->GetDialog(), nullptr) << c.widget << ": no dialog opens";
        EXPECT_TRUE(board->IsTouchReady()) << c.widget << ": the board still takes touches";
        EXPECT_FALSE(hud->IsEnableHubCoins()) << c.widget << ": the level counter stays";
    }
}

TEST_F(UIGameManagerTest, LanguageButtonOpensTheLanguageDialog) {
    // Flags are registered before the scene loads so that the button finds its sprite when it is
    // built. Each code gets its own image, which lets the test tell one flag from another.
    for (std::string_view code : LanguageEnums::LanguageKey)
        Engine::Sprites::Register("flag_" + std::string(code), Engine::Image(8, 6));
    LoadHud();
    std::vector<Engine::UIImage*> images;
    Engine::UIRegistry::Find("language").object->GetComponentsInChildren(images, true);
    ASSERT_EQ(images.size(), 2u) << "plate and flag";
    // The search returns the plate on the button itself before the flag beneath it, so index 1 is
    // the flag. The size check above guards this access.
    Engine::UIImage* flag = images[1];
    EXPECT_EQ(flag->sprite(), Engine::Sprites::Get("flag_en")) << "the button shows the current language";

    TapWidget("language");
    UILanguageManager* dialog = UILanguageManager::Instance;
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsEnable()) << "the language dialog opens";
    EXPECT_TRUE(hud->IsEnableHubCoins()) << "with the coins counter in the top bar";
    TapWidget("language.fr");
    EXPECT_EQ(flag->sprite(), Engine::Sprites::Get("flag_fr")) << "the HUD's flag follows the switch";
    EXPECT_EQ(Engine::UIRegistry::Find("shop").object->GetComponentInChildren<Engine::Text>(true)->text(),
              "Boutique")
        << "the bar's captions follow it too";
    TapWidget("language.close");
    EXPECT_FALSE(dialog->IsEnable());
    EXPECT_FALSE(hud->IsEnableHubCoins()) << "the level counter is back after the dialog";
}

TEST_F(UIGameManagerTest, LockedInterfaceSilencesTheOpenersButNotTheTouchBox) {
    LoadHud();
    InstallAllScreens();
    // Locks the openers after the counting screens are in place, so a total of 0 means the taps
    // were stopped at the HUD and not that nobody was listening.
    Post<ActionID::SetStateInteractUI>(false);
    EXPECT_FALSE(hud->IsInteractReady());
    for (const OpenerCase& c : kOpeners)
        TapWidget(c.widget);
    TapWidget("language");
    EXPECT_EQ(OpenedTotal(), 0) << "no screen opens while the tutorial locks the HUD";
    EXPECT_FALSE(UILanguageManager::Instance->IsEnable()) << "nor the language dialog";
    EXPECT_EQ(SoundCount(AudioEnums::SoundId::TapOnButton), 0) << "and the locked buttons make no sound";

    const float before = Reload();
    TapWidget("touchbox");
    // One second for the tap and 0.05 s for its three frames.
    EXPECT_NEAR(Reload(), before - 1.05f, 0.03f) << "the touch box still works";
    EXPECT_EQ(SoundCount(AudioEnums::SoundId::TapOnCraft), 1);

    Post<ActionID::SetStateInteractUI>(true);
    TapWidget("shop");
    EXPECT_EQ(Opened(HudScreen::Shop), 1) << "unlocked: the shop opens";
}

// The interaction switch takes a bool and nothing else: an int posted in its place once reached
// the HUD and had to be caught there at run time; now the poster does not compile.
template <typename Payload>
concept InteractPayload = requires(const Payload& payload) {
    // The concept holds only if this call would compile; the expression is never run, so the null
    // sender does no harm. PostActionEvent must reject a wrong payload in its signature or
    // constraints: an error inside its body would break the build instead of making the concept
    // false.
    ActionManagerExtension::PostActionEvent<ActionID::SetStateInteractUI>(nullptr, payload);
};

TEST_F(UIGameManagerTest, InteractPayloadThatIsNoBoolDoesNotCompile) {
    // An int converts to bool implicitly, so these checks hold only while the payload type is
    // matched exactly. They are settled when the test is built; the lines after them check the
    // delivery at run time.
    static_assert(InteractPayload<bool>, "a bool is the interaction switch's payload");
    static_assert(!InteractPayload<int>, "an int is not taken for a bool");
    static_assert(!InteractPayload<std::string>, "nor is a text");
    LoadHud();
    Post<ActionID::SetStateInteractUI>(false);
    EXPECT_FALSE(hud->IsInteractReady()) << "the bool reaches the HUD as it was posted";
}

// ---- Mission badge --------------------------------------------------------------------------------

TEST_F(UIGameManagerTest, MissionBadgeShowsExactlyWhileAMissionIsCompleted) {
    // The test flips the answer from outside while the HUD sees only the interface. The call
    // counter is mutable because the query itself is const.
    struct Missions : HudLinks::IMissionQuery {
        bool IsHaveMissionCompleted() const override {
            ++asked;
            return completed;
        }
        bool completed = false;
        mutable int asked = 0;
    } missions;
    bool& completed = missions.completed;
    const int& asked = missions.asked;
    LoadHud();
    // In place of the scene's own mission model (whose start-up badge is the missions' tests').
    auto token = HudLinks::InstallMissionQuery(missions);
    Post<ActionID::RefreshUICompleteMission>();
    // At least one, not exactly one: how often the HUD asks during a refresh is left open.
    EXPECT_GE(asked, 1) << "the badge asks the missions";
    EXPECT_FALSE(hud->_FxMissionAura->activeSelf()) << "no completed mission: no badge";
    completed = true;
    Post<ActionID::RefreshUICompleteMission>();
    EXPECT_TRUE(hud->_FxMissionAura->activeSelf()) << "a completed mission shows the badge";
    Post<ActionID::RefreshUICompleteMission>();
    EXPECT_TRUE(hud->IsMissionBadgeShown()) << "and it stays while the answer stays";
    completed = false;
    Post<ActionID::RefreshUICompleteMission>();
    EXPECT_FALSE(hud->_FxMissionAura->activeSelf()) << "collected: the badge goes";
    // The installation has to end while missions still exists, or the HUD could be left asking a
    // destroyed local object.
    token.Reset();
}

TEST_F(UIGameManagerTest, WithoutAMissionsManagerNoBadge) {
    LoadHud();
    Post<ActionID::RefreshUICompleteMission>();
    EXPECT_FALSE(hud->_FxMissionAura->activeSelf()) << "no missions manager: no mission is completed";
}

// ---- Targets of flying rewards --------------------------------------------------------------------

TEST_F(UIGameManagerTest, FlyingRewardsAimAtTheHudWidgets) {
    LoadHud();
    const Engine::Camera* camera = Engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // The two positions come from different spaces: a world point from the HUD and a widget on a
    // canvas. Both are converted to screen pixels and must meet within one pixel.
    struct Case {
        const char* name;
        Engine::Vector3 world;
        Engine::GameObject* widget;
    };
    const Case cases[] = {
        {"diamonds", hud->GetPositionHubDiamonds(), hud->_TransformHubDiamonds},
        {"fuel", hud->GetPositionHubCoca(), hud->_TransformHubCoca},
        {"experience", hud->GetPositionHubExp(), hud->_TextLevel->gameObject()},
        {"touch box", hud->GetPositionTouchBox(), hud->_TransformTouchBox},
    };
    for (const Case& c : cases) {
        const Engine::Vector3 screen = camera->WorldToScreenPoint(c.world);
        // Looked up for each widget, so the comparison stays right even if the widgets sit on
        // different canvases.
        const Engine::Canvas* canvas = Engine::UILayout::CanvasOf(*c.widget);
        const Engine::Vector2 expected =
            canvas->CanvasToScreenPoint(c.widget->GetComponent<Engine::RectTransform>()->canvasCenter());
        EXPECT_NEAR(screen.x, expected.x, 1.0f) << c.name << ": the world point lies on the widget";
        EXPECT_NEAR(screen.y, expected.y, 1.0f) << c.name;
        EXPECT_FLOAT_EQ(c.world.z, 0.0f) << c.name << ": on the board's plane";
    }
    // The coins text stands in the world and not on a canvas, so its position is compared
    // directly, without going through the screen.
    const Engine::Vector3 coins = hud->GetPositionHubCoins();
    EXPECT_NEAR(coins.x, hud->_TextCoins->transform()->position().x, 1e-4f)
        << "coins fly to the board's text";
    EXPECT_NEAR(coins.y, hud->_TextCoins->transform()->position().y, 1e-4f);
    // Far from the HUD, so the check below fails if the extension hands back this fallback while a
    // HUD exists.
    const Engine::Vector3 far{99.0f, 99.0f, 0.0f};
    const Engine::Vector3 exp = UIGameManagerExtension::GetPositionHubExp(far);
    EXPECT_NEAR(exp.y, hud->GetPositionHubExp().y, 1e-4f)
        << "the board's stars fly to the HUD, not the fallback";
}

// ---- Without the game scene -----------------------------------------------------------------------

TEST_F(UIGameManagerTest, AHudWithoutTheBoardServicesStillReloadsAndNeverFails) {
    // No game-action bus, frame tick, application services or board: a bare HUD.
    Engine::GameObject* object = Engine::GameObject::Create("Hud");
    auto* bare = object->AddComponent<UIGameManager>();
    Step();
    // 8 - 2 leaves 6 s, less the single frame stepped before. No frame tick service is there, so
    // the countdown has to come from the component's own frame.
    StepSeconds(2.0f);
    EXPECT_NEAR(bare->CurrentProcessTimeGetReward(), 6.0f, 0.05f) << "its own frame keeps the reload going";
    // These calls find neither services nor built texts, and each has to return quietly. None of
    // them may disturb the reload, which goes on below.
    bare->OpenShop();
    bare->UpdateTextCoins(false);
    bare->UpdateTextExp();
    bare->UpdateTextProfitPerSec();
    // Runs out the remaining 6 s, so the next call takes the path that would ask the board for a
    // free cell. With nobody to give one, the reload stays at 0.
    StepSeconds(6.5f);
    EXPECT_NO_THROW(bare->GetReward()) << "no board: a tap at 0 asks nobody";
    EXPECT_FLOAT_EQ(bare->CurrentProcessTimeGetReward(), 0.0f);
}

} // namespace
