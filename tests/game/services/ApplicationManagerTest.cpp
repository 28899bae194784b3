/*
 * Exercises the central game manager: start-up settings, the timed clean-up, the registry of the
 * open dialog, charging currencies, number texts and saving on pause, along with the debug
 * operations. MakeManager links small tables to the manager before it wakes, and the tests then
 * call it directly or let the loop and other components reach it through its static Instance. Many
 * results land in static state such as PlayerData, GameConfig and Contains, which outlives a test,
 * so tests first set the values they depend on. Restart reloads the save to show what was really
 * stored.
 */
#include "tests/game/services/AppFixture.h"

#include "game/scene/DebugOperations.h"
#include "game/services/ApplicationLanguage.h"
#include "game/services/ApplicationManager.h"
#include "game/core/IDialog.h"
#include "game/core/Contains.h"
#include "game/core/GameActionManager.h"
#include "game/core/GameConfig.h"
#include "game/core/ItemNodeGroupData.h"
#include "game/core/LevelData.h"
#include "game/core/Unit.h"

#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Currency = CurrencyEnums::CurrencyId;
using Engine::GameObject;

// A dialog that closes the way the game's dialogs do: DisableHud unregisters it.
class TestDialog : public Engine::Component, public IDialog {
public:
    // Opening goes through the static Instance, so a manager must exist first. SetDialog may call
    // DisableHud on the dialog that was open, and that calls UnSetDialog while SetDialog is still
    // running.
    void EnableHud() override {
        ++opened;
        ApplicationManager::Instance->SetDialog(this);
    }
    void DisableHud() override {
        ++closed;
        ApplicationManager::Instance->UnSetDialog(this);
    }
    int opened = 0;
    int closed = 0;
};

class ApplicationManagerTest : public AppFixture {
protected:
    // The base set-up must run first, since it resets the scene and creates the loop that the
    // tests step.
    void SetUp() override {
        AppFixture::SetUp();
        // The first number of a row is the level and the second the experience needed to leave it,
        // so level 2 needs 250. The highest level is 3.
        m_Levels = LevelData({{1, 100, 6, 2}, {2, 250, 8, 3}, {3, 400, 10, 3}});
        std::vector<ItemNodeData> items(4);
        for (int i = 0; i < 4; ++i)
            items[static_cast<std::size_t>(i)].Level = i + 1;
        m_Items = ItemNodeGroupData(std::move(items));
        // Units count from 1 here. Unit 0 has no row and is shown without a suffix.
        m_Units = Unit({{1, "K"}, {2, "M"}, {3, "B"}});
    }

    // The manager as the scene makes it: links set before it wakes.
    ApplicationManager* MakeManager() {
        GameObject* object = GameObject::Create("Application");
        // On an active object AddComponent would wake the manager at once, before its tables are
        // linked. Start-up takes the highest levels and the needed experience from them, so
        // activation comes last.
        object->SetActive(false);
        auto* manager = object->AddComponent<ApplicationManager>();
        manager->_LevelData = &m_Levels;
        manager->_ItemNodeGroupData = &m_Items;
        manager->_Unit = &m_Units;
        object->SetActive(true);
        return manager;
    }
    static TestDialog* MakeDialog(const char* name) {
        return GameObject::Create(name)->AddComponent<TestDialog>();
    }

    // The manager holds plain pointers to these tables. They belong to the fixture and outlive it,
    // because TearDown resets the scene before they are destroyed.
    LevelData m_Levels;
    ItemNodeGroupData m_Items;
    Unit m_Units;
};

TEST_F(ApplicationManagerTest, StartUpAppliesTheSettingsOfTheGameScene) {
    // These are deliberately wrong values. The settings are static and may still be right from an
    // earlier test, which would hide a start-up that sets nothing.
    GameConfig::_DiamondBuySpeedUp = 0;
    GameConfig::_MaxLevel = 0;
    GameConfig::_MaxLevelItem = 0;
    Engine::Time::SetTargetFrameRate(30);
    Engine::Input::SetMultiTouchEnabled(true);
    PlayerData::Level = 2;
    Contains::ExpNeedReach = 0;

    ApplicationManager* manager = MakeManager();

    EXPECT_EQ(GameConfig::_DiamondBuySpeedUp, 3) << "speed-up costs 3 diamonds";
    EXPECT_EQ(GameConfig::_MaxLevel, 3) << "highest level of the level table";
    EXPECT_EQ(GameConfig::_MaxLevelItem, 4) << "highest level of the item table";
    EXPECT_EQ(Engine::Time::targetFrameRate(), 60) << "60 frames per second";
    EXPECT_FALSE(Engine::Input::multiTouchEnabled()) << "multi-touch off";
    EXPECT_EQ(Contains::ExpNeedReach, 250) << "experience needed to leave level 2";
    EXPECT_TRUE(manager->IsUpdate()) << "the clean-up runs";
}

