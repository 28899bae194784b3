/*
 * Runs the shop screen by cloning a fixed set of row objects for each tab and letting the tab's
 * scroll list call a fill method whenever a row has to show another table index. Awake builds the
 * rows and subscribes to balance, discount and language events, and OnDestroy takes the same
 * subscriptions back. A row number means the same object in a scroll list and in its view vector,
 * so the two must be built in step. What an item row offers for sale depends on two level
 * thresholds and the discount, which have to be up to date before the rows are filled.
 */
#include "game/features/shop/UIShopManager.h"

#include "engine/graphics/Sprites.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/services/ApplicationLanguage.h"
#include "game/services/ApplicationManager.h"
#include "game/core/AudioEnums.h"
#include "game/core/SoundManagerExtension.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/ItemDiamondPrices.h"
#include "game/core/ItemNodeGroupData.h"
#include "game/board/ItemNodeImage.h"
#include "game/core/ItemShopDetail.h"
#include "game/core/PlayerData.h"
#include "game/features/shop/ShopManager.h"
#include "game/features/shop/UIItemView.h"
#include "game/features/shop/UIOtherView.h"
#include "game/core/EquipmentData.h"
#include "game/core/EquipmentManagerExtension.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

// A text of the language table with its "{0}" replaced by value.
void FormatFirst(std::string& out, std::string_view pattern, std::string_view value) {
    // Neither view may point into out, which is emptied before they are read. Only the first "{0}"
    // is replaced: "+{0}/s" with "12K" gives "+12K/s". A pattern without the mark is copied whole
    // and the value is dropped.
    out.clear();
    const std::size_t at = pattern.find("{0}");
    if (at == std::string_view::npos) {
        out.append(pattern);
        return;
    }
    out.append(pattern.substr(0, at));
    out.append(value);
    // Adding 3 skips the characters of "{0}". When the mark ends the pattern, at + 3 equals its
    // length and substr gives an empty view instead of throwing.
    out.append(pattern.substr(at + 3));
}

using ActionID = ActionEnums::ActionID;

} // namespace

// The row vectors, scroll lists, thresholds, ready flag and current tab keep their defaults, so a
// copy makes its own rows in Init instead of sharing those of its source. The widget pointers
// still lead to the source's objects until OnCloned maps them. A new scene field has to be added
// here, and in OnCloned too if it points into the cloned hierarchy.
UIShopManager::UIShopManager(const UIShopManager& other)
    : Engine::Component(other), _ItemNodeImage(other._ItemNodeImage), _ItemShopDetail(other._ItemShopDetail),
      _ItemNodeGroupData(other._ItemNodeGroupData), _ItemDiamondPrices(other._ItemDiamondPrices),
      _CurrencyImage(other._CurrencyImage), _EquipmentGroupData(other._EquipmentGroupData),
      _EquipmentImage(other._EquipmentImage), _UiItemView(other._UiItemView),
      _UiOtherView(other._UiOtherView), _ScrollViewItem(other._ScrollViewItem),
      _ScrollViewOther(other._ScrollViewOther), _RectContentViewItem(other._RectContentViewItem),
      _RectContentViewOther(other._RectContentViewOther), _Height(other._Height), _Distance(other._Distance),
      _MaxItem(other._MaxItem), _Hud(other._Hud), _ButtonClose(other._ButtonClose),
      _ButtonTabItem(other._ButtonTabItem), _ButtonTabOther(other._ButtonTabOther), _TabItem(other._TabItem),
      _TabOther(other._TabOther), _TextTitle(other._TextTitle), _TextTabItem(other._TextTabItem),
      _TextTabOther(other._TextTabOther), _TextDiscount(other._TextDiscount),
      _SpriteTabSelected(other._SpriteTabSelected), _SpriteTabNormal(other._SpriteTabNormal) {}

