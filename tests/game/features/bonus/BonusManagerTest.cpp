// The bonus car on the real game scene: when it appears after the last collected bonus, taps on
// it and their refusals, the panel it opens as a dialog, the kind on offer, watching without an
// ad registry, and the three grants with what they save.
#include "tests/game/features/ScreenSceneFixture.h"

#include "engine/input/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UIRegistry.h"
#include "game/services/ApplicationLanguage.h"
#include "game/services/ApplicationManager.h"
#include "game/core/IDialog.h"
#include "game/services/MessageManager.h"
#include "game/features/bonus/UIBonusManager.h"
#include "game/hud/UIGameManager.h"
#include "game/services/UIMessageManager.h"
#include "game/core/ActionManagerExtension.h"
#include "game/features/bonus/BonusManager.h"
#include "game/board/BoxBehaviour.h"
#include "game/core/Helper.h"

#include <chrono>
#include <functional>
#include <string>

namespace {

using BonusId = BonusEnums::BonusId;
using namespace std::chrono_literals;

// Another dialog of the game (the shop, the wheel...).
class OtherDialog : public IDialog {
public:
    // Counts the closings instead of hiding anything, so a test can read `closed` to tell whether
    // the bonus code touched a dialog that is not its own.
    void DisableHud() override { ++closed; }
    void EnableHud() override {}
    int closed = 0;
};

// A test calls LoadBonusScene first, as `bonus` is null until then, and WaitForCar before it taps.
// Opening by tap, by OpenPanelWith or by PostPositionBonusReward ends in the same state,
// `bonus->IsEnable`, which DisableBonusManager clears again.
class BonusManagerTest : public ScreenSceneFixture {
protected:
    void SetUp() override {
        ScreenSceneFixture::SetUp();
        // The listener is filled once here and registered by each LoadBonusScene. The lambda
        // captures the fixture, whose counter it raises.
        refreshDiamonds = [this] { ++diamondRefreshes; };
    }

    // The scene with the bonus last collected at `last` (time text).
    void LoadBonusScene(const std::string& last, int frames = 1) {
        // Set before the scene loads, so that the controller finds this time when it works out how
        // long the car stays away.
        PlayerData::_LastTimeAppearBonusReward = last;
        LoadScene(frames);
        bonus = BonusManager::Instance;
        ASSERT_NE(bonus, nullptr) << "the game scene has a bonus controller";
        ASSERT_NE(bonus->_TransformBonus, nullptr) << "and a bonus car";
        ActionManagerExtension::RegisterActionEvent<ActionEnums::ActionID::RefreshUIDiamonds>(
            this, refreshDiamonds);
    }
    // Time text for a moment before kNow. The UTC clock stands at kNow while frames are stepped
    // and moves only by UtcClock::Advance, so Ago(50s) is still 50 s ago after a long run of game
    // time.
    static std::string Ago(std::chrono::seconds seconds) { return Helper::ToTimeString(kNow - seconds); }

    // Game seconds from now until the car can be tapped (frames of dt), or -1 within `limit`.
    double SecondsUntilShown(double limit, float dt = 0.05f) {
        // Measured in game time from this call, not from the scene's load or the collection; a
        // test that needs another origin takes its own start time.
        const double start = Engine::Time::time();
        while (Engine::Time::time() - start < limit) {
            // Looked at before the step, so a car that is already there gives 0. Otherwise the
            // result is late by up to one frame, which is why the tests compare with a tolerance
            // of about two frames.
            if (bonus->IsEnableBonusReward)
                return Engine::Time::time() - start;
            loop->Step(dt);
        }
        // The last step can both reach the limit and show the car, so the flag is read once more
        // before giving up with -1.
        return bonus->IsEnableBonusReward ? Engine::Time::time() - start : -1.0;
    }
    // The limit of 200 s is above the longest wait, 120 s plus the hide. The car can be tapped
    // before it has finished growing, so the growth time and one frame more are stepped to leave
    // it at full size. The helper returns void because ASSERT_GE needs that.
    void WaitForCar() {
        ASSERT_GE(SecondsUntilShown(200.0), 0.0) << "the car shows";
        StepSeconds(BonusManager::kShowSeconds + 0.05f);
    }
    // Read anew at each use, since the car keeps driving while frames pass and an older position
    // soon lies outside the tap area.
    Engine::Vector3 Car() const { return bonus->_TransformBonus->position(); }
    bool CarActive() const { return bonus->_TransformBonus->gameObject()->activeSelf(); }
    // Goes through the same press and release as a finger on the board, so whatever holds the
    // screen can refuse it. The two frames let the result settle before a test looks at it.
    void TapCar() {
        Press(Car());
        Release(Car());
        Step(2);
    }
    ApplicationManager* Application() const { return ApplicationManager::InstanceLookup(); }
    // Walks the whole grid. The cast gives null for a free cell and for a node that is not a box,
    // so neither is counted.
    int BoxCount() const {
        int count = 0;
        for (int x = 0; x < board->GetColumn(); ++x)
            for (int y = 0; y < board->GetRow(); ++y)
                count += dynamic_cast<BoxBehaviour*>(Node(x, y)) != nullptr ? 1 : 0;
        return count;
    }
    // Opens the panel offering a chosen kind.
    void OpenPanelWith(BonusId id) {
        WaitForCar();
        // Set before the tap, because opening keeps a kind that is already chosen and draws one
        // only while it is None. This makes the offer certain instead of random.
        bonus->_BonusId = id;
        TapCar();
        ASSERT_TRUE(bonus->IsEnable) << "the panel opened";
    }

