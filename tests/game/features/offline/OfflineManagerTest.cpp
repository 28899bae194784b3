// Offline earnings on the real game scene: the amount for the time away by the bands, what
// pays nothing, the panel as a dialog, collecting, doubling, paying once whatever arrives late,
// a clock set back, the board's start-up call with the restored rate and a return from the
// background.
#include "tests/game/board/BoardSceneFixture.h"

#include "game/core/Helper.h"
#include "game/core/IDialog.h"
#include "game/features/offline/OfflineManager.h"
#include "game/features/offline/UIOfflineManager.h"
#include "game/services/ApplicationManager.h"
#include "game/services/PoolManager.h"

#include <chrono>
#include <string>

namespace {

using namespace std::chrono_literals;

// Drives the offline earnings controller on a loaded game scene, with time measured against kNow
// and the last-seen time written into PlayerData beforehand. The band table and the last-seen time
// have to be in place before LoadScene, because the board makes an offline call of its own at
// start-up. LoadAway builds the scene and fetches the controller, and OpenWith goes on to open the
// panel at a chosen rate. A test then closes, doubles or interrupts the panel, steps frames until
// the flying coins land, and compares the balance with the one read earlier.
class OtherDialog : public IDialog {
public:
    // Counts and does nothing else, so a test can show that this dialog was not asked to close. It
    // does not unregister itself, so tests that register one call UnSetDialog before the local
    // object goes out of scope.
    void DisableHud() override { ++closed; }
    void EnableHud() override {}
    int closed = 0;
};

// The bands of the edge cases: two hours in full, up to eight at half.
const OfflineData kBands({{0, 2, 100}, {2, 8, 50}});

class OfflineManagerTest : public BoardSceneFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, so nothing it does can replace the bands assigned after it.
        BoardSceneFixture::SetUp();
        tables.Offline = kBands;
    }
    // The scene with the game last seen `away` ago and nothing racing (the board's own call
    // pays nothing), then the manager asked as the board asks it.
    void LoadAway(std::chrono::seconds away) {
        // A negative `away` puts the last-seen time in the future, which is how the case of a
        // clock set back is made.
        PlayerData::_LastTimeOnline = Helper::ToTimeString(kNow - away);
        LoadScene();
        offline = OfflineManager::Instance;
        ASSERT_NE(offline, nullptr) << "the game scene has an offline controller";
        ASSERT_FALSE(offline->IsEnable()) << "nothing races: the board's call opened nothing";
    }
    void OpenWith(std::chrono::seconds away, double rate) {
        LoadAway(away);
        offline->EnableOfflineProfit(rate, 0);
        ASSERT_TRUE(offline->IsEnable()) << "the panel opened";
    }
    // The balance is stored as a value and a unit; the tests need one number to which a plain
    // amount such as 54000 can be added.
    static double Coins() { return BigNumber(PlayerData::Coins, PlayerData::CoinUnit).NormaliseDown().Value; }
    static ApplicationManager* Application() { return ApplicationManager::InstanceLookup(); }
    // Long enough for the ten coins to reach the HUD.
    void LetCoinsArrive() { StepSeconds(2.0f); }

    // Belongs to the scene and is null until one is loaded, either through LoadAway or by a test
    // that calls LoadScene itself.
    OfflineManager* offline = nullptr;
};

struct AwayCase {
    const char* name;
    std::chrono::seconds away;
    double rate; // coins a second, unit 0
    // Also decides whether the test closes the panel, since without one there is nothing to
    // collect.
    bool panel;
    double amount;       // paid on collecting
    // Matters only when no panel opens: with a panel the reference is expected at now in any case,
    // so those rows leave it false.
    bool referenceIsNow; // the reference time was rewritten (without paying)
};