TEST_F(ApplicationManagerTest, CleanUpRunsEverySixtySecondsOfGameTimeUntilDestroyed) {
    ApplicationManager* manager = MakeManager();
    // A step is 1/60 s by default, so these frames make 59 s of game time and the next 60 reach
    // the full minute.
    Step(59 * 60);
    EXPECT_EQ(manager->CleanUpCount(), 0) << "nothing before the first 60 s";
    Step(60);
    EXPECT_EQ(manager->CleanUpCount(), 1) << "first clean-up 60 s after start";

    Engine::Time::SetTimeScale(0.0f);
    // 90 s of frames is longer than the interval, so a timer that ignored the time scale would
    // fire here.
    Step(90 * 60);
    EXPECT_EQ(manager->CleanUpCount(), 1) << "frozen game time does not count";
    Engine::Time::SetTimeScale(1.0f);
    Step(60 * 60);
    EXPECT_EQ(manager->CleanUpCount(), 2) << "the second one 60 s of game time later";

    Engine::Object::Destroy(manager->gameObject());
    // One more frame runs before the count is read, so the timed systems can drop the sequence of
    // the destroyed manager.
    Step();
    EXPECT_EQ(timed->Sequences().RunningCount(), 0u) << "the clean-up ends with the manager";
}

TEST_F(ApplicationManagerTest, OpeningADialogClosesTheOpenOne) {
    ApplicationManager* manager = MakeManager();
    TestDialog* missions = MakeDialog("Missions");
    TestDialog* shop = MakeDialog("Shop");

    missions->EnableHud();
    EXPECT_TRUE(manager->IsDialogEnable) << "a dialog is open";
    EXPECT_EQ(manager->GetDialog(), missions) << "the missions screen is registered";

    shop->EnableHud();
    EXPECT_EQ(missions->closed, 1) << "the missions screen ran its closing steps";
    EXPECT_EQ(manager->GetDialog(), shop) << "the shop is the open dialog";
    // UnSetDialog clears this flag, and it runs when the old dialog closes. SetDialog therefore
    // has to raise the flag after that closing; the other order would leave it false with the shop
    // open.
    EXPECT_TRUE(manager->IsDialogEnable) << "still a dialog open after the switch";

    // Without a check for the same dialog, this call would close the shop and leave a closed
    // dialog registered.
    manager->SetDialog(shop);
    EXPECT_EQ(shop->closed, 0) << "registering the open dialog again does not close it";

    shop->DisableHud();
    EXPECT_FALSE(manager->IsDialogEnable) << "no dialog after closing the last";
    EXPECT_EQ(manager->GetDialog(), nullptr) << "nothing registered";
}

TEST_F(ApplicationManagerTest, UnSetDialogOfAnotherDialogKeepsTheRegisteredOne) {
    ApplicationManager* manager = MakeManager();
    TestDialog* shop = MakeDialog("Shop");
    TestDialog* wheel = MakeDialog("Wheel");
    shop->EnableHud();

    manager->UnSetDialog(wheel);
    EXPECT_EQ(manager->GetDialog(), shop) << "the registered dialog stays";
    // The flag and the registration can disagree: here the flag is false while GetDialog still
    // returns the shop. Code that needs the registered dialog must ask GetDialog.
    EXPECT_FALSE(manager->IsDialogEnable) << "IsDialogEnable is cleared in any case";

    wheel->EnableHud();
    EXPECT_EQ(shop->closed, 1) << "the kept registration is still closed by the next dialog";
}

