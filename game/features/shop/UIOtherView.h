#pragma once
// One row of the shop's equipment tab: an equipment record's picture and level, its name and
// what it gives, and its price on the buy button, or the "owned" plate once it is bought. The
// tab's five row objects are recycled while the list scrolls; the buy button is renamed
// "shop.other.buy.<record id>" for the record it shows (scripted input finds it so).
//
// States (UpdateView), from the owned level of the row's ability (EquipmentManagerExtension):
//   owned     level <= owned: the owned plate, no buy button;
//   buyable   level = owned + 1: the price and its currency's icon (the advertisement icon for
//             an advertisement), the button on -- for a fuel price only while the fuel covers it;
//   locked    a lower level is not owned yet: the lock icon, "????", the button off.
//
// Buying (OnBuyOther, the buy button, only a buyable row): the price is charged through
// ApplicationManager::IsMinusCurrency (which announces the balance); a short balance shows the
// currency's not-enough message. An advertisement price shows a rewarded video first (the
// no-advertisement message when there is none) and completes only when the video pays. The
// completion records the level, tells the earning or the shop prices, and refreshes the HUD
// strip (RefreshUIEquipments with the ability's key) and the shop's rows.
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "game/core/BigNumber.h"
#include "game/core/CurrencyEnums.h"
#include "game/core/EquipmentEnums.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {
class Button;
class GameObject;
class Sprite;
class Text;
class UIImage;
} // namespace Engine

class CurrencyImage;
struct EquipmentData;

class UIOtherView : public Engine::Component {
public:
    static constexpr std::string_view BuyButtonPrefix = "shop.other.buy.";

    UIOtherView() = default;
    UIOtherView(const UIOtherView& other); // the widgets only

    // ---- Widgets (set on the row template) -----------------------------------------------------
    Engine::UIImage* _IconOther = nullptr;  // the record's picture
    Engine::UIImage* _ImageFrame = nullptr; // tinted with the level's colour
    Engine::Text* _TextLevel = nullptr;     // "Lv 2"
    Engine::Text* _TextName = nullptr;
    Engine::Text* _TextDescription = nullptr;
    Engine::Text* _TextPrices = nullptr;
    Engine::UIImage* _IconCurrency = nullptr;
    Engine::Button* _BuyButton = nullptr;
    Engine::GameObject* _TransformBuy = nullptr;   // the buy panel (the button)
    Engine::GameObject* _TransformOwned = nullptr; // the owned plate
    Engine::Text* _TextOwned = nullptr;
    const CurrencyImage* _CurrencyImage = nullptr;

    // ---- Filling -------------------------------------------------------------------------------
    // What the row shows of a record; renames the buy button.
    void SetData(const EquipmentData& data, const Engine::Sprite* picture, const Engine::Color& color);
    void SetCurrency(CurrencyEnums::CurrencyId id) { _CurrencyId = id; }
    void SetPrices(double prices, std::int32_t unit); // normalised
    void UpdateView();

    // ---- Buying --------------------------------------------------------------------------------
    void OnBuyOther();
    // Records a bought level (also an advertisement's reward, by ability and level: the row may
    // show another record by then). A level that is not the next one of its ability is ignored.
    static void OnBuyCompleted(EquipmentEnums::AbilityId ability, std::int32_t level);

    // ---- State ---------------------------------------------------------------------------------
    enum class State { Owned, Buyable, Locked };
    State GetState() const { return m_State; }
    std::int32_t RecordId() const { return _RecordId; }
    EquipmentEnums::AbilityId GetAbilityId() const { return _AbilityId; }
    std::int32_t Level() const { return _Level; }
    CurrencyEnums::CurrencyId GetCurrencyId() const { return _CurrencyId; }
    BigNumber Price() const { return {_Prices, _PriceUnit}; }
    float PercentAbility() const { return _PercentAbility; }

    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void SetCurrencyIcon(CurrencyEnums::CurrencyId id);
    void ShowDescription();

    std::int32_t _RecordId = 0;
    EquipmentEnums::AbilityId _AbilityId = EquipmentEnums::AbilityId::None;
    CurrencyEnums::CurrencyId _CurrencyId = CurrencyEnums::CurrencyId::Lock;
    std::int32_t _Level = 0;
    double _Prices = 0.0;
    std::int32_t _PriceUnit = 0;
    float _PercentAbility = 0.0f;
    std::string _NameKey;
    State m_State = State::Locked;
};
