// Equipment in the game scene: the owned levels and their percentages, the shop's equipment rows
// and their purchases, the HUD strip and the multiplied-coin period it ends.
#include "tests/game/features/shop/ShopSceneFixture.h"

#include "engine/ui/Button.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/EquipmentData.h"
#include "game/core/EquipmentManagerExtension.h"
#include "game/core/GameActionManager.h"
#include "game/core/Helper.h"
#include "game/core/Wallet.h"
#include "game/features/equipment/EquipmentManager.h"
#include "game/features/equipment/UIEquipmentManager.h"
#include "game/features/shop/UIOtherView.h"

#include <fmt/format.h>

#include <chrono>
#include <string>

namespace {

using AbilityId = EquipmentEnums::AbilityId;
using State = UIOtherView::State;

// LoadEquipmentScene finds the manager that holds the levels and the HUD strip that shows them.
// OpenOtherTab must follow before RowOf or a tap on a buy button, as the rows are looked up in the
// open shop. Record gives the expected values from the same tables, so most checks need no fixed
// numbers.
class EquipmentTest : public ShopSceneFixture {
protected:
    void LoadEquipmentScene() {
        LoadShopScene();
        equipment = EquipmentManager::InstanceLookup();
        ASSERT_NE(equipment, nullptr) << "the game scene has an equipment manager";
        // The loop below searches only while this is null, so a pointer kept from an earlier load
        // would otherwise survive and refer to the old scene.
        strip = nullptr;
        for (Engine::GameObject* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects())
            if (strip == nullptr)
                strip = root->GetComponentInChildren<UIEquipmentManager>(true);
        ASSERT_NE(strip, nullptr) << "the HUD has the equipment strip";
    }
    void OpenOtherTab() {
        OpenShop();
        ASSERT_TRUE(TapWidget("shop.tab.other"));
    }
    // The reference points into tables.Equipment. A test that replaces the table must do so before
    // taking a record from it. The check is an EXPECT because GoogleTest's ASSERT macros work only
    // in functions returning void.
    const EquipmentData& Record(AbilityId id, int level) const {
        const EquipmentData* record = tables.Equipment.GetDataItemWithLevel(id, level);
        EXPECT_NE(record, nullptr) << "the shipped table has level " << level << " of "
                                   << EquipmentEnums::GetKey(id);
        return *record;
    }
    // The row of a record, scrolled until its button can be pressed (from the top of the list).
    UIOtherView* RowOf(const EquipmentData& record) {
        // Returns at once when the row can already be pressed. Otherwise it scrolls, and looks the
        // row up again at the end because the rows in use may have changed on the way. The result
        // is null when the record has no row in use, so callers check it.
        if (ui->OtherViewOfRecord(record.Id) == nullptr || !Reachable(record)) {
            // Six long drags bring the list back to its top wherever it stood, so the search below
            // needs to go in one direction only.
            for (int attempt = 0; attempt < 6; ++attempt)
                DragWidget("shop.list.other", -400.0f);
            // Short drags keep a row from being skipped between two looks, and the limit of 30
            // ends the search for a record that never appears.
            for (int attempt = 0; attempt < 30 && !Reachable(record); ++attempt)
                DragWidget("shop.list.other", 150.0f);
        }
        return ui->OtherViewOfRecord(record.Id);
    }
    // An owned row has no button: being among the rows in use is enough.
    bool Reachable(const EquipmentData& record) const {
        const UIOtherView* row = ui->OtherViewOfRecord(record.Id);
        if (row == nullptr)
            return false;
        const Engine::UIWidgetInfo info = Engine::UIRegistry::Find(BuyName(record));
        return row->GetState() == State::Owned || (info.shown && info.reachable);
    }
    // The name is built from the record's Id and not from its level, so record 3 has the button
    // "shop.other.buy.3" whichever ability it belongs to.
    static std::string BuyName(const EquipmentData& record) {
        return "shop.other.buy." + std::to_string(record.Id);
    }
    // The offset always counts from kNow, not from the last call: SetClock with 10 and then with
    // 21 moves the clock on by 11 seconds. Game time stays where it is, so the tests also step the
    // scene.
    void SetClock(std::chrono::seconds fromNow) { Engine::UtcClock::SetFixed(kNow + fromNow); }

