#pragma once
// The shop screen: a panel with two tabs, the items for the board ("shop.tab.item") and the
// equipment ("shop.tab.other"), each a scrolled list of five recycled rows, and a close button
// ("shop.close"). The controller (ShopManager) opens and closes it; the screen fills its rows.
//
// Which levels are for sale follows the highest item level the player has unlocked (its
// definition's BuyFromLevel B, refreshed at every fill): levels up to B sell in their own
// currency, B+1 and B+2 for diamonds (_MinLevelDiamonds = B+1), higher ones are not for sale
// (_MinLevelSeeDetails = B+3), and levels above the highest unlocked are locked. A level the
// diamond table does not price is not for sale.
//
// The item tab has one record per item definition, in table order; the equipment tab one per
// equipment record, in table order (UIOtherView). Rows are refilled at every opening, when equipment changes
// the discount (UpdateDiscountBuy), and as they are recycled; their buy buttons are re-checked on every
// change of coins, fuel or diamonds, and their texts rewritten on RefreshLanguage.
//
// Made once when the shop object wakes (Init): the rows are copies of the row template, which
// is then hidden; the item tab is selected.
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "game/features/shop/ShopScrollList.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class Button;
class GameObject;
class RectTransform;
class ScrollRect;
class Sprite;
class Text;
class UIImage;
} // namespace Engine

class CurrencyImage;
class EquipmentGroupData;
class EquipmentImage;
class ItemDiamondPrices;
class ItemNodeGroupData;
class ItemNodeImage;
class ItemShopDetail;
class UIItemView;
class UIOtherView;

class UIShopManager : public Engine::Component {
public:
    enum class Tab { Item, Other };

    UIShopManager() = default;
    UIShopManager(const UIShopManager& other); // the scene data only

    // ---- Scene data (set before it wakes) ------------------------------------------------------
    // Tables.
    const ItemNodeImage* _ItemNodeImage = nullptr;
    const ItemShopDetail* _ItemShopDetail = nullptr;
    const ItemNodeGroupData* _ItemNodeGroupData = nullptr;
    const ItemDiamondPrices* _ItemDiamondPrices = nullptr;
    const CurrencyImage* _CurrencyImage = nullptr;
    const EquipmentGroupData* _EquipmentGroupData = nullptr;
    const EquipmentImage* _EquipmentImage = nullptr;
    // Row templates and list contents.
    UIItemView* _UiItemView = nullptr;
    UIOtherView* _UiOtherView = nullptr;
    Engine::ScrollRect* _ScrollViewItem = nullptr;
    Engine::ScrollRect* _ScrollViewOther = nullptr;
    Engine::RectTransform* _RectContentViewItem = nullptr;
    Engine::RectTransform* _RectContentViewOther = nullptr;
    float _Height = 170.0f;  // row height, canvas pixels
    float _Distance = 14.0f; // gap between rows
    int _MaxItem = 5;        // row objects per tab
    // Widgets.
    Engine::GameObject* _Hud = nullptr; // shown while open
    Engine::Button* _ButtonClose = nullptr;
    Engine::Button* _ButtonTabItem = nullptr;
    Engine::Button* _ButtonTabOther = nullptr;
    Engine::GameObject* _TabItem = nullptr; // the pages of the tabs
    Engine::GameObject* _TabOther = nullptr;
    Engine::Text* _TextTitle = nullptr;
    Engine::Text* _TextTabItem = nullptr;
    Engine::Text* _TextTabOther = nullptr;
    Engine::Text* _TextDiscount = nullptr; // "Shop prices -20%" under the list, while discounted
    // Tab button pictures, selected and not.
    const Engine::Sprite* _SpriteTabSelected = nullptr;
    const Engine::Sprite* _SpriteTabNormal = nullptr;

    // ---- Opening and closing -------------------------------------------------------------------
    void Init();      // rows, tabs (when it wakes)
    void EnableHud(); // shown, every row refilled, texts rewritten
    void EnableTabItem();
    void EnableTabOther();
    void Close();       // the close button: button sound, then the controller's DisableShop
    void DisableShop(); // hidden

    // ---- Filling -------------------------------------------------------------------------------
    void RefreshItemView(); // thresholds, then every shown item row
    void RefreshOtherView();
    void RefreshInteractItemView(); // buy buttons against the balances
    void RefreshTexts();
    void OnUpdateDiscountBuy();

    // ---- State (tests and tools) ---------------------------------------------------------------
    bool IsReady() const { return _IsReady; }
    Tab CurrentTab() const { return m_Tab; }
    std::int32_t MinLevelDiamonds() const { return _MinLevelDiamonds; }
    std::int32_t MinLevelSeeDetails() const { return _MinLevelSeeDetails; }
    float DiscountPercent() const { return _DiscountPercent; }
    const ShopScrollList& ItemList() const { return m_ItemList; }
    ShopScrollList& ItemList() { return m_ItemList; }
    const ShopScrollList& OtherList() const { return m_OtherList; }
    int ItemViewCount() const { return static_cast<int>(m_ItemViews.size()); }
    UIItemView* ItemView(int row) const;
    // The row object showing an item level, or nullptr when none does.
    UIItemView* ItemViewOfLevel(std::int32_t level) const;
    int OtherViewCount() const { return static_cast<int>(m_OtherViews.size()); }
    UIOtherView* OtherView(int row) const;
    // The row object showing an equipment record, or nullptr when none does.
    UIOtherView* OtherViewOfRecord(std::int32_t id) const;
    ShopScrollList& OtherList() { return m_OtherList; }

    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void InitItemViews();
    void InitOtherViews();
    void RefreshConfig();
    void FillItemRow(int row, int index);
    void FillOtherRow(int row, int index);
    void ShowTab(Tab tab);
    void OnBalanceChanged();
    void OnRefreshLanguage();
    void OnItemListMoved(Engine::Vector2 position);
    void OnOtherListMoved(Engine::Vector2 position);

    std::int32_t _MinLevelDiamonds = 0;
    std::int32_t _MinLevelSeeDetails = 0;
    float _DiscountPercent = 0.0f;
    bool _IsReady = false;
    Tab m_Tab = Tab::Item;
    std::vector<UIItemView*> m_ItemViews;
    std::vector<UIOtherView*> m_OtherViews;
    ShopScrollList m_ItemList;
    ShopScrollList m_OtherList;
    std::string m_ProfitText;
};