// Turns the pointers to widgets and row templates from the source's hierarchy to their
// counterparts in the clone. The tables and the two tab pictures are left out: they are data
// shared by all copies, not objects of the hierarchy.
void UIShopManager::OnCloned(const Engine::CloneMap& map) {
    _UiItemView = map.MapComponent(_UiItemView);
    _UiOtherView = map.MapComponent(_UiOtherView);
    _ScrollViewItem = map.MapComponent(_ScrollViewItem);
    _ScrollViewOther = map.MapComponent(_ScrollViewOther);
    _RectContentViewItem = map.MapComponent(_RectContentViewItem);
    _RectContentViewOther = map.MapComponent(_RectContentViewOther);
    _Hud = map.Map(_Hud);
    _ButtonClose = map.MapComponent(_ButtonClose);
    _ButtonTabItem = map.MapComponent(_ButtonTabItem);
    _ButtonTabOther = map.MapComponent(_ButtonTabOther);
    _TabItem = map.Map(_TabItem);
    _TabOther = map.Map(_TabOther);
    _TextTitle = map.MapComponent(_TextTitle);
    _TextTabItem = map.MapComponent(_TextTabItem);
    _TextTabOther = map.MapComponent(_TextTabOther);
    _TextDiscount = map.MapComponent(_TextDiscount);
}

// --- Creation ------------------------------------------------------------------------------------

void UIShopManager::Awake() {
    // FillItemRow rewrites this string for each row it fills, so reserving once spares allocations
    // while the list scrolls, as long as the text fits in 32 characters.
    m_ProfitText.reserve(32);
    // The rows are made before the handlers are registered, so no event can meet a half-built
    // list.
    Init();
    ActionManagerExtension::RegisterActionEvent<ActionID::RefreshUICoins>(this,
                                                                          &UIShopManager::OnBalanceChanged);
    ActionManagerExtension::RegisterActionEvent<ActionID::RefreshUICoca>(this,
                                                                         &UIShopManager::OnBalanceChanged);
    ActionManagerExtension::RegisterActionEvent<ActionID::RefreshUIDiamonds>(
        this, &UIShopManager::OnBalanceChanged);
    ActionManagerExtension::RegisterActionEvent<ActionID::UpdateDiscountBuy>(
        this, &UIShopManager::OnUpdateDiscountBuy);
    ActionManagerExtension::RegisterActionEvent<ActionID::RefreshLanguage>(this,
                                                                           &UIShopManager::OnRefreshLanguage);
}

// Each removal repeats the event, object and method of a registration in Awake. A handler left
// behind would be called on a destroyed object, so an event added there needs its removal here.
void UIShopManager::OnDestroy() {
    ActionManagerExtension::RemoveActionEvent<ActionID::RefreshUICoins>(this,
                                                                        &UIShopManager::OnBalanceChanged);
    ActionManagerExtension::RemoveActionEvent<ActionID::RefreshUICoca>(this,
                                                                       &UIShopManager::OnBalanceChanged);
    ActionManagerExtension::RemoveActionEvent<ActionID::RefreshUIDiamonds>(this,
                                                                           &UIShopManager::OnBalanceChanged);
    ActionManagerExtension::RemoveActionEvent<ActionID::UpdateDiscountBuy>(
        this, &UIShopManager::OnUpdateDiscountBuy);
    ActionManagerExtension::RemoveActionEvent<ActionID::RefreshLanguage>(this,
                                                                         &UIShopManager::OnRefreshLanguage);
}

void UIShopManager::Init() {
    // Read before the rows are made, so that any fill during their creation already uses the
    // current discount.
    _DiscountPercent = EquipmentManagerExtension::GetPercents(EquipmentEnums::AbilityId::DiscountBuy);
    InitItemViews();
    InitOtherViews();
    if (_ButtonClose != nullptr)
        _ButtonClose->onClick += Engine::Delegate<void()>(this, &UIShopManager::Close);
    if (_ButtonTabItem != nullptr)
        _ButtonTabItem->onClick += Engine::Delegate<void()>(this, &UIShopManager::EnableTabItem);
    if (_ButtonTabOther != nullptr)
        _ButtonTabOther->onClick += Engine::Delegate<void()>(this, &UIShopManager::EnableTabOther);
    // Brings the pages and tab pictures in step with the starting tab; until this call neither
    // page has been hidden.
    ShowTab(Tab::Item);
}

