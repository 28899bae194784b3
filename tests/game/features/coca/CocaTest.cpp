// The fuel exchange in the game scene: its dialog, the amount actions and the exchange through
// the wallet.
#include "tests/game/features/shop/ShopSceneFixture.h"

#include "game/core/ActionManagerExtension.h"
#include "game/core/Wallet.h"
#include "game/features/coca/CocaManager.h"
#include "game/features/coca/UICocaManager.h"

namespace {

// LoadCocaScene finds the exchange and starts counting the two balance events, and Open then
// reaches it through the HUD. Balances are set before loading. The counters run from loading on,
// so a test that measures one action clears them just before it.
class CocaTest : public ShopSceneFixture {
protected:
    void LoadCocaScene() {
        LoadScene(2);
        coca = CocaManager::InstanceLookup();
        ASSERT_NE(coca, nullptr) << "the game scene has the fuel exchange";
        ActionManagerExtension::RegisterActionEvent<ActionEnums::ActionID::RefreshUICoins>(
            this, Engine::Delegate<void()>([this] { ++coinsPosts; }));
        ActionManagerExtension::RegisterActionEvent<ActionEnums::ActionID::RefreshUICoca>(
            this, Engine::Delegate<void()>([this] { ++cocaPosts; }));
    }
    void Open() {
        ASSERT_TRUE(TapWidget("coca")) << "the HUD's fuel balance opens the exchange";
        ASSERT_TRUE(coca->IsEnable());
    }
    const std::string& Amount() const { return coca->_UiCocaManager->_TextExchangeValue->text(); }
    // Compares all four channels exactly, so a label that differs only in its alpha does not pass
    // for the expected colour.
    bool AmountIn(const Engine::Color& colour) const {
        const Engine::Color& shown = coca->_UiCocaManager->_TextExchangeValue->color();
        return shown.r == colour.r && shown.g == colour.g && shown.b == colour.b && shown.a == colour.a;
    }

    CocaManager* coca = nullptr;
    int coinsPosts = 0;
    int cocaPosts = 0;
};

TEST_F(CocaTest, MaxBuysFractionsAndTheExchangeSpendsAllTheCoins) {
    // 25000 is chosen because it is no multiple of 10 000. Rounded down to 2 fuel, the exchange
    // would cost 20 000 and leave 5000 coins behind.
    SetBalances(25000.0, 0, 0);
    LoadCocaScene();
    Open();
    ASSERT_TRUE(TapWidget("coca.max"));
    EXPECT_DOUBLE_EQ(coca->Amount().Value, 2.5) << "coins / 10 000, not rounded";
    EXPECT_DOUBLE_EQ(coca->Price().Value, 25000.0) << "the price is all the coins";
    EXPECT_TRUE(coca->IsAffordable()) << "and they cover it";
    // Drops the posts made while loading and opening, so the counts of 1 below belong to the
    // exchange alone.
    coinsPosts = cocaPosts = 0;
    ASSERT_TRUE(TapWidget("coca.exchange"));
    EXPECT_DOUBLE_EQ(PlayerData::Coins, 0.0) << "no coins left";
    EXPECT_DOUBLE_EQ(PlayerData::Coca, 2.5) << "2.5 fuel added";
    EXPECT_EQ(coinsPosts, 1) << "the coins are announced once, by the wallet";
    EXPECT_EQ(cocaPosts, 1) << "the fuel too";
    EXPECT_DOUBLE_EQ(coca->Amount().Value, 0.0) << "the amount starts again from Min: nothing left to buy";
}

TEST_F(CocaTest, FiveThousandCoinsOpenAtZeroInBlueAndPlusTurnsRed) {
    SetBalances(5000.0, 0, 0);
    LoadCocaScene();
    Open();
    EXPECT_EQ(Amount(), "0") << "less than one fuel's price: 0";
    EXPECT_TRUE(AmountIn(CocaManager::Affordable)) << "a price of 0 is affordable: blue";
    // Plus is not held back by the balance: the amount goes from 0 to 1 although its price of 10
    // 000 is twice the coins owned. Only the colour and the exchange itself react to that.
    ASSERT_TRUE(TapWidget("coca.plus"));
    EXPECT_EQ(Amount(), "1") << "plus gives 1";
    EXPECT_TRUE(AmountIn(CocaManager::TooDear)) << "which 5000 coins do not cover: red";
    EXPECT_EQ(coca->_UiCocaManager->_TextPrice->text(), "10000") << "its price";
    ASSERT_TRUE(TapWidget("coca.exchange"));
    EXPECT_DOUBLE_EQ(PlayerData::Coins, 5000.0) << "a short exchange does nothing";
    EXPECT_DOUBLE_EQ(PlayerData::Coca, 0.0) << "no fuel";
    ASSERT_TRUE(TapWidget("coca.minus"));
    // The first minus takes 1 back to 0. This second one would reach -1 if there were no lower
    // limit.
    ASSERT_TRUE(TapWidget("coca.minus"));
    EXPECT_EQ(Amount(), "0") << "minus never goes below 0";
}

TEST_F(CocaTest, OneFuelCostsTenThousandCoins) {
    // These coins would cover three fuel, yet the dialog starts at 1, so the start is not the
    // largest affordable amount. One plus makes 2, and 35000 - 20000 leaves 15000.
    SetBalances(35000.0, 0, 0);
    LoadCocaScene();
    Open();
    EXPECT_EQ(Amount(), "1") << "Min: one fuel when the coins cover it";
    ASSERT_TRUE(TapWidget("coca.plus"));
    ASSERT_TRUE(TapWidget("coca.exchange"));
    EXPECT_DOUBLE_EQ(PlayerData::Coins, 15000.0) << "two fuel for 20 000 coins";
    EXPECT_DOUBLE_EQ(PlayerData::Coca, 2.0) << "two fuel";
    // Reads the stored text and not the value in memory, so an exchange that forgot to save would
    // fail here.
    EXPECT_EQ(Engine::PlayerPrefs::GetString(PlayerData::KeyCoca), "2") << "the fuel is saved";
    ASSERT_TRUE(TapWidget("coca.close"));
    EXPECT_FALSE(coca->IsEnable()) << "closed";
    EXPECT_TRUE(board->IsTouchReady()) << "the board takes touches again";
}

} // namespace