class OfflineAwayTest : public OfflineManagerTest, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(OfflineAwayTest, PaysTheRateForTheCappedTimeAtTheBandsPercent) {
    const AwayCase& c = GetParam();
    LoadAway(c.away);
    // Copied before the call, because EnableOfflineProfit may rewrite the field this is compared
    // with at the end.
    const std::string reference = PlayerData::_LastTimeOnline;
    offline->EnableOfflineProfit(c.rate, 0);
    EXPECT_EQ(offline->IsEnable(), c.panel) << "the panel opens only when something is owed";
    EXPECT_EQ(Application()->GetDialog() == offline, c.panel) << "as the open dialog";
    if (c.panel) {
        EXPECT_NEAR(offline->Amount().Value, c.amount, 1e-6) << "rate x capped seconds x percent";
        EXPECT_EQ(offline->Amount().Unit, 0);
        EXPECT_TRUE(offline->_UiOfflineManager->IsShown()) << "the panel is drawn";
        EXPECT_TRUE(offline->_UiOfflineManager->IsWatchAds()) << "and may be doubled";
        EXPECT_FALSE(board->IsTouchReady()) << "the board is locked under it";
    }
    // Read while the panel is still open, so the difference at the end is what closing it paid.
    const double before = Coins();
    if (c.panel) {
        offline->DisableOfflineManager();
        LetCoinsArrive();
    }
    // Rows without a panel have an amount of 0, so the same check shows that their balance did not
    // move.
    EXPECT_NEAR(Coins(), before + c.amount, 1e-6) << "what the panel showed is paid";
    if (c.panel || c.referenceIsNow)
        EXPECT_EQ(PlayerData::_LastTimeOnline, Helper::ToTimeString(kNow)) << "the reference is now";
    else
        EXPECT_EQ(PlayerData::_LastTimeOnline, reference) << "a start that pays nothing keeps the reference";
}

// One percentage covers the whole capped time. Three hours at 10 a second give 10 x 10800 x 0.5 =
// 54000, not two hours in full plus one at half (90000). Twenty hours are cut to eight: 10 x 28800
// x 0.5 = 144000. Exactly two hours still fall in the first band and give 72000.
INSTANTIATE_TEST_SUITE_P(
    Cases, OfflineAwayTest,
    ::testing::Values(AwayCase{"ThreeHoursAtHalf", 3h, 10.0, true, 10.0 * 3 * 3600 * 0.5, false},
                      AwayCase{"TwentyHoursCappedAtEight", 20h, 10.0, true, 10.0 * 8 * 3600 * 0.5, false},
                      AwayCase{"TwoHoursInFull", 2h, 10.0, true, 10.0 * 2 * 3600, false},
                      AwayCase{"HalfACoinASecondPaysNothing", 3h, 0.5, false, 0.0, false},
                      AwayCase{"UnderAMinuteWaitsForMore", 59s, 10.0, false, 0.0, false},
                      AwayCase{"ClockSetBackPaysNothingAndCountsFromNow", -5h, 10.0, false, 0.0, true}),
    [](const ::testing::TestParamInfo<AwayCase>& info) { return std::string(info.param.name); });

TEST_F(OfflineManagerTest, AnEmptyBandTablePaysNothing) {
    // Replaces the bands from SetUp, and must do so before LoadAway loads the scene.
    tables.Offline = OfflineData();
    LoadAway(3h);
    offline->EnableOfflineProfit(10.0, 0);
    EXPECT_FALSE(offline->IsEnable()) << "no band: the time away is capped at 0";
}

