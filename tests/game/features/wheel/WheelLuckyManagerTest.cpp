// The lucky wheel on the real game scene: the refill clock, the stop angle, the weighted draw by
// sector, diamond and advertisement spins, the turn and its reward, the pay of each kind, and
// what may not happen while a spin runs.
#include "tests/game/board/BoardSceneFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/board/BoxBehaviour.h"
#include "game/core/GameConfig.h"
#include "game/core/Helper.h"
#include "game/core/HudLinks.h"
#include "game/features/wheel/UIWheelLucky.h"
#include "game/features/wheel/WheelLuckyManager.h"
#include "game/services/ApplicationManager.h"

#include <chrono>
#include <cmath>
#include <string>

namespace {

using namespace std::chrono_literals;
using RewardId = RewardEnums::RewardId;

// Plays the lucky wheel on the loaded scene and checks the stored values, the manager and the
// dialog after each step. LoadWheel must come first, as it writes the stored spins and clock; a
// diamond or advertisement call then draws a sector into _RewardIndex and sets IsBusy, frames turn
// the wheel until IsReadyToGetReward, and TapToGetReward pays and ends the spin. The drawn sector
// also stays in the store from the spin's start until it is paid, which lets the restart tests
// find a reward that is still owed.
class WheelLuckyManagerTest : public BoardSceneFixture {
protected:
    // The scene with `spins` stored and the refill clock's reference `ago` before now.
    void LoadWheel(int spins, std::chrono::seconds ago) {
        // Both values are set before the scene loads, so the wheel starts from them. The time is
        // kept as text, which is why later checks compare ToTimeString results.
        PlayerData::_LastNumberTurnSpin = spins;
        PlayerData::_LastTimeSpinLucky = Helper::ToTimeString(kNow - ago);
        LoadScene();
        wheel = WheelLuckyManager::Instance;
        ASSERT_NE(wheel, nullptr) << "the game scene has a wheel";
        ui = wheel->_UiWheelLucky;
        ASSERT_NE(ui, nullptr) << "and its dialog";
    }
    // Opens the dialog through the HUD's own route; the refill tests rely on this step to evaluate
    // the stored spins.
    void Open() {
        ASSERT_TRUE(HudLinks::OpenScreen(HudLinks::Screen::WheelLucky))
            << "the HUD's opener reaches the wheel";
        ASSERT_TRUE(wheel->IsEnable);
    }
    // Until the reward can be tapped (the turn and the reward's appearance).
    void UntilRewardReady() {
        // The limit is 600 frames, 10 s at 60 frames a second, so a wheel that never finishes
        // fails the assertion below instead of hanging the test.
        for (int i = 0; i < 60 * 10 && !wheel->IsReadyToGetReward; ++i)
            Step();
        ASSERT_TRUE(wheel->IsReadyToGetReward) << "the reward is ready within 10 s";
    }
    // Cells holding an item or a box (a box comes back from the save as its item).
    int Occupied() const {
        int count = 0;
        for (int x = 0; x < board->GetColumn(); ++x)
            for (int y = 0; y < board->GetRow(); ++y)
                count += Node(x, y) != nullptr ? 1 : 0;
        return count;
    }
    // Counts only nodes that are still boxes. An empty cell gives a null pointer, which
    // dynamic_cast passes on as null, so it adds nothing. After a restart use Occupied instead,
    // because saved boxes return as items.
    int RewardBoxes() const {
        int count = 0;
        for (int x = 0; x < board->GetColumn(); ++x)
            for (int y = 0; y < board->GetRow(); ++y)
                count += dynamic_cast<BoxBehaviour*>(Node(x, y)) != nullptr ? 1 : 0;
        return count;
    }
    static ApplicationManager* Application() { return ApplicationManager::InstanceLookup(); }
    // A restart of the game (the save committed and read again); the wheel settles what it was
    // owed on the frame after its start.
    void RestartWheel() {
        Restart(3);
        // The restart builds a new scene, so both pointers must be fetched again before a test
        // reads them.
        wheel = WheelLuckyManager::Instance;
        ASSERT_NE(wheel, nullptr) << "the restarted scene has a wheel";
        ui = wheel->_UiWheelLucky;
    }
    // The pending sector as the store holds it, or -1 without an entry.
    static int StoredPending() {
        // The key is checked first, so -1 means that there is no entry. The different fallback of
        // -100 keeps an entry that cannot be read as a number from passing for a missing one.
        return Engine::PlayerPrefs::HasKey(PlayerData::KeyWheelPendingSector)
                   ? Engine::PlayerPrefs::GetInt(PlayerData::KeyWheelPendingSector, -100)
                   : -1;
    }

