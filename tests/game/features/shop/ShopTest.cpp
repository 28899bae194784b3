// The shop in the game scene: what is for sale at which price, buying in each currency through
// the row buttons, the refusals (full board, short balance) that must spend nothing, the closing
// advertisement's counters, the dialog rules, and the five recycled rows of the scrolled list.
#include "tests/game/features/shop/ShopSceneFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/scene/DebugOperations.h"
#include "game/core/HudLinks.h"
#include "game/core/IDialog.h"
#include "game/hud/UIGameManager.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/Helper.h"
#include "game/features/shop/UIShopView.h"
#include "game/core/EquipmentManagerExtension.h"

#include <cmath>

namespace {

using Id = CurrencyEnums::CurrencyId;

// Adds two helpers to the shop fixture: a board of chosen size and a scroll to a chosen record.
// Tests write balances, unlocks and table changes before LoadShopScene, so that the scene starts
// from them. The shop, ui and row pointers belong to the loaded scene, so a test that resets or
// restarts it must look them up again.
class ShopTest : public ShopSceneFixture {
protected:
    // A usable board of `cells` cells, level 1.
    void SmallBoard(int cells) { UseLevels({{cells, 3}}); }

    // Scrolls the item list so that record `index` is the top row (content moved by code, as a
    // drag would move it).
    void ScrollToIndex(int index) {
        // Callers pass max(0, level - 3). Record indexes start at 0, so level 8 is record 7 and a
        // top record of 5 puts it in the third row, well inside the view. Levels 1 to 3 leave the
        // list at its top.
        ShopScrollList& list = ui->ItemList();
        Engine::RectTransform* content = list.Scroll()->content();
        // One row's pitch is its height plus the gap to the next, so index 3 moves the content up
        // by three pitches.
        const float target = (UIShopView::RowHeight + UIShopView::RowDistance) * static_cast<float>(index);
        content->SetAnchoredPosition({0.0f, target});
        // The position was set by code, so the list is told directly to hand its rows to the
        // records now in view. The step afterwards lets a frame pass before a test looks a row up.
        list.OnContentMoved();
        Step();
    }
};

// ---- what is for sale ---------------------------------------------------------------------------

TEST_F(ShopTest, ThresholdsFollowTheHighestUnlockedLevel) {
    // Shipped data: level 6 sells up to its BuyFromLevel 3, level 10 up to 7.
    struct Case {
        // The highest level reached. It decides all the bands the loop below walks through.
        std::int32_t unlocked;
        std::int32_t ownCurrencyUpTo; // last level sold for coins
    };
    // With level 6 reached, levels 1 to 3 sell in the table's currency, 4 and 5 for diamonds, 6 is
    // named but not sold, and 7 to 9 are locked. With level 10 the same bands are 1 to 7, 8 and 9,
    // 10, and 11 to 13.
    for (const Case& c : {Case{6, 3}, Case{10, 7}}) {
        SCOPED_TRACE("highest unlocked level " + std::to_string(c.unlocked));
        SetUnlocked(c.unlocked);
        // Both balances are far above the prices, so a button that is off in this test shows the
        // band's rule and not a shortage.
        SetBalances(1.0e6, 3, 1000);
        LoadShopScene();
        OpenShop();
        EXPECT_EQ(ui->MinLevelDiamonds(), c.ownCurrencyUpTo + 1) << "diamonds from BuyFromLevel + 1";
        EXPECT_EQ(ui->MinLevelSeeDetails(), c.ownCurrencyUpTo + 3) << "nothing sold from BuyFromLevel + 3";
        // Going three levels past the highest unlocked one covers locked rows as well as the three
        // bands below them.
        for (std::int32_t level = 1; level <= c.unlocked + 3; ++level) {
            SCOPED_TRACE("level " + std::to_string(level));
            ScrollToIndex(std::max(0, level - 3));
            // The row is looked up again for each level, because scrolling gives the same row
            // objects to other records.
            UIItemView* row = Row(level);
            ASSERT_NE(row, nullptr) << "a row shows the level after scrolling";
            const std::string price = row->_TextPrices->text();
            const std::string name = row->_TextName->text();
            const bool buttonOn = row->_BuyButton->interactable();
            if (level <= c.ownCurrencyUpTo) {
                EXPECT_TRUE(row->IsForSale()) << "sold in its own currency";
                EXPECT_EQ(row->CurrencyId(), Id::Cash) << "the table's currency";
                EXPECT_NE(price, "????") << "a price is shown";
                EXPECT_TRUE(buttonOn) << "the balance covers it";
            } else if (level <= c.ownCurrencyUpTo + 2) {
                // The diamond band is two levels wide: 4 and 5 when coins sell up to 3.
                EXPECT_TRUE(row->IsForSale()) << "sold for diamonds";
                EXPECT_EQ(row->CurrencyId(), Id::Diamonds) << "the diamond band";
                EXPECT_EQ(price, std::to_string(tables.DiamondPrices.GetPrice(level)))
                    << "the diamond table's price";
            } else if (level <= c.unlocked) {
                // The levels between the diamond band and the highest unlocked one keep their name
                // but have no price. For the first case that is level 6 alone.
                EXPECT_TRUE(row->IsUnlock()) << "reached";
                EXPECT_FALSE(row->IsCanBuy()) << "but not for sale";
                EXPECT_EQ(name, tables.ShopDetails.GetName(level)) << "its name is shown";
                EXPECT_EQ(price, "????") << "no price";
                EXPECT_FALSE(buttonOn) << "no purchase";
            } else {
                EXPECT_FALSE(row->IsUnlock()) << "locked";
                EXPECT_EQ(name, "????") << "no name";
                EXPECT_EQ(price, "????") << "no price";
                EXPECT_FALSE(buttonOn) << "no purchase";
                // A locked row still shows its picture, only faded to LockedIconAlpha, while both
                // bars stay empty so that they give nothing away about the car.
                EXPECT_NEAR(row->_IconItem->color().a, UIItemView::LockedIconAlpha, 1e-6) << "dark picture";
                EXPECT_FLOAT_EQ(row->_ImageProcessEarning->fillAmount(), 0.0f) << "empty earning bar";
                EXPECT_FLOAT_EQ(row->_ImageProcessTime->fillAmount(), 0.0f) << "empty speed bar";
            }
        }
        // The scene is taken down before the next case writes its unlocks and balances, so that
        // the next LoadShopScene starts from a new shop.
        Engine::SceneManager::Reset();
    }
}

// One language, one level and the text expected there. The cases use different levels, so scrolled
// rows are covered as well as those visible at opening.
struct CarNameCase {
    const char* code;
    std::int32_t level;
    const char* name; // the shipped text of that level's car
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case in failure
// messages in place of its raw bytes.
void PrintTo(const CarNameCase& c, std::ostream* out) {
    *out << c.code << " level " << c.level;
}

// WithParamInterface adds the parameter to a fixture that already derives from testing::Test,
// which TestWithParam would bring in a second time.
class ShopCarNameTest : public ShopTest, public testing::WithParamInterface<CarNameCase> {};

TEST_P(ShopCarNameTest, RowsNameTheCarsInThePlayersLanguage) {
    const CarNameCase& c = GetParam();
    SetUnlocked(6);
    SetBalances(1.0e6, 3, 1000);
    LoadShopScene();
    OpenShop();
    // The language changes while the shop is already open, so rows that took their names at
    // opening have to take them again.
    ApplicationLanguage::ChangeLanguage(c.code);
    Step(2);
    ScrollToIndex(std::max(0, c.level - 3));
    UIItemView* row = Row(c.level);
    ASSERT_NE(row, nullptr) << "a row shows level " << c.level;
    EXPECT_EQ(row->_TextName->text(), c.name) << "the open shop renamed its row for " << c.code;
    // The same text is asked of ApplicationLanguage directly, which tells a wrong row apart from a
    // wrong translation when the check above fails.
    EXPECT_EQ(ApplicationLanguage::CarName(c.level), c.name) << "the language's car name";
}

INSTANTIATE_TEST_SUITE_P(Languages, ShopCarNameTest,
                         testing::Values(CarNameCase{"zh-CHS", 1, "脚踏小车"},
                                         CarNameCase{"ru", 2, "Самоделка"}, CarNameCase{"fr", 3, "Kart"},
                                         CarNameCase{"de", 5, "Dünenbuggy"},
                                         CarNameCase{"en", 6, "Hatchback"}),
                         [](const testing::TestParamInfo<CarNameCase>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the hyphen is dropped: "zh-CHS" with level 1 becomes
                             // "zhCHS_level1". The level keeps names distinct if a language is
                             // listed twice.
                             std::string name = info.param.code;
                             std::erase(name, '-');
                             return name + "_level" + std::to_string(info.param.level);
                         });

TEST_F(ShopTest, ReachingANewLevelUnlocksRowsAtTheNextOpening) {
    SetUnlocked(2);
    LoadShopScene();
    OpenShop();
    EXPECT_FALSE(Row(3)->IsUnlock()) << "level 3 is locked while level 2 is the highest";
    shop->DisableShop();
    // The unlock goes through the board, as when an item of that level is reached in play, and
    // happens while the shop is closed. The row must pick it up from the next opening, without a
    // reload of the scene.
    board->SetUnlockHighItem(3);
    OpenShop();
    EXPECT_TRUE(Row(3)->IsUnlock()) << "level 3 is unlocked once reached";
    EXPECT_TRUE(Row(3)->IsForSale()) << "and sold for diamonds (BuyFromLevel 1 of level 3)";
    EXPECT_EQ(Row(3)->CurrencyId(), Id::Diamonds) << "in the diamond band";
}

TEST_F(ShopTest, ALevelWithoutDiamondPriceIsNotForSale) {
    SetUnlocked(3);
    SetBalances(0.0, 0, 1000);
    // Only level 2 loses its diamond price, and before the scene loads. It still lies in the
    // diamond band, so the missing price is the one thing that keeps it from being sold.
    std::erase_if(tables.DiamondPrices._Prices, [](const auto& p) { return p.Level == 2; });
    LoadShopScene();
    OpenShop();
    EXPECT_FALSE(Row(2)->IsCanBuy()) << "no price, no sale (a price of -1 would pay the buyer)";
    EXPECT_FALSE(Row(2)->_BuyButton->interactable()) << "button off";
    // Calls the handler past the disabled button, so the row's own check has to refuse. A price of
    // -1 let through would leave 1001 diamonds.
    Row(2)->TouchDown();
    EXPECT_EQ(PlayerData::Diamonds, 1000) << "diamonds untouched";
    EXPECT_EQ(CountOfLevel(2), 0) << "nothing placed";
}

// ---- prices -------------------------------------------------------------------------------------

TEST_F(ShopTest, PriceRisesByTheCoefficientPerPurchase) {
    // Round numbers replace the shipped ones, so the expected prices can be worked out by hand:
    // 100, 150, 225, 337.5, 506.25 after 0 to 4 purchases.
    tables.Items._ItemNodeDatas[0].Prices = 100.0f;
    tables.Items._ItemNodeDatas[0].PricesUnit = 0;
    tables.Items._ItemNodeDatas[0].PricesCoefficient = 1.5f;
    // Three earlier purchases are saved before the scene loads, so the first price shown already
    // includes them.
    PlayerData::SaveItemProfitCoefficient(1, 3);
    SetUnlocked(1);
    SetBalances(1000.0, 0, 0);
    LoadShopScene();
    OpenShop();
    UIItemView* row = Row(1);
    EXPECT_DOUBLE_EQ(row->Prices(), 337.5) << "100 x 1.5^3";
    EXPECT_EQ(row->_TextPrices->text(), "338") << "shown rounded (halves to even)";

    ASSERT_TRUE(TapWidget(BuyName(1)));
    // The purchase costs the price shown before the tap, leaving 662.5 coins. The higher price
    // applies from the next purchase on.
    EXPECT_DOUBLE_EQ(PlayerData::Coins, 1000.0 - 337.5) << "the price was charged";
    EXPECT_DOUBLE_EQ(row->Prices(), 506.25) << "one coefficient more";
    EXPECT_EQ(row->NumberTimeBuy(), 4) << "four purchases";
    EXPECT_EQ(PlayerData::GetNumberBuyItemProfitCoefficient(1), 4) << "the count is saved";
    // The default of -1 would come back if the key were absent, so a 4 proves that the count was
    // written under this name.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("ShopBuyTimeItem-1", -1), 4) << "under its key";

    Restart(2);
    // The restart replaces the scene, so shop and ui are fetched again. LoadShopScene is not used
    // here, since Restart has already brought the scene up.
    shop = ShopManager::InstanceLookup();
    ui = shop->_UIShopManager;
    OpenShop();
    EXPECT_DOUBLE_EQ(Row(1)->Prices(), 506.25) << "the raised price survives a restart";
}

TEST_F(ShopTest, ManyPurchasesMultiplyInNormalisedChunks) {
    struct Case {
        float base;
        std::int32_t unit;
        float coefficient;
        std::int32_t bought;
    };
    // The cases cover no purchase at all, a few, and enough to carry the price into a higher unit.
    // 5000 of unit 3 times 1.15^40 (about 267.86) is about 1.339 million of unit 3, which must
    // come out as about 1339 of unit 4.
    for (const Case& c : {Case{135.0f, 0, 1.12f, 7}, Case{5000.0f, 3, 1.15f, 40}, Case{2220.0f, 1, 1.12f, 12},
                          Case{100.0f, 0, 1.5f, 0}, Case{100.0f, 0, 1.5f, 5}, Case{100.0f, 0, 1.5f, 6}}) {
        SCOPED_TRACE("base " + std::to_string(c.base) + " unit " + std::to_string(c.unit) + " bought " +
                     std::to_string(c.bought));
        // A row on its own, without scene or widgets, is enough for the price arithmetic.
        UIItemView row;
        // The saved count must be in place before SetItem and SetPrices, which are given the level
        // and the base price but not the number of purchases. Each case overwrites the count of
        // level 1.
        PlayerData::SaveItemProfitCoefficient(1, c.bought);
        row.SetItem(1, nullptr, "x", 0.0f, 0.0f, "");
        row.SetPrices(c.base, c.unit, c.coefficient, 0.0f);
        // Compared as logarithms, because each unit stands for a factor of 1000, that is 3 in
        // log10. This makes 1339 of unit 4 equal to 1.339 million of unit 3, and keeps the
        // tolerance relative to the size of the price.
        const double expected = std::log10(c.base) + 3.0 * c.unit + c.bought * std::log10(c.coefficient);
        const double actual = std::log10(row.Prices()) + 3.0 * row.PriceUnit();
        EXPECT_NEAR(actual, expected, 1e-6) << "base x coefficient^bought";
        // In unit 0 a price may be any small number, such as the plain 100 with no purchases. The
        // range from a thousand to a million holds only once a unit is in use.
        if (row.PriceUnit() > 0) {
            EXPECT_GE(row.Prices(), 1000.0) << "normalised: at least a thousand";
            EXPECT_LT(row.Prices(), 1.0e6) << "normalised: below a million";
        }
    }
}

TEST_F(ShopTest, DiamondRowsKeepTheTablePriceWhateverWasBought) {
    // A count for a level now in the diamond band (data where BuyFromLevel fell): 0^n must not
    // give the level away.
    PlayerData::SaveItemProfitCoefficient(2, 3);
    SetUnlocked(2);
    SetBalances(0.0, 0, 100);
    LoadShopScene();
    OpenShop();
    EXPECT_EQ(Row(2)->CurrencyId(), Id::Diamonds) << "level 2 sells for diamonds";
    EXPECT_DOUBLE_EQ(Row(2)->Prices(), tables.DiamondPrices.GetPrice(2)) << "the table price";
}

TEST_F(ShopTest, EquipmentDiscountLowersNonDiamondPricesAndShowsTheBanner) {
    SetUnlocked(2);
    SetBalances(1.0e6, 0, 100);
    LoadShopScene();
    // After the scene's own equipment manager, which installs its answer as it wakes.
    EquipmentManagerExtension::Installed equipment = EquipmentManagerExtension::Install(
        EquipmentManagerExtension::PercentQuery([](EquipmentEnums::AbilityId id) {
            // Answers a fifth for the purchase discount and nothing for other abilities, so no
            // other equipment bonus enters the prices.
            return id == EquipmentEnums::AbilityId::DiscountBuy ? 0.2f : 0.0f;
        }));
    // Announces the new discount, since the answer was installed after the scene had already
    // started.
    ActionManagerExtension::PostActionEvent<ActionEnums::ActionID::UpdateDiscountBuy>(this);
    OpenShop();
    // The answer is withdrawn as soon as the shop is open. The checks below read what the rows
    // worked out while it was in force.
    equipment.Reset();
    const float base = tables.Items._ItemNodeDatas[0].Prices;
    // The tolerance is there because 0.2f has no exact binary form, so the product is not exactly
    // 0.8 of the base.
    EXPECT_NEAR(Row(1)->Prices(), base * 0.8, 1e-3) << "a fifth off the coin price";
    EXPECT_TRUE(Row(1)->_TransformBanner->activeSelf()) << "the banner is shown";
    EXPECT_EQ(Row(1)->_TextDiscount->text(), "20%") << "the discount as a percentage";
    EXPECT_DOUBLE_EQ(Row(2)->Prices(), tables.DiamondPrices.GetPrice(2)) << "diamond prices keep their value";
    EXPECT_FALSE(Row(2)->_TransformBanner->activeSelf()) << "no banner on a diamond row";
    EXPECT_FALSE(Row(3)->_TransformBanner->activeSelf()) << "no banner on a locked row";
}

// ---- buying -------------------------------------------------------------------------------------

TEST_F(ShopTest, BuyingWithCoinsAndDiamondsPlacesTheItemAndChargesOnce) {
    struct Case {
        std::int32_t level;
        Id currency;
        bool raisesPrice;
    };
    // Level 1 is in the coin band and level 2 in the diamond band when level 2 is the highest
    // reached, so the two cases go through both ways of paying.
    for (const Case& c : {Case{1, Id::Cash, true}, Case{2, Id::Diamonds, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        SetUnlocked(2);
        SetBalances(10000.0, 0, 100);
        LoadShopScene();
        OpenShop();
        UIItemView* row = Row(c.level);
        ASSERT_EQ(row->CurrencyId(), c.currency) << "the row's currency";
        // Noted before the tap, because a coin purchase raises the row's price at once and the
        // charge must be compared with the old one.
        const double price = row->Prices();
        const int itemsBefore = ItemCount();
        // Drops the sounds of loading and opening, so that the first one recorded afterwards
        // belongs to the tap.
        sounds.clear();

        ASSERT_TRUE(TapWidget(BuyName(c.level)));
        // Gives the bought item time to arrive on the board before it is counted.
        StepSeconds(1.0f);
        EXPECT_EQ(ItemCount(), itemsBefore + 1) << "one item more on the board";
        EXPECT_EQ(CountOfLevel(c.level), 1) << "of the level bought";
        ASSERT_FALSE(sounds.empty()) << "a sound was played";
        EXPECT_EQ(sounds.front(), kTapOnButton) << "the button sound first";
        if (c.currency == Id::Cash) {
            EXPECT_DOUBLE_EQ(PlayerData::Coins, 10000.0 - price) << "coins charged";
            EXPECT_EQ(PlayerData::Diamonds, 100) << "diamonds untouched";
        } else {
            EXPECT_EQ(PlayerData::Diamonds, 100 - static_cast<int>(price)) << "diamonds charged";
            EXPECT_DOUBLE_EQ(PlayerData::Coins, 10000.0) << "coins untouched";
        }
        EXPECT_EQ(PlayerData::GetNumberBuyItemProfitCoefficient(c.level), c.raisesPrice ? 1 : 0)
            << "coin purchases are counted, diamond ones not";
        EXPECT_EQ(row->Prices() > price, c.raisesPrice) << "only a coin purchase raises the price";
        EXPECT_EQ(Message(), "") << "no alert";
        Engine::SceneManager::Reset();
        // Saved data outlives the scene. Without clearing the purchase count and writing -1 into
        // the saved 4 x 4 cells, the item bought in the first case could come back on the second
        // case's board.
        PlayerData::SaveItemProfitCoefficient(c.level, 0);
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y)
                PlayerData::SaveItemStatic(-1, x, y);
    }
}

TEST_F(ShopTest, ButtonFollowsTheBalance) {
    SetUnlocked(1);
    const double price = tables.Items._ItemNodeDatas[0].Prices;
    // With no purchases saved, the row's price equals the table's base price, so this balance is
    // exactly one coin short.
    SetBalances(price - 1.0, 0, 0);
    LoadShopScene();
    OpenShop();
    EXPECT_FALSE(Row(1)->_BuyButton->interactable()) << "one coin short: button off";
    EXPECT_FALSE(Engine::UIRegistry::Find(BuyName(1)).interactable) << "scripts see it off too";
    // SetBalances only writes and saves the numbers, while AddGold also announces the change to
    // the open shop. The one coin brings the balance to exactly the price, so an equal balance
    // must count as enough.
    DebugOperations::AddGold(1.0, 0);
    EXPECT_TRUE(Row(1)->_BuyButton->interactable()) << "enough after the coin change was announced";
}

TEST_F(ShopTest, NotEnoughSpendsNothingAndPlacesNothing) {
    struct Case {
        std::int32_t level;
        double coins;
        std::int32_t diamonds;
    };
    SetUnlocked(2);
    // Each case is short in the row's own currency and rich in the other, so a purchase that
    // charged the wrong one would show. Level 1 has 10 coins beside 100 diamonds, level 2 has 3
    // diamonds beside a million coins.
    for (const Case& c : {Case{1, 10.0, 100}, Case{2, 1.0e6, 3}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        SetBalances(c.coins, 0, c.diamonds);
        LoadShopScene();
        OpenShop();
        UIItemView* row = Row(c.level);
        EXPECT_FALSE(row->_BuyButton->interactable()) << "the button is off";
        const double price = row->Prices();
        // The handler itself (a balance can change between the check and the tap).
        row->TouchDown();
        StepSeconds(0.5f);
        EXPECT_DOUBLE_EQ(PlayerData::Coins, c.coins) << "no coins taken";
        EXPECT_EQ(PlayerData::Diamonds, c.diamonds) << "no diamonds taken";
        EXPECT_EQ(ItemCount(), 0) << "nothing placed";
        EXPECT_EQ(PlayerData::GetNumberBuyItemProfitCoefficient(c.level), 0) << "nothing counted";
        EXPECT_DOUBLE_EQ(row->Prices(), price) << "the price stays";
        // The expected text depends on the row's currency, so a coin row that reported missing
        // diamonds would fail here.
        EXPECT_EQ(Message(), *ApplicationManager::NotEnoughCurrencyText(row->CurrencyId()))
            << "the player is told which currency is short";
        Engine::SceneManager::Reset();
    }
}

TEST_F(ShopTest, FullBoardSpendsNothingAndPlacesNothing) {
    // The board's size and its saved items must be set before the scene loads. Four cells and four
    // items leave no free one.
    SmallBoard(4);
    SaveItems({{0, 0, 1}, {1, 0, 1}, {0, 1, 3}, {1, 1, 3}}); // a 2 x 2 board
    SetUnlocked(3);
    SetBalances(1.0e6, 0, 100);
    LoadShopScene();
    ASSERT_FALSE(board->IsFreeIndexGrid()) << "the board is full";
    OpenShop();
    for (std::int32_t level : {1, 2}) {
        SCOPED_TRACE("level " + std::to_string(level));
        // The button follows the balance and not the board, so it stays on here and the refusal
        // has to come from the purchase itself.
        ASSERT_TRUE(Row(level)->_BuyButton->interactable()) << "the balance covers it";
        ASSERT_TRUE(TapWidget(BuyName(level)));
        StepSeconds(0.5f);
        EXPECT_DOUBLE_EQ(PlayerData::Coins, 1.0e6) << "no coins taken";
        EXPECT_EQ(PlayerData::Diamonds, 100) << "no diamonds taken";
        EXPECT_EQ(ItemCount(), 4) << "the board is as it was";
        EXPECT_EQ(PlayerData::GetNumberBuyItemProfitCoefficient(level), 0) << "nothing counted";
        EXPECT_EQ(Message(), ApplicationLanguage::Text_description_no_more_park) << "the board-full alert";
        // Without this wait the alert of level 1 could still be up when level 2 is tapped, and its
        // text would satisfy the second check.
        ClearMessage();
    }
}

TEST_F(ShopTest, LockedAndNotForSaleRowsIgnoreTheirHandler) {
    SetUnlocked(6);
    SetBalances(1.0e9, 0, 1000);
    LoadShopScene();
    OpenShop();
    // Puts level 4 at the top, so that both level 6, reached but not for sale, and level 7,
    // locked, have a row.
    ScrollToIndex(3);
    for (std::int32_t level : {6, 7}) {
        UIItemView* row = Row(level);
        ASSERT_NE(row, nullptr) << "level " << level << " is shown";
        // Goes straight to the handler, as both buttons are off. Balances far above any need here
        // leave the row's state as the reason to refuse.
        row->TouchDown();
    }
    StepSeconds(0.5f);
    EXPECT_DOUBLE_EQ(PlayerData::Coins, 1.0e9) << "nothing charged";
    EXPECT_EQ(PlayerData::Diamonds, 1000) << "nothing charged";
    EXPECT_EQ(ItemCount(), 0) << "nothing placed";
}

TEST_F(ShopTest, AnAdvertisementRowPaysNothingWithoutAnAdvertisement) {
    // Turns level 1 into an advertisement row before the scene loads. With both balances at zero,
    // its button cannot be on because of money.
    tables.Items._ItemNodeDatas[0].CurrencyId = Id::Ads;
    SetUnlocked(1);
    SetBalances(0.0, 0, 0);
    LoadShopScene();
    OpenShop();
    EXPECT_TRUE(Row(1)->_BuyButton->interactable()) << "an advertisement row can always be tried";
    ASSERT_TRUE(TapWidget(BuyName(1)));
    StepSeconds(1.0f);
    EXPECT_EQ(ItemCount(), 0) << "no item before an advertisement paid (this build shows none)";
    EXPECT_EQ(PlayerData::GetNumberBuyItemProfitCoefficient(1), 0)
        << "advertisement purchases are not counted";
}

// ---- opening and closing ------------------------------------------------------------------------

TEST_F(ShopTest, TheHudShopButtonOpensTheShop) {
    LoadShopScene();
    ASSERT_TRUE(HudLinks::IsScreenInstalled(HudLinks::Screen::Shop)) << "the shop installed its opener";
    ASSERT_NE(UIGameManager::InstanceLookup(), nullptr) << "the game scene has its HUD";
    EXPECT_FALSE(UIGameManager::Instance->IsEnableHubCoins()) << "the level counter while the shop is closed";
    ASSERT_TRUE(TapWidget("shop")) << "the HUD's shop button";
    EXPECT_TRUE(shop->IsEnable()) << "the shop is open";
    EXPECT_TRUE(UIGameManager::Instance->IsEnableHubCoins()) << "the coins counter while it is open";
    ASSERT_TRUE(TapWidget("shop.close"));
    EXPECT_FALSE(UIGameManager::Instance->IsEnableHubCoins()) << "the level counter again after closing";
    // Taking the scene down must also remove the opener, or the HUD link would go on pointing at a
    // shop that no longer exists.
    Engine::SceneManager::Reset();
    EXPECT_FALSE(HudLinks::IsScreenInstalled(HudLinks::Screen::Shop)) << "a shop that is gone opens nothing";
}

// A minimal second dialog for the rule that one dialog is open at a time. It is a component so
// that it can live on a game object, and an IDialog so that ApplicationManager can close it when
// another one opens.
class OtherDialog : public Engine::Component, public IDialog {
public:
    // Registers with the manager first, which closes the dialog open until then, and only
    // afterwards marks itself open.
    void EnableHud() override {
        ApplicationManager::Instance->SetDialog(this);
        open = true;
    }
    // Called by the test, and through the manager when another dialog takes over. The flag then
    // shows that the closing really reached this dialog.
    void DisableHud() override {
        ApplicationManager::Instance->UnSetDialog(this);
        open = false;
    }
    bool open = false;
};

TEST_F(ShopTest, TheShopIsADialogThatStopsBoardTouch) {
    LoadShopScene();
    auto* other = Engine::GameObject::Create("Other")->AddComponent<OtherDialog>();
    other->EnableHud();
    OpenShop();
    EXPECT_FALSE(other->open) << "opening the shop closes the open dialog";
    EXPECT_EQ(ApplicationManager::Instance->GetDialog(), shop) << "the shop is the open dialog";
    EXPECT_FALSE(board->IsTouchReady()) << "no board touch behind the shop";
    EXPECT_TRUE(ui->IsReady()) << "the screen is ready";
    EXPECT_TRUE(Engine::UIRegistry::Find("shop.close").shown) << "the close button is shown";

    // The shop is closed here without its own button, by the manager making room for the other
    // dialog. Board touch and the counter must behave as for an ordinary closing.
    other->EnableHud();
    EXPECT_FALSE(shop->IsEnable()) << "another dialog closes the shop";
    EXPECT_TRUE(board->IsTouchReady()) << "board touch is back";
    EXPECT_EQ(Contains::NumberTimeOpenShop, 1) << "that closing counts";
    // The other dialog is put away before the shop opens again, so that the later check for no
    // open dialog concerns the shop alone.
    other->DisableHud();

    OpenShop();
    ASSERT_TRUE(TapWidget("shop.close"));
    EXPECT_FALSE(shop->IsEnable()) << "the close button closes the shop";
    EXPECT_FALSE(ApplicationManager::Instance->IsDialogEnable) << "no dialog is open";
    EXPECT_TRUE(board->IsTouchReady()) << "board touch is back";
    EXPECT_FALSE(Engine::UIRegistry::Find("shop.close").shown) << "the screen is hidden";
    EXPECT_EQ(Contains::NumberTimeOpenShop, 2) << "the second closing counts";
    // DisableShop can be reached by several ways, so a repeated call must leave the closing
    // counter alone.
    shop->DisableShop();
    EXPECT_EQ(Contains::NumberTimeOpenShop, 2) << "closing a closed shop does not count";
}

TEST_F(ShopTest, TabsSwitchTheLists) {
    LoadShopScene();
    OpenShop();
    EXPECT_EQ(ui->CurrentTab(), UIShopManager::Tab::Item) << "the item tab first";
    EXPECT_TRUE(Engine::UIRegistry::Find(BuyName(1)).shown) << "item rows shown";
    ASSERT_TRUE(TapWidget("shop.tab.other"));
    EXPECT_EQ(ui->CurrentTab(), UIShopManager::Tab::Other) << "the equipment tab";
    EXPECT_FALSE(Engine::UIRegistry::Find(BuyName(1)).shown) << "item rows hidden";
    EXPECT_TRUE(Engine::UIRegistry::Find("shop.list.other").shown) << "the equipment list is shown";
    // The number of records comes from the equipment table itself, so the check holds when
    // equipment is added or removed.
    EXPECT_EQ(ui->OtherList().Count(), static_cast<int>(tables.Equipment.GetSize()))
        << "one equipment row per record of the equipment table";
    EXPECT_TRUE(
        Engine::UIRegistry::Find("shop.other.buy." + std::to_string(tables.Equipment._EquipmentData[0].Id))
            .shown)
        << "the first record's buy button is shown";
    ASSERT_TRUE(TapWidget("shop.tab.item"));
    EXPECT_TRUE(Engine::UIRegistry::Find(BuyName(1)).shown) << "item rows back";
}

TEST_F(ShopTest, TextsFollowTheLanguage) {
    LoadShopScene();
    OpenShop();
    EXPECT_EQ(ui->_TextTitle->text(), "Shop") << "English first";
    // The shop stays open through all the languages, so its texts must change in place and not
    // only at the next opening.
    for (const Engine::CultureInfo& culture : ApplicationLanguage::GetSupportLanguage()) {
        SCOPED_TRACE(culture.code);
        ApplicationLanguage::ChangeLanguage(culture.code);
        Step();
        // Built anew in each round after the step, because the strings are copies and would
        // otherwise hold the previous language.
        const struct {
            const char* key;
            std::string shown;
        } texts[] = {{"Text_label_shop", ui->_TextTitle->text()},
                     {"Text_label_item", ui->_TextTabItem->text()},
                     {"Text_label_other", ui->_TextTabOther->text()},
                     {"Text_label_speed", Row(1)->_LabelSpeed->text()},
                     {"Text_label_earning", Row(1)->_LabelEarning->text()}};
        for (const auto& text : texts) {
            // Checked first, so that the comparison below does not rest on a key that has no text
            // in this language.
            EXPECT_TRUE(Engine::LocalizationManager::HasText(text.key)) << text.key << " has a text";
            EXPECT_EQ(text.shown, Engine::LocalizationManager::GetText(text.key)) << text.key << " is shown";
        }
        const std::string pattern = Engine::LocalizationManager::GetText("Text_description_earning_each_sec");
        // Puts "1" in place of the three characters "{0}", wherever the language has them: "a {0}
        // b" becomes "a 1 b". The pattern must contain the placeholder.
        const std::string rate =
            pattern.substr(0, pattern.find("{0}")) + "1" + pattern.substr(pattern.find("{0}") + 3);
        EXPECT_EQ(Row(1)->_TextProfit->text(), rate) << "earning per second of level 1 in this language";
    }
}

// ---- the closing advertisement ------------------------------------------------------------------

TEST_F(ShopTest, ClosingAdvertisementCountsClosingsAndWaits) {
    LoadShopScene();
    // One opening and closing. Both the counter and the request for an advertisement are decided
    // as the shop closes.
    auto openAndClose = [this] {
        OpenShop();
        shop->DisableShop();
    };
    for (int i = 1; i <= 4; ++i) {
        openAndClose();
        EXPECT_EQ(Contains::NumberTimeOpenShop, i) << "closing " << i << " counts";
    }
    EXPECT_EQ(shop->ClosingAdsRequested(), 0) << "no advertisement within the first two minutes";
    // The counter already stands at 4 but the wait is not over, so this closing neither counts nor
    // asks.
    openAndClose();
    EXPECT_EQ(Contains::NumberTimeOpenShop, 4) << "four counted: no more counting before an advertisement";
    EXPECT_EQ(shop->ClosingAdsRequested(), 0) << "no advertisement within 120 s of the start";

    // The fixture sets the last advertisement's time to 0, so the first wait runs from the start.
    // One second more than 120 puts the next closing past it, and with the counter already at 4
    // that single closing is enough.
    StepSeconds(121.0f);
    openAndClose();
    EXPECT_EQ(shop->ClosingAdsRequested(), 1) << "the fifth closing after two minutes asks for one";
    EXPECT_EQ(Contains::NumberTimeOpenShop, 4) << "asking does not count";
    // The advertisement completes (what its callback does).
    ShopManager::OnShopAdsCompleted();
    EXPECT_EQ(Contains::NumberTimeOpenShop, 0) << "counting starts again";
    // The new wait is measured from this moment and no longer from the start of the game.
    EXPECT_NEAR(Contains::LastTimeShowFSAShop, Engine::Time::time(), 1e-3) << "the time is noted";

    for (int i = 1; i <= 4; ++i)
        openAndClose();
    EXPECT_EQ(Contains::NumberTimeOpenShop, 4) << "four closings right after";
    openAndClose();
    openAndClose();
    EXPECT_EQ(Contains::NumberTimeOpenShop, 4) << "the counter does not grow during the 120 s";
    EXPECT_EQ(shop->ClosingAdsRequested(), 1) << "and nothing is shown";
    // The closings made during the wait were enough to fill the counter, so again one closing
    // after it asks.
    StepSeconds(121.0f);
    openAndClose();
    EXPECT_EQ(shop->ClosingAdsRequested(), 2) << "after the wait the next closing asks again";
}

TEST_F(ShopTest, PlayersWithoutAdvertisementsOnlyCount) {
    PlayerData::IsRemoveAds(true);
    LoadShopScene();
    // The wait is over before the first closing, so it cannot be what holds the advertisement
    // back.
    StepSeconds(121.0f);
    for (int i = 1; i <= 6; ++i) {
        OpenShop();
        shop->DisableShop();
    }
    // The counter passes 4 here, unlike for players who see advertisements, for whom it stops
    // there until one completes.
    EXPECT_EQ(Contains::NumberTimeOpenShop, 6) << "every closing counts";
    EXPECT_EQ(shop->ClosingAdsRequested(), 0) << "never an advertisement";
}

// ---- the recycled list --------------------------------------------------------------------------

// Every shown row stands where its record belongs and shows that record's level, the records are
// consecutive, and together they cover the view.
void ExpectConsistentRows(const UIShopManager& ui, const GameTables& tables) {
    const ShopScrollList& list = ui.ItemList();
    // Marks each record that some row shows. The row objects are visited in their own order, which
    // need not be the order on the screen.
    std::vector<bool> seen(static_cast<std::size_t>(list.Count()), false);
    for (int row = 0; row < list.RowCount(); ++row) {
        const int index = list.IndexOfRow(row);
        // A fatal check, because a negative index would turn into a huge one when it is cast for
        // the table lookups below. It ends this helper only, not the calling test.
        ASSERT_GE(index, 0) << "row " << row << " shows a record";
        const std::int32_t level = tables.Items._ItemNodeDatas[static_cast<std::size_t>(index)].Level;
        EXPECT_EQ(ui.ItemView(row)->Level(), level) << "row " << row << " shows record " << index;
        // The name carries the level, so a recycled button has to be renamed or a tap by name
        // would buy something else.
        EXPECT_EQ(ui.ItemView(row)->_BuyButton->gameObject()->name(), "shop.buy." + std::to_string(level))
            << "row " << row << ": its button is named for its level";
        EXPECT_FLOAT_EQ(list.Row(row)->anchoredPosition().y, list.RowY(index))
            << "row " << row << " in place";
        seen[static_cast<std::size_t>(index)] = true;
    }
    for (int i = list.FirstIndex(); i <= list.LastIndex(); ++i)
        EXPECT_TRUE(seen[static_cast<std::size_t>(i)]) << "record " << i << " of the window is shown";
    // As all records of the window were seen and there are as many rows as records, no record is
    // shown twice. This needs a list with at least as many records as rows.
    EXPECT_EQ(list.LastIndex() - list.FirstIndex() + 1, list.RowCount()) << "five consecutive records";
    // The rows turn over in a ring, so the topmost one need not be row 0. The list's ring indexes
    // must lead to the first and last record of the window.
    EXPECT_EQ(list.IndexOfRow(list.FirstIndexView()), list.FirstIndex()) << "the top ring index";
    EXPECT_EQ(list.IndexOfRow(list.LastIndexView()), list.LastIndex()) << "the bottom ring index";
    // Positions are measured from the middle of the view, which reaches from -h to h. A row's
    // centre is at RowY plus the content's offset, and its edges lie half a row above and below.
    const float y = list.ContentY();
    const float h = list.HalfView();
    const float halfRow = UIShopView::RowHeight / 2.0f;
    EXPECT_GE(list.RowY(list.FirstIndex()) + y + halfRow, h) << "the top of the view is covered";
    // At the last record no further row exists to fill the space below, so the bottom edge is
    // checked only before the end of the list.
    if (list.LastIndex() < list.Count() - 1) {
        EXPECT_LE(list.RowY(list.LastIndex()) + y - halfRow, -h) << "the bottom of the view is covered";
    }
    EXPECT_GE(y, list.MinContentY() - 0.01f) << "content within its range";
    EXPECT_LE(y, list.MaxContentY() + 0.01f) << "content within its range";
}

TEST_F(ShopTest, RecycledRowsShowTheRightLevelsWhileDragging) {
    // A high unlock gives the rows different states along the way, from coin levels to locked
    // ones, while they are recycled.
    SetUnlocked(30);
    LoadShopScene();
    OpenShop();
    const ShopScrollList& list = ui->ItemList();
    ASSERT_EQ(list.Count(), static_cast<int>(tables.Items.GetSize())) << "one record per item";
    ASSERT_EQ(list.RowCount(), 5) << "five row objects";
    ExpectConsistentRows(*ui, tables);

    // Up in drags of various lengths, to the end, then back.
    for (float dy : {120.0f, 400.0f, 600.0f, 60.0f, 600.0f, 600.0f, 600.0f, 600.0f, 600.0f, 600.0f, 600.0f,
                     600.0f, 600.0f, 600.0f, 600.0f}) {
        SCOPED_TRACE("drag up " + std::to_string(dy));
        DragWidget("shop.list.item", dy);
        // Lets the list come to rest, so that the content is back within its range when the rows
        // are checked.
        StepSeconds(1.0f);
        ExpectConsistentRows(*ui, tables);
    }
    // The drags add up to 7780 canvas pixels, which is enough to carry the content to its end.
    EXPECT_EQ(list.LastIndex(), list.Count() - 1) << "the end of the list is reached";
    EXPECT_TRUE(Engine::UIRegistry::Find(BuyName(36)).shown) << "the last level's button is shown";
    // Asks for the object and not just whether it is shown: the button that stood for level 1 has
    // been renamed, so nothing is registered under the old name.
    EXPECT_FALSE(Engine::UIRegistry::Find(BuyName(1)).object) << "no button stands for level 1 any more";
    for (float dy : {-300.0f, -600.0f, -600.0f, -600.0f, -600.0f, -600.0f, -600.0f, -600.0f, -600.0f, -600.0f,
                     -600.0f, -600.0f, -600.0f}) {
        SCOPED_TRACE("drag down " + std::to_string(dy));
        DragWidget("shop.list.item", dy);
        StepSeconds(1.0f);
        ExpectConsistentRows(*ui, tables);
    }
    EXPECT_EQ(list.FirstIndex(), 0) << "back at the top";
    EXPECT_NEAR(list.ContentY(), list.MinContentY(), 0.01f) << "content at its top";
}

TEST_F(ShopTest, ARecycledRowBuysTheLevelItNowShows) {
    SetUnlocked(12); // BuyFromLevel 9: levels up to 9 for coins
    // With no diamonds at all, the purchase can only succeed in coins.
    SetBalances(1.0e9, 0, 0);
    LoadShopScene();
    OpenShop();
    DragWidget("shop.list.item", 600.0f);
    DragWidget("shop.list.item", 600.0f);
    StepSeconds(1.0f);
    // Looked up by level after the list has come to rest, since which row object shows level 8
    // depends on how far it moved.
    UIItemView* row = Row(8);
    ASSERT_NE(row, nullptr) << "level 8 is in view after the drag; first " << ui->ItemList().FirstIndex()
                            << ", content at " << ui->ItemList().ContentY();
    const double price = row->Prices();
    ASSERT_TRUE(TapWidget(BuyName(8)));
    StepSeconds(1.0f);
    // The level placed, the price charged and the count raised must all be those of level 8, not
    // of the level this row object showed before the drags.
    EXPECT_EQ(CountOfLevel(8), 1) << "a level 8 item is placed";
    EXPECT_NEAR(PlayerData::Coins, 1.0e9 - price, 1e-3) << "level 8's price is charged";
    EXPECT_EQ(PlayerData::GetNumberBuyItemProfitCoefficient(8), 1) << "level 8's count";
}

TEST_F(ShopTest, AShortListHidesTheSpareRows) {
    // The item table and its shop details are cut to the same three records, and diamond prices
    // above level 3 are dropped, so that the tables agree before the scene loads.
    tables.Items._ItemNodeDatas.resize(3);
    tables.ShopDetails._ItemShopProperties.resize(3);
    std::erase_if(tables.DiamondPrices._Prices, [](const auto& p) { return p.Level > 3; });
    LoadShopScene();
    OpenShop();
    const ShopScrollList& list = ui->ItemList();
    EXPECT_EQ(list.Count(), 3) << "three records";
    // Counts the row objects that are active. With three records for five rows, the two spare ones
    // must be switched off and not show leftovers.
    int shown = 0;
    for (int row = 0; row < list.RowCount(); ++row)
        shown += list.Row(row)->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 3) << "three rows shown, two hidden";
    // The content is shorter than a full set of rows, so after this drag it must settle back where
    // it started.
    DragWidget("shop.list.item", 500.0f);
    EXPECT_EQ(list.FirstIndex(), 0) << "nothing to scroll";
    EXPECT_NEAR(list.ContentY(), list.MinContentY(), 0.01f) << "a short list rests at the top";
}

} // namespace