void UIShopManager::InitItemViews() {
    // Without a template or a content no rows are made, and ItemView answers nullptr for every
    // row.
    if (_UiItemView == nullptr || _RectContentViewItem == nullptr)
        return;
    Engine::GameObject& templateObject = *_UiItemView->gameObject();
    // Hidden first, so the template never appears as a row of its own. Each copy is named and then
    // switched on in the loop.
    templateObject.SetActive(false);
    std::vector<Engine::RectTransform*> rows;
    for (int i = 0; i < _MaxItem; ++i) {
        Engine::GameObject* copy =
            Engine::Object::Instantiate(templateObject, _RectContentViewItem->transform());
        copy->SetName("shop.item." + std::to_string(i));
        copy->SetActive(true);
        // Both vectors grow in the same pass, so m_ItemViews[i] is the view on the list's row i.
        // FillItemRow relies on that.
        m_ItemViews.push_back(copy->GetComponent<UIItemView>());
        rows.push_back(copy->GetComponent<Engine::RectTransform>());
    }
    m_ItemList.Init(_ScrollViewItem, _RectContentViewItem, rows, _Height, _Distance,
                    ShopScrollList::Fill(this, &UIShopManager::FillItemRow));
    if (_ScrollViewItem != nullptr)
        _ScrollViewItem->onValueChanged +=
            Engine::Delegate<void(Engine::Vector2)>(this, &UIShopManager::OnItemListMoved);
    // Comes before SetCount so that rows are judged by the player's real thresholds. With the
    // initial zeros the test level < _MinLevelSeeDetails would fail for every level from 0 up and
    // nothing would be for sale.
    RefreshConfig();
    m_ItemList.SetCount(_ItemNodeGroupData != nullptr ? static_cast<int>(_ItemNodeGroupData->GetSize()) : 0);
}

// Unlike the item list, this one is initialised even when no row could be made. Its count is then
// 0, as it is without an equipment table.
void UIShopManager::InitOtherViews() {
    std::vector<Engine::RectTransform*> rows;
    if (_UiOtherView != nullptr && _RectContentViewOther != nullptr) {
        Engine::GameObject& templateObject = *_UiOtherView->gameObject();
        templateObject.SetActive(false);
        for (int i = 0; i < _MaxItem; ++i) {
            Engine::GameObject* copy =
                Engine::Object::Instantiate(templateObject, _RectContentViewOther->transform());
            copy->SetName("shop.other." + std::to_string(i));
            copy->SetActive(true);
            m_OtherViews.push_back(copy->GetComponent<UIOtherView>());
            rows.push_back(copy->GetComponent<Engine::RectTransform>());
        }
    }
    m_OtherList.Init(_ScrollViewOther, _RectContentViewOther, rows, _Height, _Distance,
                     ShopScrollList::Fill(this, &UIShopManager::FillOtherRow));
    if (_ScrollViewOther != nullptr)
        _ScrollViewOther->onValueChanged +=
            Engine::Delegate<void(Engine::Vector2)>(this, &UIShopManager::OnOtherListMoved);
    m_OtherList.SetCount(rows.empty() || _EquipmentGroupData == nullptr
                             ? 0
                             : static_cast<int>(_EquipmentGroupData->GetSize()));
}