    WheelLuckyManager* wheel = nullptr;
    UIWheelLucky* ui = nullptr;
};

// ---- The refill clock ---------------------------------------------------------------------------

struct RefillCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    int spins;
    // Age of the reference time; a negative value puts the reference in the future.
    std::chrono::seconds ago;
    int spinsAfter;
    int wait;            // seconds to the next refill
    bool countDown;      // the next-refill line is shown
    bool referenceIsNow; // the reference time became now
};

class WheelRefillTest : public WheelLuckyManagerTest, public ::testing::WithParamInterface<RefillCase> {};

TEST_P(WheelRefillTest, OpeningEvaluatesTheStoredSpins) {
    const RefillCase& c = GetParam();
    LoadWheel(c.spins, c.ago);
    Open();
    EXPECT_EQ(PlayerData::_LastNumberTurnSpin, c.spinsAfter) << "stored spins";
    EXPECT_EQ(wheel->_TimeForWaiting, c.wait) << "seconds to the next refill";
    EXPECT_EQ(wheel->_IsReadyUpdate, c.countDown) << "the count-down runs";
    EXPECT_EQ(ui->_TimeSpin->activeSelf(), c.countDown) << "the next-refill line is shown";
    // The text shows the spins left against the full count of 3, such as "2/3".
    EXPECT_EQ(ui->_TextNumberSpin->text(), std::to_string(c.spinsAfter) + "/3");
    // Either way the exact reference is checked: it moved to now, or it stayed as stored.
    if (c.referenceIsNow)
        EXPECT_EQ(PlayerData::_LastTimeSpinLucky, Helper::ToTimeString(kNow));
    else
        EXPECT_EQ(PlayerData::_LastTimeSpinLucky, Helper::ToTimeString(kNow - c.ago));
}

// A refill takes 600 s and 3 spins are the most. 1300 s hold two refills, so 0 becomes 2, and the
// 100 s left over are lost because the reference moves to now. 5000 s hold eight, but 1 + 8 is cut
// to 3 and no count-down runs. 500 s hold none and leave 600 - 500 = 100 s to wait. A future
// reference gives no spin and starts a full wait from now.
INSTANTIATE_TEST_SUITE_P(
    Cases, WheelRefillTest,
    ::testing::Values(RefillCase{"NoneAfter1300sGivesTwoAndDropsTheRest", 0, 1300s, 2, 600, true, true},
                      RefillCase{"OneAfter5000sGivesThreeNotNine", 1, 5000s, 3, 0, false, false},
                      RefillCase{"OneAfter500sWaits100", 1, 500s, 1, 100, true, false},
                      RefillCase{"AReferenceInTheFutureCountsFromNow", 1, -3600s, 1, 600, true, true}),
    [](const ::testing::TestParamInfo<RefillCase>& info) { return std::string(info.param.name); });

TEST_F(WheelLuckyManagerTest, TheCountDownRunsWhileOpenAndRefillsASpin) {
    // With 595 s of the 600 already gone, 5 s are left on the count-down.
    LoadWheel(1, 595s);
    Open();
    ASSERT_EQ(wheel->_TimeForWaiting, 5);
    // The clock and the frames both have to move on: the clock now stands 595 + 6 = 601 s after
    // the reference, past the 600 s of a refill, and the 6.5 s of frames outlast the 5 s
    // count-down.
    Engine::UtcClock::SetFixed(kNow + 6s);
    StepSeconds(6.5f);
    EXPECT_EQ(PlayerData::_LastNumberTurnSpin, 2) << "a spin came back when the count-down ran out";
    EXPECT_EQ(wheel->_TimeForWaiting, 600) << "and the next count-down started";
}

// ---- Spinning -----------------------------------------------------------------------------------