    // Belongs to the loaded scene. A test that resets the scene has to call LoadBonusScene again
    // before using it, as the loops over several cases do.
    BonusManager* bonus = nullptr;
    // A member rather than a local, because removing the listener takes the same object that was
    // registered.
    ActionListener<ActionEnums::ActionID::RefreshUIDiamonds> refreshDiamonds;
    int diamondRefreshes = 0;
};

// ---- Appearing -----------------------------------------------------------------------------------

TEST_F(BonusManagerTest, TheCarShowsTwoMinutesAfterTheLastCollectedBonus) {
    struct Case {
        const char* name;
        std::string last;
        double wait; // seconds after the 0.2 s hide
    };
    // The wait is what is left of 120 s: 50 s ago leaves 120 - 50 = 70. A time 3600 s ahead does
    // not lead to 3720 s but to the full 120, and a text that cannot be read counts as long ago,
    // so the car comes without a wait.
    const Case cases[] = {
        {"never collected", "01/01/2000", 0.0},
        {"50 s ago", Ago(50s), 70.0},
        {"2 min ago exactly", Ago(120s), 0.0},
        {"an hour ago", Ago(3600s), 0.0},
        {"a moment in the future (clock set back)", Helper::ToTimeString(kNow + 3600s), 120.0},
        {"an unreadable time", "yesterday", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No frame is stepped on loading, so the next line sees the state at the start and the
        // time below is counted from there.
        LoadBonusScene(c.last, 0);
        EXPECT_FALSE(bonus->IsEnableBonusReward) << "hidden at start";
        const double shownAt = SecondsUntilShown(c.wait + 5.0);
        // For the collection 50 s ago this is 70 + 0.2 = 70.2 s. The tolerance covers two polling
        // frames of 0.05 s.
        EXPECT_NEAR(shownAt, c.wait + BonusManager::kHideSeconds, 0.11)
            << "shown after the hide plus the wait";
        EXPECT_TRUE(CarActive()) << "the car object is shown";
        // Each case needs a fresh controller that reads its own time. The listener is removed as
        // well, since the next LoadBonusScene registers it again and one refresh must not be
        // counted twice.
        Engine::SceneManager::Reset();
        ActionManagerExtension::RemoveActionEvent<ActionEnums::ActionID::RefreshUIDiamonds>(this,
                                                                                            refreshDiamonds);
    }
}

TEST_F(BonusManagerTest, TheCarIsHiddenWhileItWaitsAndGrowsWhenItComes) {
    LoadBonusScene(Ago(100s));
    StepSeconds(1.0f);
    EXPECT_FALSE(CarActive()) << "hidden while waiting";
    EXPECT_TRUE(bonus->IsAppearRunning()) << "the appear sequence waits";
    // This is the wait as it was worked out at the start, 120 - 100 = 20. It does not count down,
    // so it is still 20 after the second stepped above.
    EXPECT_NEAR(bonus->GetAppearWait(), 20.0, 1e-6) << "20 s of the two minutes are left";
    ASSERT_GE(SecondsUntilShown(30.0), 0.0);
    // Has to follow the wait directly: SecondsUntilShown returns on the first frame the car can be
    // tapped, while it is still growing.
    EXPECT_LT(bonus->_TransformBonus->localScale().x, BonusManager::kShownScale) << "it starts small";
    StepSeconds(BonusManager::kShowSeconds + 0.05f);
    EXPECT_NEAR(bonus->_TransformBonus->localScale().x, BonusManager::kShownScale, 1e-4)
        << "and grows to 1.2";
    EXPECT_FALSE(bonus->IsAppearRunning()) << "the sequence ended";
}

TEST_F(BonusManagerTest, TheCarDrivesItsRouteAndTheTapAreaFollowsIt) {
    LoadBonusScene("01/01/2000");
    WaitForCar();
    const Engine::Vector3 before = Car();
    StepSeconds(2.0f);
    const Engine::Vector3 after = Car();
    // The distances along x and y are added, so the check holds whichever way this part of the
    // route runs.
    EXPECT_GT(std::abs(after.x - before.x) + std::abs(after.y - before.y), 0.3f)
        << "the car moved along its route";
    // The tap area is measured around the car's present position, so a place it has left no longer
    // counts.
    EXPECT_FALSE(bonus->IsInsideBonusCar(before)) << "where it was is no longer the car";
    TapCar();
    EXPECT_TRUE(bonus->IsEnable) << "a tap where it is now opens the panel";
}

// ---- Tapping ---------------------------------------------------------------------------------------

TEST_F(BonusManagerTest, ATapOnTheCarOpensThePanelAsTheOpenDialog) {
    LoadBonusScene("01/01/2000");
    WaitForCar();
    ASSERT_EQ(bonus->_BonusId, BonusId::None) << "nothing drawn before the first opening";
    TapCar();
    EXPECT_TRUE(bonus->IsEnable) << "the panel is open";
    EXPECT_NE(bonus->_BonusId, BonusId::None) << "a kind was drawn";
    ASSERT_NE(Application(), nullptr);
    EXPECT_TRUE(Application()->IsDialogEnable) << "a dialog is open";
    // The application holds an IDialog pointer, so the controller is compared through that base.
    EXPECT_EQ(Application()->GetDialog(), static_cast<IDialog*>(bonus)) << "the bonus panel is the dialog";
    EXPECT_FALSE(board->IsTouchReady()) << "the board does not take touches under the panel";
    ASSERT_NE(bonus->_UiBonusManager, nullptr) << "the scene links the panel";
    EXPECT_TRUE(bonus->_UiBonusManager->IsShown()) << "the panel shows";
    const UIGameManager* hud = UIGameManager::InstanceLookup();
    ASSERT_NE(hud, nullptr) << "the scene has a HUD";
    EXPECT_TRUE(hud->IsEnableHubCoins()) << "the HUD shows the coins counter";

    const BonusId offered = bonus->_BonusId;
    bonus->DisableBonusManager();
    Step(2);
    EXPECT_FALSE(bonus->IsEnable) << "closed";
    EXPECT_FALSE(Application()->IsDialogEnable) << "no dialog is open";
    EXPECT_TRUE(board->IsTouchReady()) << "the board takes touches again";
    EXPECT_FALSE(bonus->_UiBonusManager->IsShown()) << "the panel is hidden";
    EXPECT_FALSE(hud->IsEnableHubCoins()) << "the HUD shows the level counter again";
    EXPECT_TRUE(bonus->IsEnableBonusReward) << "the car stays";
    // Repeated because a single reopening could draw the same kind by chance. With three kinds
    // drawn evenly, five matches in a row would happen once in 243 runs.
    for (int i = 0; i < 5; ++i) {
        TapCar();
        ASSERT_TRUE(bonus->IsEnable) << "it opens again";
        EXPECT_EQ(bonus->_BonusId, offered) << "offering the same kind as at the first opening";
        bonus->DisableBonusManager();
        Step(2);
    }
}

struct AmountCase {
    BonusId id;
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores; a space would be rejected by GoogleTest.
    const char* name;
    const char* shown; // with the shipped quantities: 60 s of coins, 3 boxes, 5 diamonds
};

// Joins the scene helpers with the parameter, so each kind runs as a test of its own with a newly
// set up scene.
class BonusAmountTest : public BonusManagerTest, public testing::WithParamInterface<AmountCase> {};

TEST_P(BonusAmountTest, ThePanelShowsWhatTheRewardGives) {
    const AmountCase& c = GetParam();
    LoadBonusScene("01/01/2000");
    OpenPanelWith(c.id);
    const UIBonusManager* panel = bonus->_UiBonusManager;
    ASSERT_NE(panel, nullptr) << "the scene links the panel";
    ASSERT_NE(panel->_TextAmount, nullptr) << "the panel has its amount";
    EXPECT_EQ(panel->_TextAmount->text(), c.shown) << "the amount of " << c.name;
    EXPECT_TRUE(panel->_TextAmount->gameObject()->activeInHierarchy()) << "shown with the picture";
}

INSTANTIATE_TEST_SUITE_P(Kinds, BonusAmountTest,
                         testing::Values(AmountCase{BonusId::FreeDiamonds, "Diamonds", "\u00D75"},
                                         AmountCase{BonusId::RandomBox, "Boxes", "\u00D73"},
                                         AmountCase{BonusId::X5RewardCoins, "MultipliedCoins", "1:00"}),
                         [](const testing::TestParamInfo<AmountCase>& info) {
                             return std::string(info.param.name);
                         });

// AmountText is static and works from its arguments alone, so no scene is loaded. Seconds are
// split into minutes and a two-digit rest: 90 gives 1 and 30, 45 gives 0 and 45.
TEST(BonusAmountTextTest, TimesInMinutesAndSecondsCountsWithTheirSign) {
    EXPECT_EQ(BonusManager::AmountText(BonusId::X5RewardCoins, 90), "1:30") << "90 s";
    EXPECT_EQ(BonusManager::AmountText(BonusId::X5RewardCoins, 45), "0:45") << "45 s";
    EXPECT_EQ(BonusManager::AmountText(BonusId::X5RewardCoins, 120), "2:00") << "the most that stacks";
    EXPECT_EQ(BonusManager::AmountText(BonusId::FreeDiamonds, 12), "\u00D712") << "12 diamonds";
    EXPECT_EQ(BonusManager::AmountText(BonusId::RandomBox, 0), "") << "nothing to give, nothing shown";
    EXPECT_EQ(BonusManager::AmountText(BonusId::None, 5), "") << "no reward, nothing shown";
}

TEST_F(BonusManagerTest, OnlyATapStrictlyInsideTheTapAreaOpensThePanel) {
    LoadBonusScene("01/01/2000");
    WaitForCar();
    // The tap area is centred on the car, so half its size is the distance from the centre to an
    // edge. An offset of exactly w is refused and w - 0.01 is accepted.
    const float w = bonus->_WidthBonusCar / 2.0f;
    const float h = bonus->_HeightBonusCar / 2.0f;
    struct Case {
        const char* name;
        float dx;
        float dy;
        bool opens;
    };
    const Case cases[] = {
        {"centre", 0.0f, 0.0f, true},
        {"right edge", w, 0.0f, false},
        {"left edge", -w, 0.0f, false},
        {"top edge", 0.0f, h, false},
        {"bottom edge", 0.0f, -h, false},
        {"just inside the right edge", w - 0.01f, 0.0f, true},
        {"just inside a corner", w - 0.01f, -h + 0.01f, true},
        {"outside", w + 0.2f, h + 0.2f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Engine::Vector3 at = Car();
        // Handed to the controller directly and without a frame in between, so the car cannot
        // drive on between reading its position and testing an offset as small as 0.01.
        bonus->PostPositionBonusReward({at.x + c.dx, at.y + c.dy, 0.0f});
        EXPECT_EQ(bonus->IsEnable, c.opens) << "whether the panel opens";
        // The panel has to be closed before the next case, or IsEnable would still be true for a
        // point that must be refused.
        if (bonus->IsEnable)
            bonus->DisableBonusManager();
    }
}

TEST_F(BonusManagerTest, TapsOnTheCarAreIgnoredWhileSomethingElseHoldsTheScreen) {
    LoadBonusScene("01/01/2000");
    WaitForCar();
    // Declared outside the cases because their lambdas refer to it. The application keeps a plain
    // pointer to it, so `unblock` must take it out before this local ends.
    OtherDialog other;
    struct Case {
        const char* name;
        std::function<void()> block;
        std::function<void()> unblock;
    };
    const Case cases[] = {
        {"another dialog is open", [&] { Application()->SetDialog(&other); },
         [&] { Application()->UnSetDialog(&other); }},
        {"the tutorial locked the interface",
         [&] {
             ActionManagerExtension::PostActionEvent<ActionEnums::ActionID::SetStateInteractUI>(this, false);
         },
         [&] {
             ActionManagerExtension::PostActionEvent<ActionEnums::ActionID::SetStateInteractUI>(this, true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.block();
        TapCar();
        EXPECT_FALSE(bonus->IsEnable) << "the tap is ignored";
        c.unblock();
        // The second tap is the control: it shows that the first one failed because of the block
        // and not because it missed the car.
        TapCar();
        EXPECT_TRUE(bonus->IsEnable) << "once free again a tap opens the panel";
        bonus->DisableBonusManager();
        Step(2);
    }
}

TEST_F(BonusManagerTest, ACarDroppedOnTheBonusCarIsNoTap) {
    UseLevels({{8, 4}});
    SaveItems({{0, 0, 2}});
    LoadBonusScene("01/01/2000");
    WaitForCar();
    Press(Centre(0, 0));
    const Engine::Vector3 from = Centre(0, 0);
    // Moves in quarters of the way, 0.25 to 1.0, so the board sees a real drag. The end point is
    // read again at each step, which keeps the last move on the car.
    for (int i = 1; i <= 4; ++i)
        MoveTo(Engine::Vector3::Lerp(from, Car(), static_cast<float>(i) / 4.0f));
    Release(Car());
    Step(2);
    // What counts is where the press began: it picked up the item on cell (0, 0), so the release
    // ends a drag even though it lies inside the tap area.
    EXPECT_FALSE(bonus->IsEnable) << "a drag from the board released on the car does not open the panel";
}

// ---- Watching ----------------------------------------------------------------------------------------

TEST_F(BonusManagerTest, WatchingWithoutAnAdRegistryGrantsNothingAndKeepsThePanel) {
    LoadBonusScene("01/01/2000");
    PlayerData::Diamonds = 10;
    OpenPanelWith(BonusId::FreeDiamonds);
    // Pressed by its widget name, which also proves that the button is shown and can be reached.
    // The grant tests call the controller instead.
    ASSERT_TRUE(Engine::UIRegistry::Tap("bonus.watch")) << "the panel's watch button is shown";
    StepSeconds(1.0f);
    EXPECT_TRUE(bonus->IsEnable) << "the panel stays open";
    EXPECT_EQ(PlayerData::Diamonds, 10) << "no diamonds";
    EXPECT_EQ(PlayerData::_LastTimeAppearBonusReward, "01/01/2000") << "nothing collected";
    EXPECT_TRUE(bonus->IsEnableBonusReward) << "the car stays";
    EXPECT_EQ(Message(), "") << "no message: a rewarded video counts as available";
}

TEST_F(BonusManagerTest, BoxesOnAFullBoardAreRefusedBeforeAnyAdvertisement) {
    UseLevels({{4, 2}});
    SaveItems({{0, 0, 1}, {1, 0, 2}, {0, 1, 3}, {1, 1, 4}});
    LoadBonusScene("01/01/2000");
    // The expected message is a static text of ApplicationLanguage, so the component is added when
    // the scene brings none, and a frame passes before the panel opens.
    if (ApplicationLanguage::InstanceLookup() == nullptr)
        Engine::GameObject::Create("Language")->AddComponent<ApplicationLanguage>();
    Step();
    OpenPanelWith(BonusId::RandomBox);
    bonus->WatchAdsForReward();
    Step();
    // The message tells this refusal from the one for a missing ad registry, which shows none. It
    // therefore proves that the board was checked first.
    EXPECT_EQ(Message(), ApplicationLanguage::Text_description_no_more_park) << "the no-space message";
    EXPECT_TRUE(bonus->IsEnable) << "the panel stays open";
    EXPECT_EQ(BoxCount(), 0) << "no box";
    EXPECT_EQ(PlayerData::_LastTimeAppearBonusReward, "01/01/2000") << "nothing collected";
}

// ---- Grants --------------------------------------------------------------------------------------------

TEST_F(BonusManagerTest, EachKindGrantsItsRewardSavesTheMomentAndHidesTheCar) {
    for (const BonusId id : {BonusId::X5RewardCoins, BonusId::RandomBox, BonusId::FreeDiamonds}) {
        SCOPED_TRACE(std::string(BonusEnums::BonusName[static_cast<std::size_t>(id)]));
        UseLevels({{16, 4}});
        PlayerData::Diamonds = 10;
        // These values are static and outlive a scene, so they are put back before each kind;
        // otherwise one pass would see what the pass before it granted.
        PlayerData::TotalTimeMultiRewardCoins = 0;
        Contains::MultiRewardCoins = 0.0f;
        diamondRefreshes = 0;
        LoadBonusScene("01/01/2000");
        OpenPanelWith(id);
        // Read while the panel is open, because the quantity depends on the kind on offer.
        const int q = bonus->GetQuantity();
        ASSERT_GE(q, 1) << "the shipped table gives something";

        // Called directly in place of a finished video, since without an ad registry none can be
        // played.
        bonus->OnWatchAdsCompleted();
        const double collected = Engine::Time::time();
        switch (id) {
        case BonusId::X5RewardCoins:
            // The total starts at 0, so it becomes q unless q alone is above the cap.
            EXPECT_EQ(PlayerData::TotalTimeMultiRewardCoins, std::min(q, GameConfig::MaxTimeMultiRewardCoins))
                << "q seconds of multiplied coins";
            // The default of -1 can never be a real total, so a key that was not written fails the
            // check instead of passing as 0.
            EXPECT_EQ(Engine::PlayerPrefs::GetInt(std::string(PlayerData::KeyTotalTimeMultiRewardCoins), -1),
                      PlayerData::TotalTimeMultiRewardCoins)
                << "saved";
            EXPECT_GE(Contains::MultiRewardCoins, 1.0f) << "coins are multiplied now";
            EXPECT_EQ(PlayerData::Diamonds, 10) << "no diamonds";
            EXPECT_EQ(BoxCount(), 0) << "no boxes";
            break;
        case BonusId::RandomBox:
            EXPECT_EQ(BoxCount(), q) << "q boxes on the board";
            EXPECT_EQ(PlayerData::Diamonds, 10) << "no diamonds";
            break;
        case BonusId::FreeDiamonds:
            EXPECT_EQ(PlayerData::Diamonds, 10 + q) << "q diamonds more";
            EXPECT_EQ(Engine::PlayerPrefs::GetInt(std::string(PlayerData::KeyDiamonds), -1), 10 + q)
                << "saved";
            // The balance changes and is saved at the moment of the grant, while the refresh event
            // waits for the diamonds to arrive. With q = 5 the balance is already 15 here with no
            // redraw yet.
            EXPECT_EQ(diamondRefreshes, 0) << "the balance is redrawn when the diamonds arrive, not before";
            StepSeconds(3.0f);
            EXPECT_EQ(diamondRefreshes, 1) << "one redraw once they arrived";
            EXPECT_EQ(BoxCount(), 0) << "no boxes";
            break;
        case BonusId::None:
            break;
        }
        EXPECT_EQ(PlayerData::_LastTimeAppearBonusReward, Helper::ToTimeString(kNow)) << "collected now";
        EXPECT_EQ(Engine::PlayerPrefs::GetString(std::string(PlayerData::KeyLastTimeAppearBonusReward), ""),
                  Helper::ToTimeString(kNow))
            << "the moment is saved";
        EXPECT_FALSE(bonus->IsEnable) << "the panel closed";
        EXPECT_FALSE(Application()->IsDialogEnable) << "no dialog is open";
        EXPECT_TRUE(board->IsTouchReady()) << "the board takes touches again";
        EXPECT_FALSE(bonus->IsEnableBonusReward) << "the car went";
        EXPECT_NEAR(bonus->GetAppearWait(), 120.0, 1e-6) << "for the full two minutes";
        // Frames of 0.1 s shorten the two minutes to about 1200 steps, at the price of the wider
        // tolerance below.
        ASSERT_GE(SecondsUntilShown(130.0, 0.1f), 0.0) << "it comes back";
        // Measured from the collection and not from the call above, because the diamonds case has
        // already stepped 3 s by then and would otherwise seem to come back early.
        EXPECT_NEAR(Engine::Time::time() - collected, 120.0 + BonusManager::kHideSeconds, 0.25)
            << "two minutes after the collection";
        Engine::SceneManager::Reset();
        ActionManagerExtension::RemoveActionEvent<ActionEnums::ActionID::RefreshUIDiamonds>(this,
                                                                                            refreshDiamonds);
    }
}

TEST_F(BonusManagerTest, ThreeBoxesForOneFreeCellPlaceOne) {
    UseLevels({{4, 2}});
    SaveItems({{0, 0, 1}, {1, 0, 2}, {0, 1, 3}});
    LoadBonusScene("01/01/2000");
    OpenPanelWith(BonusId::RandomBox);
    ASSERT_EQ(bonus->GetQuantity(), 3) << "the shipped table gives three boxes";
    bonus->WatchAdsForReward(); // one cell is free: refused only by the missing ad registry
    EXPECT_TRUE(bonus->IsEnable) << "no advertisement paid";
    bonus->OnWatchAdsCompleted();
    // The grant stops at the free cells: the four cells hold three items, so two of the three
    // boxes are dropped. With no free cell at all, WatchAdsForReward refuses beforehand.
    EXPECT_EQ(BoxCount(), 1) << "one box, on the free cell";
    EXPECT_NE(dynamic_cast<BoxBehaviour*>(Node(1, 1)), nullptr) << "which is (1, 1)";
}

TEST_F(BonusManagerTest, AfterAReturnFromPauseTheWaitFollowsTheClock) {
    LoadBonusScene("01/01/2000");
    OpenPanelWith(BonusId::FreeDiamonds);
    bonus->OnWatchAdsCompleted();
    StepSeconds(1.0f);
    // One second is well past the 0.2 s hide, so the car is absent here because of the two-minute
    // wait.
    ASSERT_FALSE(bonus->IsEnableBonusReward) << "the car waits after the collection";

    // Two minutes pass while the app is in the background.
    loop->SetPaused(true);
    // Only the UTC clock moves; no game time is stepped. On the return the wait is worked out
    // again as 120 - 120 = 0, which leaves just the hide.
    Engine::UtcClock::Advance(120s);
    loop->SetPaused(false);
    EXPECT_NEAR(SecondsUntilShown(5.0), BonusManager::kHideSeconds, 0.11) << "shown at once after the hide";

    // A return from pause always hides the car for a moment, and the wait is measured again.
    Engine::UtcClock::Advance(-60s);
    // The clock now stands 120 - 60 = 60 s after the collection, so the new wait is 120 - 60 = 60
    // s, although the car had already been shown.
    loop->SetPaused(true);
    loop->SetPaused(false);
    Step();
    EXPECT_FALSE(bonus->IsEnableBonusReward) << "the car hides on the return";
    EXPECT_NEAR(bonus->GetAppearWait(), 60.0, 1e-6) << "60 s of the two minutes are left by the clock";
}

TEST_F(BonusManagerTest, ARewardArrivingWithThePanelClosedLeavesOtherDialogsAlone) {
    LoadBonusScene("01/01/2000");
    OpenPanelWith(BonusId::FreeDiamonds);
    bonus->DisableBonusManager();
    OtherDialog other;
    Application()->SetDialog(&other);
    // Locks the board as an open dialog would. A reward that arrives with the bonus panel open
    // unlocks it, so this shows that the unlocking depends on the panel being open.
    board->DisableTouch();
    PlayerData::Diamonds = 0;
    bonus->OnWatchAdsCompleted();
    // The balance was set to 0, so it must equal the quantity alone. The kind on offer outlasts
    // the closing of the panel, which is why the reward can still be paid.
    EXPECT_EQ(PlayerData::Diamonds, bonus->GetQuantity()) << "the reward is still paid";
    EXPECT_EQ(Application()->GetDialog(), static_cast<IDialog*>(&other))
        << "the other dialog stays registered";
    EXPECT_TRUE(Application()->IsDialogEnable) << "and open";
    EXPECT_FALSE(board->IsTouchReady()) << "its board lock stays";
    EXPECT_EQ(other.closed, 0) << "it was not closed";
    // Taken out before `other` goes out of scope, because the scene and its application live on
    // until TearDown and would keep a pointer to it.
    Application()->UnSetDialog(&other);
}

} // namespace