// The row picks one of the recycled objects and the index picks the record it has to show, so one
// row gets different indices as the list scrolls. If the index has no record, the row keeps what
// it showed before.
void UIShopManager::FillOtherRow(int row, int index) {
    if (_EquipmentGroupData == nullptr || row < 0 || row >= OtherViewCount())
        return;
    const EquipmentData* record = _EquipmentGroupData->GetDataWithIndex(static_cast<std::size_t>(index));
    if (record == nullptr)
        return;
    const std::string* picture = _EquipmentImage != nullptr
                                     ? _EquipmentImage->GetSpriteWithAbility(record->AbilityId, record->Level)
                                     : nullptr;
    // White is the neutral tint, so without an image table the frame keeps its own colours.
    const Engine::Color color = _EquipmentImage != nullptr
                                    ? _EquipmentImage->GetColor(record->AbilityId, record->Level)
                                    : Engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    UIOtherView& view = *m_OtherViews[static_cast<std::size_t>(row)];
    view.SetData(*record, picture != nullptr ? Engine::Sprites::Get(*picture) : nullptr, color);
    // Must follow SetData, because the state is worked out from the ability and level of the new
    // record.
    view.UpdateView();
}

// --- Opening and closing -------------------------------------------------------------------------

void UIShopManager::EnableHud() {
    if (_Hud != nullptr)
        _Hud->SetActive(true);
    // From here on balance and language events reach the rows. They were dropped while the shop
    // was closed, so the calls below catch up on everything at once.
    _IsReady = true;
    RefreshItemView();
    RefreshOtherView();
    RefreshTexts();
}

void UIShopManager::EnableTabItem() {
    // Only a real change of tab makes a sound. The test has to come before ShowTab, which
    // overwrites m_Tab.
    if (m_Tab != Tab::Item)
        SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
    ShowTab(Tab::Item);
}

void UIShopManager::EnableTabOther() {
    if (m_Tab != Tab::Other)
        SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
    ShowTab(Tab::Other);
}

void UIShopManager::ShowTab(Tab tab) {
    m_Tab = tab;
    if (_TabItem != nullptr)
        _TabItem->SetActive(tab == Tab::Item);
    if (_TabOther != nullptr)
        _TabOther->SetActive(tab == Tab::Other);
    auto look = [this](Engine::Button* button, bool selected) {
        if (button == nullptr)
            return;
        if (auto* image = button->GetComponent<Engine::UIImage>())
            image->SetSprite(selected ? _SpriteTabSelected : _SpriteTabNormal);
    };
    look(_ButtonTabItem, tab == Tab::Item);
    look(_ButtonTabOther, tab == Tab::Other);
}

void UIShopManager::Close() {
    SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
    // The controller is asked to close the shop when there is one; without it the screen hides
    // itself.
    if (ShopManager* shop = ShopManager::InstanceLookup())
        shop->DisableShop();
    else
        DisableShop();
}

void UIShopManager::DisableShop() {
    // Makes OnBalanceChanged and OnRefreshLanguage return early while the panel is hidden. A
    // change of discount still refills the rows, and only the texts wait for the next opening.
    _IsReady = false;
    if (_Hud != nullptr)
        _Hud->SetActive(false);
}

// --- Filling -------------------------------------------------------------------------------------

void UIShopManager::RefreshConfig() {
    if (_ItemNodeGroupData == nullptr)
        return;
    // The lookup falls back to the first definition; only an empty table has none.
    if (const ItemNodeData* unlocked =
            _ItemNodeGroupData->GetDataItemWithLevel(PlayerData::LastLevelUnlocked)) {
        // A BuyFromLevel of 4 gives 5 and 7, so exactly two levels, 5 and 6, fall between the
        // thresholds. When no definition is found, the previous thresholds stay in force.
        _MinLevelDiamonds = unlocked->BuyFromLevel + 1;
        _MinLevelSeeDetails = unlocked->BuyFromLevel + 3;
    }
}

void UIShopManager::RefreshItemView() {
    // The highest unlocked level may have risen since the last fill, and the refill compares every
    // level with these thresholds.
    RefreshConfig();
    m_ItemList.Refill();
}