TEST_F(WheelLuckyManagerTest, TheStopAngleBringsTheSectorsMiddleUnderThePointer) {
    LoadWheel(3, 0s);
    // Eight sectors of 45 degrees make the full circle. Index 3, for example, adds 3 x 45 + 22.5 =
    // 157.5 degrees to the whole rounds.
    for (int index = 0; index < 8; ++index)
        EXPECT_FLOAT_EQ(wheel->GetStopAngle(index),
                        static_cast<float>(wheel->_MaxRoundRotation * 360) + 45.0f * index + 22.5f)
            << "rounds x 360 + sector x (index + 0.5) for index " << index;
}

TEST_F(WheelLuckyManagerTest, ADiamondSpinFromAFullWheelStartsTheClockAndPaysTheSectorItStopsOn) {
    // The reference is 5000 s old although the wheel is full. The first spin used must move it to
    // now, or those old seconds would count as refills straight away.
    LoadWheel(3, 5000s);
    PlayerData::Diamonds = 2;
    Open();
    wheel->DoSpinLuckyGem();
    EXPECT_EQ(PlayerData::Diamonds, 0) << "exactly 2 diamonds paid";
    EXPECT_EQ(PlayerData::_LastNumberTurnSpin, 2) << "one spin used";
    EXPECT_EQ(PlayerData::_LastTimeSpinLucky, Helper::ToTimeString(kNow)) << "the clock starts now";
    EXPECT_EQ(wheel->_TimeForWaiting, 600) << "next refill in 600 s";
    EXPECT_TRUE(wheel->IsBusy);
    // The draw follows the table's weights, so the test cannot know the sector beforehand; it
    // reads the result here and derives all later expectations from it.
    const int sector = wheel->_RewardIndex;

    wheel->DisableWheelLuckyManager();
    EXPECT_TRUE(wheel->IsEnable) << "the close button does nothing while the wheel turns";
    UntilRewardReady();
    const float angle = ui->GetAngleRotation();
    // The angle is read without the whole rounds. A stop in sector 3 reads 157.5: divided by 45 it
    // is 3.5, cut to 3, and the remainder is 22.5, the sector's middle.
    EXPECT_EQ(static_cast<int>(angle / 45.0f), sector) << "the wheel stopped in the drawn sector: " << angle;
    EXPECT_NEAR(std::fmod(angle, 45.0f), 22.5f, 1e-3) << "in its middle";
    EXPECT_TRUE(ui->IsRewardShown());

    // Quantity, kind and the number of boxes are taken before the tap, since paying may add boxes
    // to the board.
    const std::int32_t quantity = tables.Wheel.GetQuantity(sector);
    const RewardId kind = tables.Wheel.GetReward(sector);
    const int boxes = RewardBoxes();
    wheel->TapToGetReward();
    StepSeconds(2.0f);
    EXPECT_FALSE(wheel->IsBusy) << "paid";
    EXPECT_FALSE(ui->IsRewardShown()) << "the reward panel closed";
    ASSERT_TRUE(wheel->LastReward.paid);
    EXPECT_EQ(wheel->LastReward.sector, sector);
    EXPECT_EQ(wheel->LastReward.quantity, quantity) << "the sector's own quantity";
    // The spin left the balance at 0, so the balance now equals the reward alone.
    if (kind == RewardId::Diamonds)
        EXPECT_EQ(PlayerData::Diamonds, quantity);
    // The multiplied time has an upper limit, so a larger quantity in the table is paid only up to
    // that limit.
    if (kind == RewardId::X5RewardCoins)
        EXPECT_EQ(PlayerData::TotalTimeMultiRewardCoins,
                  std::min(quantity, GameConfig::MaxTimeMultiRewardCoins));
    if (kind == RewardId::Box)
        EXPECT_EQ(RewardBoxes(), boxes + quantity);
    wheel->DisableWheelLuckyManager();
    EXPECT_FALSE(wheel->IsEnable) << "the close works once the reward is paid";
}