TEST_F(OfflineManagerTest, CollectingPaysOnceWithTenFlyingCoins) {
    OpenWith(3h, 10.0);
    const double before = Coins();
    const int idle = IdleCount(PoolEnums::PoolId::FxItem_Coins);
    EXPECT_EQ(idle, 10) << "the pool holds the ten flying coins";
    offline->DisableOfflineManager();
    EXPECT_FALSE(offline->IsEnable()) << "collect closes the panel";
    EXPECT_EQ(Application()->GetDialog(), nullptr) << "and the dialog";
    EXPECT_TRUE(board->IsTouchReady()) << "the board takes touches again";
    // Two frames let the coins leave the pool, far too few for them to arrive.
    Step(2);
    EXPECT_EQ(IdleCount(PoolEnums::PoolId::FxItem_Coins), 0) << "ten coins fly";
    EXPECT_NEAR(Coins(), before, 1e-9) << "the coins are added when they arrive, not before";
    LetCoinsArrive();
    EXPECT_EQ(IdleCount(PoolEnums::PoolId::FxItem_Coins), 10) << "back in their pool";
    EXPECT_NEAR(Coins(), before + 54000.0, 1e-6) << "the amount is paid";
    // Both ways of closing are tried on a panel that is already closed and paid; neither may start
    // a second payment.
    offline->DisableOfflineManager();
    offline->DisableHud();
    LetCoinsArrive();
    EXPECT_NEAR(Coins(), before + 54000.0, 1e-6) << "closing again pays nothing more";
    EXPECT_EQ(offline->TimesPaid(), 1);
}

TEST_F(OfflineManagerTest, WatchingPaysTwiceTheAmountOnceAndClosesThePanel) {
    OpenWith(3h, 10.0);
    const double before = Coins();
    // Stands for the reward of a finished video. The panel is not closed by hand, so the closing
    // and the payment of 2 x 54000 = 108000 both come from this call.
    offline->OnWatchAdsCompleted();
    EXPECT_TRUE(offline->IsWatchAdsCompleted);
    EXPECT_FALSE(offline->IsEnable()) << "the panel closes at once";
    EXPECT_FALSE(offline->_UiOfflineManager->IsWatchAds()) << "the doubling button is spent";
    LetCoinsArrive();
    EXPECT_NEAR(Coins(), before + 2 * 54000.0, 1e-6) << "twice the amount shown at first";
    offline->OnWatchAdsCompleted();
    LetCoinsArrive();
    EXPECT_NEAR(Coins(), before + 2 * 54000.0, 1e-6) << "a second reward pays nothing";
    EXPECT_EQ(offline->TimesPaid(), 1);
}

TEST_F(OfflineManagerTest, ALateRewardAfterCollectingPaysNothingAndLeavesOtherDialogsAlone) {
    OpenWith(3h, 10.0);
    offline->DisableOfflineManager();
    LetCoinsArrive();
    // Taken after the coins have landed, so the first payment is already in it and any rise would
    // be a second one.
    const double paid = Coins();
    OtherDialog other;
    Application()->SetDialog(&other);
    board->DisableTouch();
    offline->OnWatchAdsCompleted(); // the reward of a video asked for before collecting
    LetCoinsArrive();
    EXPECT_NEAR(Coins(), paid, 1e-9) << "nothing is paid again";
    EXPECT_EQ(Application()->GetDialog(), static_cast<IDialog*>(&other))
        << "the other dialog stays registered";
    EXPECT_TRUE(Application()->IsDialogEnable) << "and open";
    EXPECT_FALSE(board->IsTouchReady()) << "its board lock stays";
    EXPECT_EQ(other.closed, 0) << "it was not closed";
    Application()->UnSetDialog(&other);
}

TEST_F(OfflineManagerTest, AnotherDialogOpeningClosesThePanelAndPaysIt) {
    OpenWith(3h, 10.0);
    const double before = Coins();
    OtherDialog other;
    // Registering a second dialog makes the first one close, and closing by that route has to pay
    // just as collecting does.
    Application()->SetDialog(&other);
    EXPECT_FALSE(offline->IsEnable()) << "the panel closed";
    LetCoinsArrive();
    EXPECT_NEAR(Coins(), before + 54000.0, 1e-6) << "closing pays";
    Application()->UnSetDialog(&other);
}