void UIShopManager::RefreshOtherView() {
    m_OtherList.Refill();
}

void UIShopManager::RefreshInteractItemView() {
    // Re-checks the buy buttons without reading the tables again, which is enough when only a
    // balance has changed. An index below 0 marks a row that shows no item.
    for (int row = 0; row < m_ItemList.RowCount(); ++row)
        if (m_ItemList.IndexOfRow(row) >= 0)
            m_ItemViews[static_cast<std::size_t>(row)]->RefreshInteract();
}

// Fills a row in a fixed order: picture and texts, then price and currency, and last UpdateUI,
// which gets the lock and sale flags once the new price is in place.
void UIShopManager::FillItemRow(int row, int index) {
    if (_ItemNodeGroupData == nullptr || row < 0 || row >= ItemViewCount())
        return;
    const ItemNodeData* item = _ItemNodeGroupData->GetDataWithIndex(static_cast<std::size_t>(index));
    if (item == nullptr)
        return;
    UIItemView& view = *m_ItemViews[static_cast<std::size_t>(row)];
    const std::int32_t level = item->Level;

    const std::string* picture =
        _ItemNodeImage != nullptr ? _ItemNodeImage->GetSpriteWithLevel(level) : nullptr;
    const Engine::Sprite* icon = picture != nullptr ? Engine::Sprites::Get(*picture) : nullptr;
    std::string_view name = "????";
    float earning = 0.0f;
    float timing = 0.0f;
    if (_ItemShopDetail != nullptr) {
        name = _ItemShopDetail->GetName(level);
        earning = _ItemShopDetail->GetEarning(level);
        timing = _ItemShopDetail->GetSpeed(level);
    }
    // Stays empty without an ApplicationManager; the profit text then has nothing in the place of
    // its "{0}".
    std::string rate;
    if (ApplicationManager* application = ApplicationManager::InstanceLookup())
        rate = application->AppendFromUnit(item->ProfitPerSec, item->ProfitPerSecUnit);
    FormatFirst(m_ProfitText, ApplicationLanguage::Text_description_earning_each_sec, rate);
    view.SetItem(level, icon, name, earning, timing, m_ProfitText);

    // With thresholds 5 and 7, level 4 is for sale at its own price and level 6 for diamonds.
    // Level 7 is not for sale, but still takes the else branch and so carries its own price and
    // currency.
    bool isCanBuy = level < _MinLevelSeeDetails;
    if (_MinLevelDiamonds <= level && level < _MinLevelSeeDetails) {
        // A missing table gives -1 and is treated like a level without a price: the row gets a
        // price of 0 and cannot be bought.
        const std::int32_t price = _ItemDiamondPrices != nullptr ? _ItemDiamondPrices->GetPrice(level) : -1;
        // A level the diamond table does not price cannot be sold (a negative price would pay).
        if (price < 0)
            isCanBuy = false;
        // The last argument is the discount. It is 0 here because the equipment discount lowers
        // only prices in an item's own currency.
        view.SetPrices(static_cast<double>(std::max(price, 0)), 0, 0.0f, 0.0f);
        view.SetCurrency(CurrencyEnums::CurrencyId::Diamonds);
    } else {
        view.SetPrices(item->Prices, item->PricesUnit, item->PricesCoefficient, _DiscountPercent);
        view.SetCurrency(item->CurrencyId);
    }
    // Two flags, since an unlocked level need not be for sale. If the player has reached level 9
    // and the thresholds are 5 and 7, level 8 is passed as unlocked but not buyable.
    view.UpdateUI(level <= PlayerData::LastLevelUnlocked, isCanBuy);
}