TEST_F(ApplicationManagerTest, DestroyedDialogIsNeverCalledAgain) {
    ApplicationManager* manager = MakeManager();
    TestDialog* bonus = MakeDialog("Bonus");
    bonus->EnableHud();
    // The dialog goes away without DisableHud, so TestDialog never unregisters itself and the
    // registry has to notice the loss.
    Engine::Object::Destroy(bonus->gameObject()); // outside a frame: freed at once
    EXPECT_EQ(manager->GetDialog(), nullptr) << "a freed dialog is forgotten";

    TestDialog* shop = MakeDialog("Shop");
    shop->EnableHud(); // would call into freed memory if the registry kept the pointer
    EXPECT_EQ(manager->GetDialog(), shop) << "the new dialog is registered";
}

struct ChargeCase {
    const char* name;
    Currency id;
    double value;
    // A unit is a power of a thousand: 1500 at unit 1 equals 1.5 at unit 2, or 1500000 at unit 0.
    std::int32_t unit;
    bool charged;
    // Balances after the call.
    std::int32_t diamonds;
    double coins;
    std::int32_t coinUnit;
    double coca;
    std::int32_t cocaUnit;
};

void PrintTo(const ChargeCase& c, std::ostream* out) {
    *out << c.name;
}

class ChargeTest : public ApplicationManagerTest, public testing::WithParamInterface<ChargeCase> {};

TEST_P(ChargeTest, ChargesOnlyWhenTheBalanceSuffices) {
    const ChargeCase& c = GetParam();
    ApplicationManager* manager = MakeManager();
    PlayerData::Diamonds = 2;
    PlayerData::Coins = 1500.0;
    PlayerData::CoinUnit = 1; // 1.5 M
    PlayerData::Coca = 800.0;
    PlayerData::CocaUnit = 0;
    // The starting balances are stored too, so that after a refused charge the reload below finds
    // them unchanged instead of older values.
    PlayerData::SaveDiamonds();
    PlayerData::SaveCoins();
    PlayerData::SaveCoca();

    // The call takes value, unit and currency, while a case lists the currency first.
    EXPECT_EQ(manager->IsMinusCurrency(c.value, c.unit, c.id), c.charged) << c.name;
    EXPECT_EQ(PlayerData::Diamonds, c.diamonds) << c.name << ": diamonds";
    EXPECT_DOUBLE_EQ(PlayerData::Coins, c.coins) << c.name << ": coins";
    EXPECT_EQ(PlayerData::CoinUnit, c.coinUnit) << c.name << ": coin unit";
    EXPECT_DOUBLE_EQ(PlayerData::Coca, c.coca) << c.name << ": coca";
    EXPECT_EQ(PlayerData::CocaUnit, c.cocaUnit) << c.name << ": coca unit";

    Engine::PlayerPrefs::Save();
    // Loading again shows that a charge was written to the store and did not just change the
    // numbers in memory.
    Restart();
    EXPECT_EQ(PlayerData::Diamonds, c.diamonds) << c.name << ": diamonds as saved";
    EXPECT_DOUBLE_EQ(PlayerData::Coins, c.coins) << c.name << ": coins as saved";
    EXPECT_DOUBLE_EQ(PlayerData::Coca, c.coca) << c.name << ": coca as saved";
}

// Amounts are compared across units. 500000 at unit 0 is 500 at unit 1, so 1500 becomes 1000. A
// price of 2 at unit 2 is 2000 at unit 1, more than 1500, and is refused. Spending the whole
// balance also puts the unit back to 0. For coca, 1 at unit 1 is 1000, more than 800. A price of
// 1.9 diamonds takes 1, leaving 1 of 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChargeTest,
    testing::Values(ChargeCase{"diamonds: the unit is ignored", Currency::Diamonds, 2, 5, true, 0, 1500, 1,
                               800, 0},
                    ChargeCase{"diamonds: the integer part is taken", Currency::Diamonds, 1.9, 0, true, 1,
                               1500, 1, 800, 0},
                    ChargeCase{"diamonds: too few", Currency::Diamonds, 3, 0, false, 2, 1500, 1, 800, 0},
                    ChargeCase{"cash: big numbers", Currency::Cash, 500, 1, true, 2, 1000, 1, 800, 0},
                    ChargeCase{"cash: smaller unit", Currency::Cash, 500000, 0, true, 2, 1000, 1, 800, 0},
                    ChargeCase{"cash: the whole balance", Currency::Cash, 1500, 1, true, 2, 0, 0, 800, 0},
                    ChargeCase{"cash: too little", Currency::Cash, 2, 2, false, 2, 1500, 1, 800, 0},
                    ChargeCase{"coca: enough", Currency::Coca, 300, 0, true, 2, 1500, 1, 500, 0},
                    ChargeCase{"coca: too little", Currency::Coca, 1, 1, false, 2, 1500, 1, 800, 0},
                    ChargeCase{"ads: free, nothing taken", Currency::Ads, 1e9, 9, true, 2, 1500, 1, 800, 0},
                    ChargeCase{"lock: never", Currency::Lock, 0, 0, false, 2, 1500, 1, 800, 0}));