// The third value of each table entry is its weight, so 0, 0 and 1 make index 2 certain. A lookup
// by kind would find index 0 first and pay 2 diamonds instead of 5.
TEST_F(WheelLuckyManagerTest, ASecondSectorOfTheSameKindIsLandedOnAndPaysItsOwnQuantity) {
    // Only the second diamonds sector can be drawn.
    tables.Wheel = WheelLuckyData({{RewardId::Diamonds, 2, 0, "icon_diamond"},
                                   {RewardId::Box, 1, 0, "box_reward"},
                                   {RewardId::Diamonds, 5, 1, "icon_diamond"}});
    // The replaced table must be in place before the scene loads.
    LoadWheel(3, 0s);
    PlayerData::Diamonds = 2;
    Open();
    wheel->DoSpinLuckyGem();
    EXPECT_EQ(wheel->_RewardIndex, 2) << "the sector drawn, not the first of its kind";
    UntilRewardReady();
    // A sector stays 45 degrees wide even with three entries, so index 2 stops at 45 x 2.5 =
    // 112.5.
    EXPECT_NEAR(ui->GetAngleRotation(), 45.0f * 2.5f, 1e-3) << "the wheel stops on that sector";
    wheel->TapToGetReward();
    StepSeconds(2.0f);
    EXPECT_EQ(PlayerData::Diamonds, 5) << "and pays its quantity";
}

TEST_F(WheelLuckyManagerTest, AnAdRewardDuringASpinStartsNothing) {
    LoadWheel(3, 0s);
    PlayerData::Diamonds = 2;
    Open();
    wheel->DoSpinLuckyGem();
    const int sector = wheel->_RewardIndex;
    const float stop = ui->_TargetAngleRotation.z;
    // A single stray draw could hit the same sector by chance and go unseen; twenty calls make
    // that very unlikely.
    for (int i = 0; i < 20; ++i)
        wheel->OnAdsSpinCompleted(); // rewards of videos asked for before the spin
    EXPECT_EQ(PlayerData::_LastNumberTurnSpin, 2) << "no further spin used";
    EXPECT_EQ(wheel->_RewardIndex, sector) << "the running spin keeps its reward";
    EXPECT_EQ(ui->_TargetAngleRotation.z, stop) << "and its stop angle";
}

TEST_F(WheelLuckyManagerTest, AnAdRewardSpinsOnlyWhileTheWheelIsOpen) {
    LoadWheel(3, 0s);
    wheel->OnAdsSpinCompleted();
    EXPECT_FALSE(wheel->IsBusy) << "a closed wheel does not spin";
    EXPECT_EQ(PlayerData::_LastNumberTurnSpin, 3);
    Open();
    wheel->OnAdsSpinCompleted();
    EXPECT_TRUE(wheel->IsBusy) << "an open one does";
    // An advertisement spin costs no diamonds but uses up a stored spin like a diamond spin.
    EXPECT_EQ(PlayerData::_LastNumberTurnSpin, 2);
}

TEST_F(WheelLuckyManagerTest, NotEnoughDiamondsOrNoSpinsLeftSpinNothing) {
    LoadWheel(3, 0s);
    PlayerData::Diamonds = 1;
    Open();
    wheel->DoSpinLuckyGem();
    EXPECT_FALSE(wheel->IsBusy) << "one diamond short";
    EXPECT_EQ(PlayerData::Diamonds, 1) << "nothing taken";
    EXPECT_EQ(PlayerData::_LastNumberTurnSpin, 3) << "no spin used";

    // The count is changed while the dialog is open, so the spin must check the stored value when
    // asked, not one remembered from opening.
    PlayerData::_LastNumberTurnSpin = 0;
    PlayerData::Diamonds = 10;
    wheel->DoSpinLuckyGem();
    EXPECT_FALSE(wheel->IsBusy) << "no spins left";
    EXPECT_EQ(PlayerData::Diamonds, 10) << "nothing taken";
}

TEST_F(WheelLuckyManagerTest, TheSectorsShowTheTablesPicturesAndAmounts) {
    LoadWheel(3, 0s);
    ASSERT_EQ(ui->_TextSectors.size(), 8u);
    for (int i = 0; i < tables.Wheel.GetSize(); ++i)
        EXPECT_EQ(ui->_TextSectors[static_cast<std::size_t>(i)]->text(),
                  std::to_string(tables.Wheel.GetQuantity(i)))
            << "sector " << i;
}

// ---- A reward owed across a restart -------------------------------------------------------------

struct OwedCase {
    const char* name;
    RewardId kind;
    std::int32_t quantity;
};