    EquipmentManager* equipment = nullptr;
    UIEquipmentManager* strip = nullptr;
};

TEST_F(EquipmentTest, AFreshSaveOwnsNothingAndShowsTheFirstLevelsForSale) {
    LoadEquipmentScene();
    for (AbilityId id : {AbilityId::IncreaseEarnCoins, AbilityId::DiscountBuy, AbilityId::MultiRewardCoins})
        EXPECT_EQ(equipment->GetLevel(id), 0) << EquipmentEnums::GetKey(id) << " starts at level 0";
    EXPECT_EQ(equipment->GetPercents(AbilityId::IncreaseEarnCoins), 0.0f) << "no extra earning";
    EXPECT_EQ(equipment->GetPercents(AbilityId::DiscountBuy), 0.0f) << "no discount";
    // Unlike the other two abilities, this one is not 0 at level 0: a running period needs a
    // multiplier even when no level has been bought.
    EXPECT_EQ(equipment->GetPercents(AbilityId::MultiRewardCoins),
              tables.Equipment._EquipmentMultiRewardCoins.Value)
        << "multiplied coins give the table's base record";
    EXPECT_EQ(strip->IconText(AbilityId::IncreaseEarnCoins), "x1.00") << "earning badge";
    EXPECT_EQ(strip->IconText(AbilityId::DiscountBuy), "x1.00") << "discount badge";
    EXPECT_EQ(strip->IconText(AbilityId::MultiRewardCoins), "x5.00")
        << "the multiplied-coin badge shows what a lap pays while it runs: 1 + (1 + 3)";
    EXPECT_FALSE(strip->Icon(AbilityId::MultiRewardCoins)->activeSelf())
        << "no period runs: its badge is hidden";

    OpenOtherTab();
    for (AbilityId id : {AbilityId::IncreaseEarnCoins, AbilityId::DiscountBuy, AbilityId::MultiRewardCoins}) {
        UIOtherView* first = RowOf(Record(id, 1));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->GetState(), State::Buyable) << EquipmentEnums::GetKey(id) << " level 1 is for sale";
        EXPECT_TRUE(first->_BuyButton->interactable()) << "its button is on";
    }
    UIOtherView* second = RowOf(Record(AbilityId::IncreaseEarnCoins, 2));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetState(), State::Locked) << "level 2 waits for level 1";
    EXPECT_EQ(second->_TextPrices->text(), "????") << "its price is hidden";
    EXPECT_FALSE(second->_BuyButton->interactable()) << "its button is off";
}

struct PurchaseCase {
    // Used unchanged as the generated test name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    AbilityId id;
};

// GoogleTest finds this function through the namespace of its argument. Without it a failure would
// print the raw bytes of the struct, including an address that means nothing to the reader.
void PrintTo(const PurchaseCase& c, std::ostream* os) {
    *os << c.name;
}

class EquipmentPurchaseTest : public EquipmentTest, public testing::WithParamInterface<PurchaseCase> {};

TEST_P(EquipmentPurchaseTest, ALevelBoughtRaisesThePercentAndSurvivesARestart) {
    const AbilityId id = GetParam().id;
    // Enough coins that the price of level 2 is no obstacle for whichever ability the run is
    // testing.
    SetBalances(1.0e12, 0, 0);
    LoadEquipmentScene();
    OpenOtherTab();
    // Level 1 is paid by an advertisement: its reward completes the purchase.
    UIOtherView::OnBuyCompleted(id, 1);
    Step(2);
    EXPECT_EQ(equipment->GetLevel(id), 1) << "level 1 owned";
    EXPECT_FLOAT_EQ(equipment->GetPercents(id), Record(id, 1).Value) << "its record's percentage";
    UIOtherView* first = RowOf(Record(id, 1));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetState(), State::Owned) << "the row shows owned";
    EXPECT_TRUE(first->_TransformOwned->activeSelf()) << "the owned plate is up";

    // Level 2 costs coins, through its button.
    const EquipmentData& level2 = Record(id, 2);
    // The payment is measured in coins further down, so a table that sold this level for another
    // currency must stop the test here.
    ASSERT_EQ(level2.CurrencyId, CurrencyEnums::CurrencyId::Cash) << "level 2 is sold for coins";
    UIOtherView* row = RowOf(level2);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetState(), State::Buyable) << "level 2 became buyable";
    // Taken right before the tap, so the difference below is the price and no earlier change of
    // the balance.
    const BigNumber before = Wallet::Coins();
    ASSERT_TRUE(TapWidget(BuyName(level2)));
    EXPECT_EQ(equipment->GetLevel(id), 2) << "level 2 owned";
    EXPECT_FLOAT_EQ(equipment->GetPercents(id), level2.Value) << "the percentage follows the owned level";
    EXPECT_NEAR((before - Wallet::Coins()).Value, BigNumber(level2.Price, level2.PriceUnit).Value, 1e-6)
        << "the price was taken";
    // The default of -1 tells a key that was never written apart from a stored level.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(EquipmentEnums::GetKey(id), -1), 2) << "stored under its key";
    EXPECT_EQ(strip->IconText(id),
              fmt::format("x{:.2f}", UIEquipmentManager::ShownMultiplier(id, level2.Value)))
        << "the HUD badge shows the new multiplier";

    Restart(2);
    // The restart loads the scene anew, so the manager is looked up again before its level is
    // read.
    equipment = EquipmentManager::InstanceLookup();
    ASSERT_NE(equipment, nullptr);
    EXPECT_EQ(equipment->GetLevel(id), 2) << "the level survives a restart";
    EXPECT_FLOAT_EQ(equipment->GetPercents(id), level2.Value) << "and so does its percentage";
}