TEST_F(ApplicationManagerTest, ChargingAnUnknownCurrencyIsAProgrammingError) {
    ApplicationManager* manager = MakeManager();
    PlayerData::Diamonds = 5;
    // The exception must come before any balance is touched, which the last check confirms. Values
    // on both sides of the enum's range are tried.
    EXPECT_THROW(manager->IsMinusCurrency(1, 0, static_cast<Currency>(7)), std::invalid_argument)
        << "a value outside the currency table";
    EXPECT_THROW(manager->IsMinusCurrency(1, 0, static_cast<Currency>(-1)), std::invalid_argument)
        << "a negative value";
    EXPECT_EQ(PlayerData::Diamonds, 5) << "nothing charged";
}

TEST_F(ApplicationManagerTest, SpendingDiamondsRefreshesTheirDisplay) {
    ApplicationManager* manager = MakeManager();
    ActionEventDispatcher* actions = AddDispatcher();
    ActionCounter refreshed;
    actions->RegisterEvent<ActionEnums::ActionID::RefreshUIDiamonds>(&refreshed, &ActionCounter::OnAction);
    // The first charge takes 3 of 4 and leaves 1, so the second is refused and must not post a
    // refresh.
    PlayerData::Diamonds = 4;
    manager->IsMinusCurrency(3, 0, Currency::Diamonds);
    manager->IsMinusCurrency(3, 0, Currency::Diamonds);
    EXPECT_EQ(refreshed.count, 1) << "one refresh for the one successful charge";
}

struct NumberCase {
    double value;
    std::int32_t unit;
    const char* text;
};

void PrintTo(const NumberCase& c, std::ostream* out) {
    *out << c.value << " unit " << c.unit;
}

class NumberTextTest : public ApplicationManagerTest, public testing::WithParamInterface<NumberCase> {};

TEST_P(NumberTextTest, RoundsHalvesToEvenAndAppendsTheSuffix) {
    ApplicationManager* manager = MakeManager();
    const NumberCase& c = GetParam();
    EXPECT_EQ(manager->AppendFromUnit(c.value, c.unit), c.text) << c.value << " unit " << c.unit;
}

// A half goes to the even neighbour: 234.5 gives 234 but 235.5 gives 236, and 500.5 gives 500. The
// number is never carried into the next unit, so 1500 at unit 3 stays 1500B and 999999.4 at unit 0
// prints in full, not as an exponent.
INSTANTIATE_TEST_SUITE_P(Cases, NumberTextTest,
                         testing::Values(NumberCase{234.5, 1, "234K"}, NumberCase{235.5, 1, "236K"},
                                         NumberCase{500.5, 0, "500"}, NumberCase{999999.4, 0, "999999"},
                                         NumberCase{12.0, 2, "12M"}, NumberCase{1500.0, 3, "1500B"},
                                         NumberCase{7.0, 9, "7B"}, // past the table: the last suffix
                                         NumberCase{0.0, 0, "0"}));

TEST_F(ApplicationManagerTest, NumberTextOverloadsAndUnitSuffixes) {
    ApplicationManager* manager = MakeManager();
    EXPECT_EQ(manager->AppendFromUnit(15, 1), "15K") << "int value";
    EXPECT_EQ(manager->AppendFromUnit(2.5f, 2), "2M") << "float value, half to even";
    // GetUnit takes an index from 0, while AppendFromUnit takes a unit from 1: index 0 and unit 1
    // both mean K.
    EXPECT_EQ(manager->GetUnit(0), "K") << "index 0 is unit 1";
    EXPECT_EQ(manager->GetUnit(2), "B") << "index 2";
    manager->_Unit = nullptr;
    EXPECT_EQ(manager->AppendFromUnit(15, 1), "15") << "no unit table: no suffix";
}

