/*
 * Shows one equipment record in a shop row, works out whether it is owned, buyable or locked, and
 * sells it. SetData copies the record into the row, and UpdateView must follow, since it alone
 * derives the state from the equipment manager and draws the parts that depend on it. OnBuyOther
 * trusts that state, takes the payment and passes ability and level to OnBuyCompleted, either at
 * once or from the advertisement's callback. There the ability is set, the events are posted and
 * the shop refreshes its rows.
 */
#include "game/features/shop/UIOtherView.h"

#include "engine/graphics/Sprites.h"
#include "engine/render/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/AudioEnums.h"
#include "game/core/CurrencyImage.h"
#include "game/core/EquipmentData.h"
#include "game/core/EquipmentManagerExtension.h"
#include "game/core/Helper.h"
#include "game/core/SoundManagerExtension.h"
#include "game/core/StringExtensions.h"
#include "game/core/Wallet.h"
#include "game/features/shop/ShopManager.h"
#include "game/services/ApplicationLanguage.h"
#include "game/services/ApplicationManager.h"
#include "ads/AdManagerExtension.h"

#include <fmt/format.h>

#include <string>

using AbilityId = EquipmentEnums::AbilityId;

namespace {

const std::string kUnknown = "????";

// "{0}" of a language text replaced by value.
std::string FormatFirst(std::string_view pattern, std::string_view value) {
    std::string out(pattern);
    // Only the first placeholder is replaced, and a pattern without one comes back unchanged.
    const std::size_t at = out.find("{0}");
    if (at != std::string::npos)
        out.replace(at, 3, value);
    return out;
}

// A percentage as the description shows it: whole numbers without decimals ("35"), others with
// what they need ("12.5").
std::string PercentText(float fraction) {
    // Scaling by 1000 and dividing by 10 keeps one decimal: 0.125 gives 125 and then 12.5, while
    // 0.1234 gives 123.4, rounds to 123 and shows as 12.3.
    return fmt::format("{:g}", Helper::RoundHalfToEven(static_cast<double>(fraction) * 1000.0) / 10.0);
}

} // namespace

// Copies the widget pointers but not the record or its state, so a clone needs its own SetData and
// UpdateView.
UIOtherView::UIOtherView(const UIOtherView& other)
    : Engine::Component(other), _IconOther(other._IconOther), _ImageFrame(other._ImageFrame),
      _TextLevel(other._TextLevel), _TextName(other._TextName), _TextDescription(other._TextDescription),
      _TextPrices(other._TextPrices), _IconCurrency(other._IconCurrency), _BuyButton(other._BuyButton),
      _TransformBuy(other._TransformBuy), _TransformOwned(other._TransformOwned),
      _TextOwned(other._TextOwned), _CurrencyImage(other._CurrencyImage) {}

// Until this has run the copied pointers still lead to the source row's widgets, and drawing the
// clone would change the source. Each widget copied by the constructor needs its line here.
void UIOtherView::OnCloned(const Engine::CloneMap& map) {
    _IconOther = map.MapComponent(_IconOther);
    _ImageFrame = map.MapComponent(_ImageFrame);
    _TextLevel = map.MapComponent(_TextLevel);
    _TextName = map.MapComponent(_TextName);
    _TextDescription = map.MapComponent(_TextDescription);
    _TextPrices = map.MapComponent(_TextPrices);
    _IconCurrency = map.MapComponent(_IconCurrency);
    _BuyButton = map.MapComponent(_BuyButton);
    _TransformBuy = map.Map(_TransformBuy);
    _TransformOwned = map.Map(_TransformOwned);
    _TextOwned = map.MapComponent(_TextOwned);
}

void UIOtherView::Awake() {
    // Only accepted clicks are bound, so a tap on a button that UpdateView has turned off starts
    // no purchase.
    if (_BuyButton != nullptr)
        _BuyButton->onClick += Engine::Delegate<void()>(this, &UIOtherView::OnBuyOther);
}

// --- Filling -------------------------------------------------------------------------------------