TEST_F(OfflineManagerTest, TheBoardsStartUpCallPaysTheRestoredRate) {
    PlayerData::SaveItemStatic(1, 0, 0);
    PlayerData::SaveItemMoving(1, 0, 0);
    // Set by hand instead of through LoadAway, which asserts that the board's own call opens
    // nothing; here that call is the one under test.
    PlayerData::_LastTimeOnline = Helper::ToTimeString(kNow - 3h);
    LoadScene();
    offline = OfflineManager::Instance;
    ASSERT_NE(offline, nullptr);
    const double rate = Earnings()->ProfitPerSec();
    // A rate below one coin a second could pay nothing, as the half-a-coin case shows, and the
    // panel check would then fail for the wrong reason.
    ASSERT_GE(rate, 1.0) << "the racer earns";
    EXPECT_TRUE(offline->IsEnable()) << "the start-up opened the panel";
    EXPECT_NEAR(offline->Amount().Value, rate * 3 * 3600 * 0.5, 1e-6) << "for three hours at half";
}

TEST_F(OfflineManagerTest, AReturnFromTheBackgroundPaysTheTimeAway) {
    PlayerData::SaveItemStatic(1, 0, 0);
    PlayerData::SaveItemMoving(1, 0, 0);
    LoadScene();
    offline = OfflineManager::Instance;
    ASSERT_NE(offline, nullptr);
    EXPECT_FALSE(offline->IsEnable()) << "no time away at the start";
    const double rate = Earnings()->ProfitPerSec();
    loop->SetPaused(true);
    // The clock moves between pausing and resuming, so the two hours count as time in the
    // background. They sit on the edge of the first band and are paid in full: 7200 seconds.
    Engine::UtcClock::SetFixed(kNow + 2h);
    loop->SetPaused(false);
    Step();
    EXPECT_TRUE(offline->IsEnable()) << "the return opened the panel";
    EXPECT_NEAR(offline->Amount().Value, rate * 2 * 3600, 1e-6) << "for two hours in full";
    EXPECT_DOUBLE_EQ(offline->SecondsPaid(), 7200.0);
}

TEST_F(OfflineManagerTest, WatchingWithoutAnAdRegistryKeepsThePanelAndPaysNothing) {
    OpenWith(3h, 10.0);
    const double before = Coins();
    offline->_UiOfflineManager->WatchAdsForX2();
    // Gives a reward or a closing that comes some frames later the time to show itself.
    StepSeconds(1.0f);
    EXPECT_TRUE(offline->IsEnable()) << "no advertisement: the panel stays open";
    EXPECT_FALSE(offline->IsWatchAdsCompleted);
    EXPECT_NEAR(Coins(), before, 1e-9) << "nothing paid";
    EXPECT_NEAR(offline->Amount().Value, 54000.0, 1e-6) << "the amount is as shown";
}

TEST_F(OfflineManagerTest, AReturnWhileThePanelIsOpenAddsTheNewTimeAway) {
    OpenWith(3h, 10.0);
    loop->SetPaused(true); // the application service writes now as the reference
    Engine::UtcClock::SetFixed(kNow + 1h);
    offline->EnableOfflineProfit(10.0, 0); // what the return asks, at the same rate
    EXPECT_TRUE(offline->IsEnable());
    // Each absence is priced by its own length: 10 x 10800 x 0.5 = 54000, plus 10 x 3600 = 36000.
    // Four hours taken as one absence would fall in the half band and give only 72000.
    EXPECT_NEAR(offline->Amount().Value, 54000.0 + 36000.0, 1e-6) << "three hours at half, then one in full";
    loop->SetPaused(false);
    const double before = Coins();
    offline->DisableOfflineManager();
    LetCoinsArrive();
    EXPECT_EQ(offline->TimesPaid(), 1) << "one amount for both";
    EXPECT_NEAR(Coins(), before + 90000.0, 1e-6) << "paid in full";
}

} // namespace