void UIShopManager::RefreshTexts() {
    if (_TextTitle != nullptr)
        _TextTitle->SetText(ApplicationLanguage::Text_label_shop);
    if (_TextTabItem != nullptr)
        _TextTabItem->SetText(ApplicationLanguage::Text_label_item);
    if (_TextTabOther != nullptr)
        _TextTabOther->SetText(ApplicationLanguage::Text_label_other);
    if (_TextDiscount != nullptr) {
        const bool discounted = _DiscountPercent > 0.0f;
        _TextDiscount->gameObject()->SetActive(discounted);
        if (discounted) {
            std::string text;
            // The discount is a fraction, so 0.2 becomes 20. Rounding matters because the float
            // product may land just below the whole number, where cutting off the decimals would
            // show 19.
            FormatFirst(text, ApplicationLanguage::Text_description_discount_shop,
                        std::to_string(std::lround(_DiscountPercent * 100.0f)));
            _TextDiscount->SetText(std::move(text));
        }
    }
    // The equipment rows have no such call; they get their texts when RefreshOtherView refills
    // them.
    for (UIItemView* view : m_ItemViews)
        view->RefreshTexts();
}

void UIShopManager::OnUpdateDiscountBuy() {
    // Stored before the refill, because FillItemRow hands this value to each row.
    _DiscountPercent = EquipmentManagerExtension::GetPercents(EquipmentEnums::AbilityId::DiscountBuy);
    RefreshItemView();
    RefreshOtherView();
    if (_IsReady)
        RefreshTexts();
}

void UIShopManager::OnBalanceChanged() {
    if (!_IsReady)
        return;
    RefreshInteractItemView();
    // Fuel-priced equipment turns on and off with the fuel.
    for (int row = 0; row < m_OtherList.RowCount(); ++row)
        if (m_OtherList.IndexOfRow(row) >= 0)
            m_OtherViews[static_cast<std::size_t>(row)]->UpdateView();
}

void UIShopManager::OnRefreshLanguage() {
    if (!_IsReady)
        return;
    // The fixed labels alone are not enough: the profit text is put together in FillItemRow, so
    // the lists have to be refilled as well.
    RefreshTexts();
    RefreshItemView();
    RefreshOtherView();
}

void UIShopManager::OnItemListMoved(Engine::Vector2 position) {
    (void)position;
    // The position sent with the event is not needed, as the list was given its scroll view and
    // content in Init.
    m_ItemList.OnContentMoved();
}

void UIShopManager::OnOtherListMoved(Engine::Vector2 position) {
    (void)position;
    m_OtherList.OnContentMoved();
}

// --- State ---------------------------------------------------------------------------------------

UIItemView* UIShopManager::ItemView(int row) const {
    // Gives the row object even if it shows no item at the moment, unlike ItemViewOfLevel.
    return row >= 0 && row < ItemViewCount() ? m_ItemViews[static_cast<std::size_t>(row)] : nullptr;
}

UIItemView* UIShopManager::ItemViewOfLevel(std::int32_t level) const {
    // The index test comes first because an unused row still carries the level it was last given,
    // which could match by accident.
    for (int row = 0; row < ItemViewCount(); ++row)
        if (m_ItemList.IndexOfRow(row) >= 0 && m_ItemViews[static_cast<std::size_t>(row)]->Level() == level)
            return m_ItemViews[static_cast<std::size_t>(row)];
    return nullptr;
}

UIOtherView* UIShopManager::OtherView(int row) const {
    return row >= 0 && row < OtherViewCount() ? m_OtherViews[static_cast<std::size_t>(row)] : nullptr;
}

UIOtherView* UIShopManager::OtherViewOfRecord(std::int32_t id) const {
    // Unused rows are passed over here too: a row that was never filled has record id 0 and would
    // answer a search for 0.
    for (int row = 0; row < OtherViewCount(); ++row)
        if (m_OtherList.IndexOfRow(row) >= 0 && m_OtherViews[static_cast<std::size_t>(row)]->RecordId() == id)
            return m_OtherViews[static_cast<std::size_t>(row)];
    return nullptr;
}