void UIOtherView::SetData(const EquipmentData& data, const Engine::Sprite* picture,
                          const Engine::Color& color) {
    // The name is kept as a key and localised in UpdateView, so a language change needs only a
    // redraw. Until that call m_State still belongs to the previous record, and a tap would be
    // judged by it.
    _RecordId = data.Id;
    _AbilityId = data.AbilityId;
    _Level = data.Level;
    _PercentAbility = data.Value;
    _NameKey = data.Name;
    SetCurrency(data.CurrencyId);
    SetPrices(data.Price, data.PriceUnit);
    if (_IconOther != nullptr)
        _IconOther->SetSprite(picture);
    if (_ImageFrame != nullptr)
        _ImageFrame->SetColor(color);
    if (_TextLevel != nullptr)
        _TextLevel->SetText(fmt::format("Lv {}", data.Level));
    if (_BuyButton != nullptr)
        _BuyButton->gameObject()->SetName(fmt::format("{}{}", BuyButtonPrefix, data.Id));
}

void UIOtherView::SetPrices(double prices, std::int32_t unit) {
    BigNumber price{prices, unit};
    // Normalised before it is stored, so the price text, the balance check and the payment all
    // work from the same value and unit.
    price.NormaliseUp();
    _Prices = price.Value;
    _PriceUnit = price.Unit;
}

void UIOtherView::UpdateView() {
    if (_TextName != nullptr)
        _TextName->SetText(StringExtensions::Localize(_NameKey));
    ShowDescription();
    if (_TextOwned != nullptr)
        _TextOwned->SetText(ApplicationLanguage::Text_label_owned);
    // Ownership is tested before the unlock check, so an owned level shows as owned whatever the
    // unlock check would say. The early return leaves price, currency icon and button as they
    // were, since the buy part is hidden.
    if (EquipmentManagerExtension::IsBuyCompleted(_AbilityId, _Level)) {
        m_State = State::Owned;
        if (_TransformOwned != nullptr)
            _TransformOwned->SetActive(true);
        if (_TransformBuy != nullptr)
            _TransformBuy->SetActive(false);
        return;
    }
    // Both parts are switched back explicitly, because the row may have shown an owned record
    // before.
    if (_TransformOwned != nullptr)
        _TransformOwned->SetActive(false);
    if (_TransformBuy != nullptr)
        _TransformBuy->SetActive(true);
    if (EquipmentManagerExtension::IsUnlockedToBuy(_AbilityId, _Level)) {
        m_State = State::Buyable;
        SetCurrencyIcon(_CurrencyId);
        if (_TextPrices != nullptr) {
            if (_CurrencyId == CurrencyEnums::CurrencyId::Ads)
                _TextPrices->SetText(ApplicationLanguage::Text_label_free);
            else if (ApplicationManager* application = ApplicationManager::InstanceLookup())
                _TextPrices->SetText(application->AppendFromUnit(_Prices, _PriceUnit));
            else
                _TextPrices->SetText(fmt::format("{}", _Prices));
        }
        // Only a short Coca balance turns the button off. With the other currencies it stays on,
        // and OnBuyOther answers a short balance with an alert.
        if (_BuyButton != nullptr)
            _BuyButton->SetInteractable(_CurrencyId != CurrencyEnums::CurrencyId::Coca ||
                                        Wallet::Coca() >= Price());
        return;
    }
    // Reached when the level is neither owned nor open for purchase; the lock icon replaces the
    // record's own currency.
    m_State = State::Locked;
    SetCurrencyIcon(CurrencyEnums::CurrencyId::Lock);
    if (_TextPrices != nullptr)
        _TextPrices->SetText(kUnknown);
    if (_BuyButton != nullptr)
        _BuyButton->SetInteractable(false);
}