class WheelOwedRewardTest : public WheelLuckyManagerTest, public ::testing::WithParamInterface<OwedCase> {
protected:
    // Only sector 1, of the case's kind, can be drawn.
    void UseOneDrawableSector() {
        // Weights 0, 1 and 0 make sector 1 certain. Its neighbours hold 7 and 9 diamonds, amounts
        // that no case uses, so a payment from the wrong sector would show. Call this before
        // LoadWheel.
        const OwedCase& c = GetParam();
        tables.Wheel = WheelLuckyData({{RewardId::Diamonds, 7, 0, "icon_diamond"},
                                       {c.kind, c.quantity, 1, "box_reward"},
                                       {RewardId::Diamonds, 9, 0, "icon_diamond"}});
    }
    // The reward's trace in the save; a few seconds of counting down are allowed for the timed
    // kinds (a second payment would double them).
    static constexpr int kCountedDown = 5;
    // Expects a start with 2 diamonds, all spent on the spin. For a reward of 5 the balance must
    // then be 5; a second payment would give 10. For 60 timed seconds it accepts 55 to 60, which
    // rules out both 0 and 120.
    void ExpectPaidOnce(int occupiedBefore) {
        const OwedCase& c = GetParam();
        switch (c.kind) {
        case RewardId::Diamonds:
            EXPECT_EQ(PlayerData::Diamonds, c.quantity)
                << "the spin's 2 diamonds paid, the reward's paid once";
            break;
        case RewardId::SpeedUp:
            EXPECT_LE(PlayerData::TotalTimeSpeedUp, c.quantity) << "the speed-up seconds paid once";
            EXPECT_GE(PlayerData::TotalTimeSpeedUp, c.quantity - kCountedDown) << "and not lost";
            break;
        case RewardId::X5RewardCoins:
            EXPECT_LE(PlayerData::TotalTimeMultiRewardCoins, c.quantity) << "the multiplied time paid once";
            EXPECT_GE(PlayerData::TotalTimeMultiRewardCoins, c.quantity - kCountedDown) << "and not lost";
            break;
        case RewardId::Box:
            // Uses Occupied because boxes have become items after a restart, while the number of
            // filled cells stays comparable.
            EXPECT_EQ(Occupied(), occupiedBefore + c.quantity) << "the boxes placed once";
            break;
        // No case uses cash, so nothing is checked; the label only completes the switch.
        case RewardId::Cash:
            break;
        }
    }
};

TEST_P(WheelOwedRewardTest, ASpinCutOffBeforeItsTapIsPaidOnceAtTheNextStart) {
    UseOneDrawableSector();
    LoadWheel(3, 0s);
    PlayerData::Diamonds = 2;
    Open();
    // Counted before the spin, so boxes placed by the reward show up as the difference, even after
    // a restart.
    const int boxes = Occupied();
    wheel->DoSpinLuckyGem();
    ASSERT_TRUE(wheel->IsBusy) << "the spin started";
    ASSERT_EQ(wheel->_RewardIndex, 1);
    EXPECT_EQ(StoredPending(), 1) << "the drawn sector is owed in the store from the spin's start";
    // Thirty frames are half a second, too short for the turn to end, so the restart hits a
    // running spin.
    Step(30); // still turning when the game goes
    ASSERT_FALSE(wheel->IsReadyToGetReward);

    RestartWheel();
    EXPECT_EQ(PlayerData::_LastNumberTurnSpin, 2) << "the spin stays used";
    ASSERT_TRUE(wheel->LastReward.paid) << "the owed reward was paid at the start";
    EXPECT_EQ(wheel->LastReward.sector, 1);
    EXPECT_EQ(wheel->LastReward.quantity, GetParam().quantity);
    EXPECT_EQ(PlayerData::_WheelPendingSector, PlayerData::NoPendingSector);
    EXPECT_EQ(StoredPending(), -1) << "and no longer owed";
    EXPECT_FALSE(wheel->IsBusy);
    ExpectPaidOnce(boxes);

    // The second restart shows that the cleared entry was itself saved; if the sector were still
    // owed in the save, it would be paid again here.
    RestartWheel();
    EXPECT_FALSE(wheel->LastReward.paid) << "a third start pays nothing";
    ExpectPaidOnce(boxes);
}