INSTANTIATE_TEST_SUITE_P(Abilities, EquipmentPurchaseTest,
                         testing::Values(PurchaseCase{"IncreaseEarnCoins", AbilityId::IncreaseEarnCoins},
                                         PurchaseCase{"DiscountBuy", AbilityId::DiscountBuy},
                                         PurchaseCase{"MultiRewardCoins", AbilityId::MultiRewardCoins}),
                         [](const testing::TestParamInfo<PurchaseCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(EquipmentTest, ThePercentagesReachTheEarningAndTheShopPrices) {
    SetUnlocked(2);
    SetBalances(1.0e6, 0, 0);
    LoadEquipmentScene();
    UIOtherView::OnBuyCompleted(AbilityId::IncreaseEarnCoins, 1);
    UIOtherView::OnBuyCompleted(AbilityId::DiscountBuy, 1);
    Step(2);
    EXPECT_FLOAT_EQ(Earnings()->percentPlus, Record(AbilityId::IncreaseEarnCoins, 1).Value)
        << "the race line earns the extra percentage";
    // The extra percentage is a fraction added to 1: with a record of 0.3, a lap of 100 would pay
    // 130.
    const BigNumber lap = Earnings()->GetRealEarning({100.0, 0});
    EXPECT_NEAR(lap.Value, 100.0 * (1.0 + Record(AbilityId::IncreaseEarnCoins, 1).Value), 1e-4)
        << "laps pay it";
    OpenShop();
    // The table counts from 0 and the shop's rows from 1, so entry 0 is the base price of Row(1).
    // With a discount of 0.05 the row would ask for 95 percent of it.
    const double base = tables.Items._ItemNodeDatas[0].Prices;
    EXPECT_NEAR(Row(1)->Prices(), base * (1.0 - Record(AbilityId::DiscountBuy, 1).Value), 1e-3)
        << "the shop re-prices with the discount";
}

TEST_F(EquipmentTest, AbilitiesSharingLevelNumbersEachGetTheirOwnRecord) {
    // Both abilities have a level 1 and a level 2, listed in turns. A search by level alone would
    // stop at the earning's record and give the discount 0.6 where 0.15 is right. The table is
    // swapped before loading, so the manager starts with it.
    tables.Equipment = EquipmentGroupData(
        {{1, "a", AbilityId::IncreaseEarnCoins, CurrencyEnums::CurrencyId::Ads, 0.3f, 0.0f, 0, 1},
         {2, "b", AbilityId::DiscountBuy, CurrencyEnums::CurrencyId::Ads, 0.05f, 0.0f, 0, 1},
         {3, "c", AbilityId::IncreaseEarnCoins, CurrencyEnums::CurrencyId::Ads, 0.6f, 0.0f, 0, 2},
         {4, "d", AbilityId::DiscountBuy, CurrencyEnums::CurrencyId::Ads, 0.15f, 0.0f, 0, 2}},
        {0, "", AbilityId::MultiRewardCoins, CurrencyEnums::CurrencyId::Lock, 3.0f, 0.0f, 0, 0});
    LoadEquipmentScene();
    equipment->SetAbility(AbilityId::DiscountBuy, 2);
    equipment->SetAbility(AbilityId::IncreaseEarnCoins, 2);
    EXPECT_FLOAT_EQ(equipment->GetPercents(AbilityId::DiscountBuy), 0.15f) << "the discount's own level 2";
    EXPECT_FLOAT_EQ(equipment->GetPercents(AbilityId::IncreaseEarnCoins), 0.6f)
        << "the earning's own level 2";
    // No record has level 7. The level and its percentage must both stay, or the owned level and
    // its effect would no longer match.
    equipment->SetAbility(AbilityId::DiscountBuy, 7);
    EXPECT_EQ(equipment->GetLevel(AbilityId::DiscountBuy), 2) << "a level without a record changes nothing";
    EXPECT_FLOAT_EQ(equipment->GetPercents(AbilityId::DiscountBuy), 0.15f)
        << "and costs nothing already owned";
}

TEST_F(EquipmentTest, AFuelPricedRowIsOffWhileTheFuelIsShort) {
    // Changed before the scene loads, so the row is built with the fuel price.
    tables.Equipment._EquipmentData[0].CurrencyId = CurrencyEnums::CurrencyId::Coca;
    tables.Equipment._EquipmentData[0].Price = 50.0f;
    LoadEquipmentScene();
    Wallet::AddCoca({10.0, 0});
    OpenOtherTab();
    UIOtherView* row = RowOf(tables.Equipment._EquipmentData[0]);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetState(), State::Buyable) << "the level is the next one";
    EXPECT_EQ(row->_TextPrices->text(), "50") << "the price is shown";
    EXPECT_FALSE(row->_BuyButton->interactable()) << "but 10 fuel do not cover it";
    // 10 + 45 makes 55 fuel against a price of 50, which leaves the 5 checked after the purchase.
    // The step that follows gives the open row a frame to take up the new balance.
    Wallet::AddCoca({45.0, 0});
    Step();
    EXPECT_TRUE(row->_BuyButton->interactable()) << "55 fuel do, and the row follows the balance";
    ASSERT_TRUE(TapWidget(BuyName(tables.Equipment._EquipmentData[0])));
    EXPECT_NEAR(Wallet::Coca().Value, 5.0, 1e-9) << "the fuel was charged";
    EXPECT_EQ(row->GetState(), State::Owned) << "bought";
}

TEST_F(EquipmentTest, AShortBalanceShowsTheMessageAndBuysNothing) {
    SetBalances(10.0, 0, 0);
    LoadEquipmentScene();
    // Level 1 is given first so that level 2 is the next one for sale. Otherwise its row would be
    // locked, and the test would not reach the short balance at all.
    UIOtherView::OnBuyCompleted(AbilityId::IncreaseEarnCoins, 1);
    OpenOtherTab();
    // The tap has to succeed: with too few coins the button still answers, and the refusal comes
    // as a message. The fuel-priced row in the test before switches its button off instead.
    ASSERT_TRUE(TapWidget(BuyName(Record(AbilityId::IncreaseEarnCoins, 2))));
    EXPECT_EQ(equipment->GetLevel(AbilityId::IncreaseEarnCoins), 1) << "nothing bought";
    EXPECT_EQ(Message(), ApplicationLanguage::Text_description_not_enough_cash) << "the player is told";
    EXPECT_DOUBLE_EQ(PlayerData::Coins, 10.0) << "nothing charged";
}

// --- The multiplied-coin period --------------------------------------------------------------------

TEST_F(EquipmentTest, APeriodStartedEarlierRunsFromTheStartAndEndsOnTime) {
    PlayerData::TotalTimeMultiRewardCoins = 120;
    PlayerData::SaveTotalTimeMultiRewardCoins();
    // Written and saved before loading, as a period left by an earlier session: 120 seconds in
    // total, begun 100 seconds ago, so 20 remain.
    PlayerData::_LastTimeMultiRewardCoins = Helper::ToTimeString(kNow - std::chrono::seconds(100));
    PlayerData::SaveLastTimeMultiRewardCoins();
    LoadEquipmentScene();
    // With the base value of 3 this is 4, and a lap of 100 pays 100 * (1 + 4) = 500.
    const float running = 1.0f + tables.Equipment._EquipmentMultiRewardCoins.Value;
    EXPECT_FLOAT_EQ(Contains::MultiRewardCoins, running) << "laps are multiplied from the start";
    EXPECT_TRUE(strip->Icon(AbilityId::MultiRewardCoins)->activeSelf()) << "its badge shows";
    EXPECT_EQ(strip->RemainingSeconds(), 20) << "120 s less the 100 s gone";
    EXPECT_NEAR(Earnings()->GetRealEarning({100.0, 0}).Value, 100.0 * (1.0 + running), 1e-3)
        << "a lap pays 1 + the multiplier";

    SetClock(std::chrono::seconds(10));
    StepSeconds(10.5f);
    EXPECT_FLOAT_EQ(Contains::MultiRewardCoins, running) << "10 s later it still runs";
    // One second past the end at 20. The steps after it give the running scene time to notice, as
    // the end is not announced by the clock itself.
    SetClock(std::chrono::seconds(21));
    StepSeconds(11.0f);
    EXPECT_EQ(Contains::MultiRewardCoins, 0.0f) << "it has ended: no multiplier";
    EXPECT_FALSE(strip->Icon(AbilityId::MultiRewardCoins)->activeSelf()) << "the badge hides";
    EXPECT_EQ(PlayerData::TotalTimeMultiRewardCoins, 0) << "the total is 0";
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(PlayerData::KeyTotalTimeMultiRewardCoins, -1), 0) << "and saved so";
    EXPECT_EQ(PlayerData::_LastTimeMultiRewardCoins, Helper::GetDefaultUTCTimeString())
        << "the start time resets";
    EXPECT_NEAR(Earnings()->GetRealEarning({100.0, 0}).Value, 100.0, 1e-6) << "laps pay plainly again";
}