void UIOtherView::ShowDescription() {
    if (_TextDescription == nullptr)
        return;
    switch (_AbilityId) {
    case AbilityId::IncreaseEarnCoins:
        _TextDescription->SetText(
            FormatFirst(ApplicationLanguage::Text_description_earning_shop, PercentText(_PercentAbility)));
        break;
    case AbilityId::DiscountBuy:
        _TextDescription->SetText(
            FormatFirst(ApplicationLanguage::Text_description_discount_shop, PercentText(_PercentAbility)));
        break;
    // This figure is a multiplier, not a percentage: a stored value of 0.5 is shown as 2.5.
    case AbilityId::MultiRewardCoins:
        // What a lap pays while multiplied coins run: 1 + (1 + the percentage).
        _TextDescription->SetText(
            FormatFirst(StringExtensions::Localize("Text_description_multi_reward_shop"),
                        fmt::format("{:g}", 2.0 + static_cast<double>(_PercentAbility))));
        break;
    case AbilityId::None:
        // Cleared on purpose, or the text of the row's previous record would remain.
        _TextDescription->SetText(std::string());
        break;
    }
}

void UIOtherView::SetCurrencyIcon(CurrencyEnums::CurrencyId id) {
    if (_IconCurrency == nullptr)
        return;
    const std::string* icon = _CurrencyImage != nullptr ? _CurrencyImage->GetIconCurrency(id) : nullptr;
    // Without a matching icon the sprite is cleared, so no earlier currency or lock picture is
    // left behind.
    _IconCurrency->SetSprite(icon != nullptr ? Engine::Sprites::Get(*icon) : nullptr);
}

// --- Buying --------------------------------------------------------------------------------------

void UIOtherView::OnBuyOther() {
    // Relies on the state from the last UpdateView; owned and locked rows stop here before any
    // sound or payment.
    if (m_State != State::Buyable)
        return;
    SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
    ApplicationManager* application = ApplicationManager::InstanceLookup();
    if (application == nullptr)
        return;
    // The only step where the price enters the purchase, so a false result must end it before
    // anything is granted.
    if (!application->IsMinusCurrency(_Prices, _PriceUnit, _CurrencyId)) {
        application->AlertNotEnoughCurrency(_CurrencyId);
        return;
    }
    // Copied into locals so the callback carries its own values: if the row is given another
    // record while the advertisement plays, the level that was tapped is still the one granted.
    const AbilityId ability = _AbilityId;
    const std::int32_t level = _Level;
    switch (_CurrencyId) {
    case CurrencyEnums::CurrencyId::Diamonds:
    case CurrencyEnums::CurrencyId::Coca:
    case CurrencyEnums::CurrencyId::Cash:
        OnBuyCompleted(ability, level);
        break;
    case CurrencyEnums::CurrencyId::Ads:
        if (AdManagerExtension::IsRewardVideoAvailable(this))
            AdManagerExtension::ExecuteRewardAds(
                this, AdManagerExtension::Callback([ability, level] { OnBuyCompleted(ability, level); }));
        else
            application->AlertNoAdsAvailable();
        break;
    case CurrencyEnums::CurrencyId::Lock:
        break;
    }
}

void UIOtherView::OnBuyCompleted(AbilityId ability, std::int32_t level) {
    // Checked again because an advertisement can end long after the tap. If the level has become
    // owned in the meantime, nothing is set and no event goes out.
    if (EquipmentManagerExtension::IsBuyCompleted(ability, level) ||
        !EquipmentManagerExtension::IsUnlockedToBuy(ability, level))
        return;
    // Set before the events and the refresh, so whoever reads the equipment in response finds the
    // new level.
    EquipmentManagerExtension::SetAbility(ability, level);
    if (ability == AbilityId::DiscountBuy)
        ActionManagerExtension::PostActionEvent<ActionEnums::ActionID::UpdateDiscountBuy>(nullptr);
    // Every ability's badge on the HUD strip shows its new multiplier; for multiplied coins a
    // running period also pays the new one from now on.
    ActionManagerExtension::PostActionEvent<ActionEnums::ActionID::RefreshUIEquipments>(
        nullptr, std::string(EquipmentEnums::GetKey(ability)));
    // m_State changes only in UpdateView, so without a redraw the row just bought would still
    // count as buyable.
    if (ShopManager* shop = ShopManager::InstanceLookup())
        shop->RefreshOtherView();
}