TEST_P(WheelOwedRewardTest, TheTapPaysOnceAndLeavesNothingOwed) {
    UseOneDrawableSector();
    LoadWheel(3, 0s);
    PlayerData::Diamonds = 2;
    Open();
    const int boxes = Occupied();
    wheel->DoSpinLuckyGem();
    UntilRewardReady();
    // Stopping the wheel pays nothing yet, so the entry has to outlast the turn until the tap.
    EXPECT_EQ(StoredPending(), 1) << "owed until the tap";
    wheel->TapToGetReward();
    StepSeconds(2.0f);
    ASSERT_TRUE(wheel->LastReward.paid);
    EXPECT_EQ(PlayerData::_WheelPendingSector, PlayerData::NoPendingSector) << "nothing owed after the tap";
    EXPECT_EQ(StoredPending(), -1) << "in the store either";
    ExpectPaidOnce(boxes);

    // Restarting after a normal payment shows that the start does not pay a reward the tap has
    // already settled.
    RestartWheel();
    EXPECT_FALSE(wheel->LastReward.paid) << "the next start pays nothing more";
    ExpectPaidOnce(boxes);
}

// The timed kinds use 60 s, far more than the 5 s of counting down allowed, so a lost or doubled
// payment cannot fall within the accepted range.
INSTANTIATE_TEST_SUITE_P(Kinds, WheelOwedRewardTest,
                         ::testing::Values(OwedCase{"Diamonds", RewardId::Diamonds, 5},
                                           OwedCase{"SpeedUp", RewardId::SpeedUp, 60},
                                           OwedCase{"MultipliedCoins", RewardId::X5RewardCoins, 60},
                                           OwedCase{"Boxes", RewardId::Box, 2}),
                         [](const ::testing::TestParamInfo<OwedCase>& info) {
                             return std::string(info.param.name);
                         });

struct BadOwedCase {
    const char* name;
    // Chooses which value is stored: text when true, number when false. The other one is ignored.
    bool asText;
    int number;
    const char* text;
    const char* logged; // the stored value as the warning quotes it
};

class WheelBadOwedTest : public WheelLuckyManagerTest, public ::testing::WithParamInterface<BadOwedCase> {};

TEST_P(WheelBadOwedTest, AStoredValueThatNamesNoSectorIsClearedWithAWarningAndPaysNothing) {
    const BadOwedCase& c = GetParam();
    LoadWheel(3, 0s);
    // A balance other than 0 is saved, so the check after the restart would notice both a won
    // reward and a lost balance.
    PlayerData::Diamonds = 4;
    PlayerData::SaveDiamonds();
    if (c.asText)
        Engine::PlayerPrefs::SetString(PlayerData::KeyWheelPendingSector, c.text);
    else
        Engine::PlayerPrefs::SetInt(PlayerData::KeyWheelPendingSector, c.number);
    const int boxes = Occupied();
    // Must exist before the restart, because the warning is given while the wheel starts.
    WarningLog log;
    RestartWheel();
    EXPECT_EQ(log.Count({"PlayerWheelPendingSector", c.logged}), 1)
        << "one warning names the key and the value";
    EXPECT_FALSE(wheel->LastReward.paid) << "nothing is paid";
    EXPECT_EQ(PlayerData::Diamonds, 4) << "no diamond won";
    EXPECT_EQ(Occupied(), boxes) << "no box placed";
    EXPECT_EQ(PlayerData::TotalTimeSpeedUp, 0) << "no speed-up";
    EXPECT_EQ(StoredPending(), -1) << "the value is cleared";
    // Checks the key itself after another restart, so the removal must have reached the save and
    // not only the running game.
    RestartWheel();
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(PlayerData::KeyWheelPendingSector)) << "and stays cleared";
}

// Sectors run from 0 to 7, so 8 is the first number past the end. The text case contains a line
// break, which the warning must quote as a backslash and an n, keeping the message on one line.
INSTANTIATE_TEST_SUITE_P(Values, WheelBadOwedTest,
                         ::testing::Values(BadOwedCase{"PastTheLastSector", false, 8, "", "8"},
                                           BadOwedCase{"Negative", false, -5, "", "-5"},
                                           BadOwedCase{"Text", true, 0, "three\nthree", "three\\nthree"}),
                         [](const ::testing::TestParamInfo<BadOwedCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
