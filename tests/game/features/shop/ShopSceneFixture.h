#pragma once
// The game scene with its shop, for the shop's tests: the screens' fixture, and drags of named
// widgets through Engine::Input.
#include "tests/game/features/ScreenSceneFixture.h"

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIRegistry.h"
#include "game/services/ApplicationLanguage.h"
#include "game/services/ApplicationManager.h"
#include "game/features/shop/ShopManager.h"
#include "game/features/shop/UIItemView.h"
#include "game/features/shop/UIShopManager.h"

#include <cstdint>
#include <string>
#include <vector>

class ShopSceneFixture : public ScreenSceneFixture {
protected:
    void SetUp() override {
        ScreenSceneFixture::SetUp();
        Contains::NumberTimeOpenShop = 0;
        Contains::LastTimeShowFSAShop = 0.0f;
    }
    void TearDown() override {
        ScreenSceneFixture::TearDown();
        Contains::NumberTimeOpenShop = 0;
        Contains::LastTimeShowFSAShop = 0.0f;
    }

    // The scene, and its shop found.
    void LoadShopScene(int frames = 2) {
        LoadScene(0);
        shop = ShopManager::InstanceLookup();
        ASSERT_NE(shop, nullptr) << "the game scene has a shop";
        ui = shop->_UIShopManager;
        ASSERT_NE(ui, nullptr) << "the shop has its screen";
        Step(frames);
    }

    void OpenShop() {
        shop->EnableShop();
        Step(2);
    }

    // Drags the finger across a widget by dy canvas pixels (up is positive), centred on the
    // widget's centre, in steps, and lets go; then lets a few frames pass.
    void DragWidget(const std::string& name, float dy, int steps = 12) {
        const Engine::UIWidgetInfo info = Engine::UIRegistry::Find(name);
        ASSERT_TRUE(info.shown) << name << " is shown";
        const float scale = static_cast<float>(Engine::Screen::height()) / 1280.0f;
        const Engine::Vector2 from{info.screenCenter.x, info.screenCenter.y - dy * scale / 2.0f};
        Engine::Input::InjectPress(from);
        Step();
        for (int i = 1; i <= steps; ++i) {
            Engine::Input::InjectMove(
                {from.x, from.y + dy * scale * static_cast<float>(i) / static_cast<float>(steps)});
            Step();
        }
        Engine::Input::InjectRelease({from.x, from.y + dy * scale});
        Step(3);
    }

    // Lets a shown toast run out, so that the next alert shows on its own.
    void ClearMessage() { StepSeconds(2.5f); }

    // The row showing a level (nullptr when none does).
    UIItemView* Row(std::int32_t level) const { return ui->ItemViewOfLevel(level); }
    static std::string BuyName(std::int32_t level) { return "shop.buy." + std::to_string(level); }

    // Coins and diamonds of the player, saved as the game would have them.
    static void SetBalances(double coins, std::int32_t coinUnit, std::int32_t diamonds) {
        PlayerData::Coins = coins;
        PlayerData::CoinUnit = coinUnit;
        PlayerData::Diamonds = diamonds;
        PlayerData::SaveCoins();
        PlayerData::SaveDiamonds();
    }
    static void SetUnlocked(std::int32_t level) {
        PlayerData::LastLevelUnlocked = level;
        PlayerData::SaveUnlockItemLevel();
    }

    // Items on the board, in its usable cells.
    int ItemCount() const {
        int count = 0;
        for (int x = 0; x < board->GetColumn(); ++x)
            for (int y = 0; y < board->GetRow(); ++y)
                if (Node(x, y) != nullptr)
                    ++count;
        return count;
    }
    int CountOfLevel(std::int32_t level) const {
        int count = 0;
        for (int x = 0; x < board->GetColumn(); ++x)
            for (int y = 0; y < board->GetRow(); ++y)
                if (LevelAt(x, y) == level)
                    ++count;
        return count;
    }

    ShopManager* shop = nullptr;
    UIShopManager* ui = nullptr;
};