TEST_F(ApplicationManagerTest, BalanceTextIsRebuiltOnlyWhenTheShownNumberChanges) {
    ApplicationManager* manager = MakeManager();
    // The lower-case suffixes reveal where a text came from: K is a cached one from the first
    // table, k a newly built one.
    const Unit other({{1, "k"}, {2, "m"}});

    EXPECT_EQ(manager->GetPlayerCoinsText(234.1, 1), "234K") << "first call builds";
    manager->_Unit = &other; // a rebuild would now show other suffixes
    EXPECT_EQ(manager->GetPlayerCoinsText(234.4, 1), "234K") << "same shown number: the cached text";
    // 233.9, 234.1 and 234.4 all round to 234, so the cache compares the rounded number and not
    // the raw balance. 234.6 rounds to 235 and forces a rebuild.
    EXPECT_EQ(manager->GetPlayerCoinsText(233.9, 1), "234K") << "rounds to the same number: cached";
    EXPECT_EQ(manager->GetPlayerCoinsText(234.6, 1), "235k") << "another shown number: rebuilt";
    // The unit belongs to the cache key as well: the number is still 235, but reusing the old text
    // would show the wrong suffix.
    EXPECT_EQ(manager->GetPlayerCoinsText(235.0, 2), "235m") << "another unit: rebuilt";

    EXPECT_EQ(manager->GetPlayerCocaText(235.0, 2), "235m") << "coca has a cache of its own";
    // With the first table back, a rebuilt text would read 235M. The lower-case m in the next two
    // results shows that both caches were used.
    manager->_Unit = &m_Units;
    EXPECT_EQ(manager->GetPlayerCocaText(235.2, 2), "235m") << "coca cache reused";
    EXPECT_EQ(manager->GetPlayerCoinsText(235.0, 2), "235m") << "coins cache untouched by coca";
}

TEST_F(ApplicationManagerTest, FirstBalanceTextOfZeroIsBuilt) {
    ApplicationManager* manager = MakeManager();
    // A cache that began as number 0, unit 0 and an empty text would take this first call for a
    // hit and return the empty text.
    EXPECT_EQ(manager->GetPlayerCoinsText(0.0, 0), "0") << "an empty cache never passes for zero";
    EXPECT_EQ(manager->GetPlayerCocaText(0.0, 0), "0") << "coca too";
}

TEST_F(ApplicationManagerTest, GoingToTheBackgroundStoresTheLastOnlineTime) {
    MakeManager();
    // An old date that differs from the fixed clock, so the write on pausing can be seen.
    PlayerData::_LastTimeOnline = "01/01/2000";
    loop->SetPaused(true);
    EXPECT_EQ(PlayerData::_LastTimeOnline, "03/14/2026 09:26:53") << "UTC now in the save state";
    EXPECT_EQ(Engine::PlayerPrefs::GetString(PlayerData::KeyTimeOnline), "03/14/2026 09:26:53")
        << "and in the store";

    // The clock moves on two hours, so a write on returning would show 11:26:53.
    Engine::UtcClock::SetFixed(kNow + std::chrono::hours{2});
    loop->SetPaused(false);
    EXPECT_EQ(PlayerData::_LastTimeOnline, "03/14/2026 09:26:53") << "returning writes nothing";
}

TEST_F(ApplicationManagerTest, AddGoldAddsSavesAndRefreshes) {
    MakeManager(); // the scene as the debug controls find it
    ActionEventDispatcher* actions = AddDispatcher();
    ActionCounter refreshed;
    actions->RegisterEvent<ActionEnums::ActionID::RefreshUICoins>(&refreshed, &ActionCounter::OnAction);
    PlayerData::Coins = 999.0;
    PlayerData::CoinUnit = 1;
    DebugOperations::AddGold(2.0, 1);
    // The sum passes 1000 but stays at unit 1; it is not turned into 1.001 at unit 2.
    EXPECT_DOUBLE_EQ(PlayerData::Coins, 1001.0) << "999K + 2K";
    EXPECT_EQ(PlayerData::CoinUnit, 1) << "unit kept";
    EXPECT_EQ(refreshed.count, 1) << "RefreshUICoins posted";
    Restart();
    EXPECT_DOUBLE_EQ(PlayerData::Coins, 1001.0) << "saved";
}