TEST_F(EquipmentTest, AGrantEndsAfterItsPeriodAndTheNextGrantStartsAFreshOne) {
    LoadEquipmentScene();
    GameActionManager::Instance->SetMultiRewardCoins(60);
    Step();
    EXPECT_GT(Contains::MultiRewardCoins, 0.0f) << "the grant multiplies";
    EXPECT_EQ(strip->RemainingSeconds(), 60) << "for 60 s";
    SetClock(std::chrono::seconds(61));
    StepSeconds(1.5f);
    EXPECT_EQ(Contains::MultiRewardCoins, 0.0f) << "60 s later the grant has ended";
    // Far beyond the first period. Had its start been kept, the 30 seconds granted next would have
    // been over long ago.
    SetClock(std::chrono::seconds(500));
    GameActionManager::Instance->SetMultiRewardCoins(30);
    Step();
    EXPECT_EQ(strip->RemainingSeconds(), 30) << "a later grant starts its own period from its own moment";
    EXPECT_EQ(PlayerData::_LastTimeMultiRewardCoins, Helper::ToTimeString(kNow + std::chrono::seconds(500)))
        << "recorded at the grant";
}

TEST_F(EquipmentTest, AClockSetBackNeverLengthensARunningPeriod) {
    LoadEquipmentScene();
    GameActionManager::Instance->SetMultiRewardCoins(60);
    SetClock(std::chrono::seconds(20));
    StepSeconds(1.5f);
    EXPECT_EQ(strip->RemainingSeconds(), 40) << "40 s left after 20 s";
    SetClock(std::chrono::seconds(20 - 3600)); // an hour back
    StepSeconds(1.5f);
    // The clock now stands 3580 seconds before the start of the period, so plain subtraction would
    // leave 60 + 3580 = 3640 seconds. The two limits demand the 40 that were left, with a little
    // room for seconds that pass while stepping.
    EXPECT_LE(strip->RemainingSeconds(), 40) << "going back in time gives no extra seconds";
    EXPECT_GT(strip->RemainingSeconds(), 35) << "nor takes the ones left";
    // Each further evaluation with the clock still behind counts from the new anchor.
    GameActionManager::Instance->SetMultiRewardCoins(0);
    Step();
    EXPECT_LE(strip->RemainingSeconds(), 40) << "a re-evaluation does not grant it again";
    // 45 seconds after the moment the clock was set back, more than the 40 that could be left. The
    // period therefore ends by the new clock and does not wait for the old time to return.
    SetClock(std::chrono::seconds(20 - 3600 + 45));
    StepSeconds(1.5f);
    EXPECT_EQ(Contains::MultiRewardCoins, 0.0f) << "the period ends when its seconds are spent";
}

TEST_F(EquipmentTest, BuyingAMultiplierLevelStrengthensARunningPeriod) {
    LoadEquipmentScene();
    GameActionManager::Instance->SetMultiRewardCoins(60);
    Step();
    // The level arrives in the middle of the period and no new grant follows, so the multiplier
    // must be taken up by the period already running.
    UIOtherView::OnBuyCompleted(AbilityId::MultiRewardCoins, 1);
    Step();
    EXPECT_FLOAT_EQ(Contains::MultiRewardCoins, 1.0f + Record(AbilityId::MultiRewardCoins, 1).Value)
        << "the running period pays the owned level's multiplier";
    // The badge adds the lap's own pay to the multiplier: 1 + (1 + value), hence 2 + value. The
    // base value of 3 gives "x5.00" in the same way.
    EXPECT_EQ(strip->IconText(AbilityId::MultiRewardCoins),
              fmt::format("x{:.2f}", 2.0f + Record(AbilityId::MultiRewardCoins, 1).Value))
        << "and its badge says so";
}

} // namespace