TEST_F(ApplicationManagerTest, LevelUpAndMultipliedCoinsGoThroughTheGameActions) {
    ApplicationManager* manager = MakeManager();
    PlayerData::Level = 1;
    PlayerData::TotalTimeMultiRewardCoins = 0;
    // Both operations work through GameActionManager, which is not in the scene yet, so they must
    // do nothing instead of failing.
    DebugOperations::LevelUp();
    DebugOperations::AddMultiRewardCoins(30);
    EXPECT_EQ(PlayerData::Level, 1) << "no game actions in the scene: nothing happens";
    EXPECT_EQ(PlayerData::TotalTimeMultiRewardCoins, 0) << "no game actions: no multiplied coins";

    GameObject::Create("GameActions")->AddComponent<GameActionManager>();
    DebugOperations::LevelUp();
    EXPECT_EQ(PlayerData::Level, 2) << "one level up";
    EXPECT_EQ(Contains::ExpNeedReach, 250) << "the level-up reached this manager's level table";
    DebugOperations::AddMultiRewardCoins(30);
    EXPECT_EQ(PlayerData::TotalTimeMultiRewardCoins, 30) << "30 s of multiplied coins";

    Engine::Object::Destroy(manager->gameObject());
    // Zero serves as a marker: the next level-up goes from 2 to 3, and a manager still listening
    // would write 400 here.
    Contains::ExpNeedReach = 0;
    GameActionManager::Instance->LevelUp();
    EXPECT_EQ(Contains::ExpNeedReach, 0) << "a destroyed manager no longer serves the level-up";
}

TEST_F(ApplicationManagerTest, ClearPlayerDataDeletesEveryPreference) {
    MakeManager(); // the scene as the debug controls find it
    // One key belongs to the save and the other is unknown to the game, so deleting just the known
    // keys would fail the test.
    Engine::PlayerPrefs::SetInt("PlayerDiamonds", 9);
    Engine::PlayerPrefs::SetString("SomethingElse", "x");
    DebugOperations::ClearPlayerData();
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("PlayerDiamonds")) << "save state gone";
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("SomethingElse")) << "every key gone";
}

TEST_F(ApplicationManagerTest, NotEnoughCurrencyMessagesUseTheirTexts) {
    // The text fields are static and need no loaded language, so short markers show which field
    // each currency picks.
    ApplicationLanguage::Text_description_not_enough_diamonds = "diamonds";
    ApplicationLanguage::Text_description_not_enough_coca = "coca";
    ApplicationLanguage::Text_description_not_enough_cash = "cash";
    ApplicationLanguage::Text_description_locked = "locked";
    const auto text = [](Currency id) {
        // The result points to the text, or is null when a currency has no message, so callers
        // must check it before use.
        const std::string* t = ApplicationManager::NotEnoughCurrencyText(id);
        return t != nullptr ? *t : std::string("<none>");
    };
    EXPECT_EQ(text(Currency::Diamonds), "diamonds") << "diamonds text";
    EXPECT_EQ(text(Currency::Coca), "coca") << "coca text";
    EXPECT_EQ(text(Currency::Cash), "cash") << "cash text";
    EXPECT_EQ(text(Currency::Lock), "locked") << "lock text";
    EXPECT_EQ(text(Currency::Ads), "<none>") << "no message for Ads";
    EXPECT_EQ(text(static_cast<Currency>(9)), "<none>") << "no message outside the table";

    ApplicationManager* manager = MakeManager();
    // The scene has no message manager here, so both alerts must cope with its absence without
    // throwing.
    EXPECT_NO_THROW(manager->AlertNotEnoughCurrency(Currency::Cash)) << "no message manager: nothing shown";
    EXPECT_NO_THROW(manager->AlertNoAdsAvailable()) << "no message manager: nothing shown";
}

} // namespace
