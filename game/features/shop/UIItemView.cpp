/*
 * Shows one item level in a shop row and sells it. A row is filled in steps that depend on each
 * other: SetItem stores the level, SetPrices looks up the purchase count by that level, and
 * UpdateUI then draws name, price, currency and bars from the stored fields. A tap runs through
 * TouchDown, which checks the row's state, the board and the wallet in that order before
 * CompleteBuy hands the level to the board and has the shop re-check its rows. Cash and Coca
 * purchases also raise the price and redraw the row.
 */
#include "game/features/shop/UIItemView.h"

#include "engine/graphics/Sprites.h"
#include "engine/render/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/services/ApplicationLanguage.h"
#include "game/services/ApplicationManager.h"
#include "game/core/AudioEnums.h"
#include "game/core/CurrencyImage.h"
#include "game/board/GameManager.h"
#include "game/core/Helper.h"
#include "game/core/PlayerData.h"
#include "game/features/shop/ShopManager.h"
#include "game/core/Wallet.h"
#include "game/core/SoundManagerExtension.h"
#include "game/core/ActionManagerExtension.h"
#include "ads/AdManagerExtension.h"

#include <fmt/format.h>

#include <cmath>

namespace {

const std::string kUnknown = "????";

// The shop box of a completed purchase, by level: an advertisement may pay after the row that
// asked for it has been recycled for another level.
void CompleteBuy(std::int32_t level) {
    // Both managers are looked up when the purchase completes, not when it was started, so either
    // may be missing by then and only its own step is left out.
    if (GameManager* board = GameManager::InstanceLookup())
        board->SetBoxReward(level);
    if (ShopManager* shop = ShopManager::InstanceLookup())
        shop->RefreshInteractItemView();
}

} // namespace

// Level, price and state keep their defaults in the copy, so it has to be filled before it shows
// anything useful. The copied pointers still name the source's widgets until OnCloned maps them.
UIItemView::UIItemView(const UIItemView& other)
    : Engine::Component(other), _IconItem(other._IconItem), _TextLevel(other._TextLevel),
      _IconBuy(other._IconBuy), _ImageProcessEarning(other._ImageProcessEarning),
      _ImageProcessTime(other._ImageProcessTime), _TextName(other._TextName), _TextPrices(other._TextPrices),
      _BuyButton(other._BuyButton), _TransformBanner(other._TransformBanner),
      _TextDiscount(other._TextDiscount), _LabelSpeed(other._LabelSpeed), _LabelEarning(other._LabelEarning),
      _TextProfit(other._TextProfit), _TransformProfit(other._TransformProfit),
      _CurrencyImage(other._CurrencyImage) {}

// Points the copied widgets at the clone's own children; a pointer left out would make the clone
// draw into the template. A new widget therefore needs a line here as well as in the copy
// constructor. _CurrencyImage is not mapped, so clones share the one object.
void UIItemView::OnCloned(const Engine::CloneMap& map) {
    _IconItem = map.MapComponent(_IconItem);
    _TextLevel = map.MapComponent(_TextLevel);
    _IconBuy = map.MapComponent(_IconBuy);
    _ImageProcessEarning = map.MapComponent(_ImageProcessEarning);
    _ImageProcessTime = map.MapComponent(_ImageProcessTime);
    _TextName = map.MapComponent(_TextName);
    _TextPrices = map.MapComponent(_TextPrices);
    _BuyButton = map.MapComponent(_BuyButton);
    _TransformBanner = map.Map(_TransformBanner);
    _TextDiscount = map.MapComponent(_TextDiscount);
    _LabelSpeed = map.MapComponent(_LabelSpeed);
    _LabelEarning = map.MapComponent(_LabelEarning);
    _TextProfit = map.MapComponent(_TextProfit);
    _TransformProfit = map.Map(_TransformProfit);
}

void UIItemView::Awake() {
    if (_BuyButton != nullptr) {
        _BuyButton->onClick += Engine::Delegate<void()>(this, &UIItemView::TouchDown);
        // A button off for a short balance still answers: the purchase is refused with its toast
        // (or the full board's), and nothing is spent.
        _BuyButton->onClickRefused += Engine::Delegate<void()>(this, &UIItemView::TouchDown);
    }
    RefreshTexts();
}

// --- Filling -------------------------------------------------------------------------------------

void UIItemView::SetItem(std::int32_t level, const Engine::Sprite* icon, std::string_view name, float earning,
                         float timing, std::string profitPerSec) {
    // Name, earning and timing are only stored here, since UpdateUI decides whether the row may
    // show them. Until it runs, a recycled row still displays the previous level's name and bars.
    _Level = level;
    _Name = name;
    _Earning = earning;
    _Timing = timing;
    if (_IconItem != nullptr)
        _IconItem->SetSprite(icon);
    if (_TextLevel != nullptr)
        _TextLevel->SetText(std::to_string(level));
    if (_TextProfit != nullptr)
        _TextProfit->SetText(std::move(profitPerSec));
    if (_BuyButton != nullptr)
        _BuyButton->gameObject()->SetName(fmt::format("{}{}", BuyButtonPrefix, level));
}

void UIItemView::SetPrices(double prices, std::int32_t unit, float coefficient, float discount) {
    // The count is read for _Level, so SetItem must already have set the level this price belongs
    // to.
    std::int32_t n = PlayerData::GetNumberBuyItemProfitCoefficient(_Level);
    _NumberTimeBuy = n;
    _PriceCoefficient = coefficient;
    _DiscountPrice = discount;
    // The discount comes off the base price before the rises: 200 with a discount of 0.25 starts
    // at 150.
    BigNumber price{prices - prices * static_cast<double>(discount), unit};
    // A diamond row (no coefficient) keeps its table price: 0^n would give it away.
    if (coefficient <= 0.0f)
        n = 0;
    const double c = coefficient;
    // The loop leaves between 1 and 5 factors for the last step. For n = 12 it multiplies by c^5
    // twice, going 12, 7, 2, and the line after it adds c^2. For n = 5 it does not run at all.
    while (n >= 6) {
        price *= std::pow(c, 5);
        n -= 5;
    }
    price *= std::pow(c, n);
    SetPrice(price);
}

void UIItemView::SetPrice(BigNumber price) {
    _Prices = price.Value;
    _PriceUnit = price.Unit;
}

void UIItemView::UpdateUI(bool isUnlock, bool isCanBuy) {
    _IsUnlock = isUnlock;
    _IsCanBuy = isCanBuy;
    if (_IconItem != nullptr)
        _IconItem->SetColor(isUnlock ? Engine::Color(1.0f, 1.0f, 1.0f, 1.0f)
                                     : Engine::Color(0.0f, 0.0f, 0.0f, LockedIconAlpha));
    if (_TransformProfit != nullptr)
        _TransformProfit->SetActive(isUnlock);
    // Locked and not-for-sale rows share this branch and differ only in name and bars. It resets
    // the banner, icon and price too, because a recycled row may still carry those of a level that
    // was for sale.
    if (!isUnlock || !isCanBuy) {
        if (_TextName != nullptr)
            _TextName->SetText(isUnlock ? _Name : kUnknown);
        if (_TextPrices != nullptr)
            _TextPrices->SetText(kUnknown);
        SetCurrencyIcon(CurrencyEnums::CurrencyId::Lock);
        SetBars(isUnlock);
        if (_TransformBanner != nullptr)
            _TransformBanner->SetActive(false);
        // Taps on the disabled button still reach TouchDown, where the IsForSale check drops them.
        if (_BuyButton != nullptr)
            _BuyButton->SetInteractable(false);
        return;
    }
    if (_TextName != nullptr)
        _TextName->SetText(_Name);
    ShowPriceText();
    SetCurrencyIcon(_CurrencyId);
    const bool discounted = _DiscountPrice > 0.0f;
    if (_TransformBanner != nullptr)
        _TransformBanner->SetActive(discounted);
    // Rounded to a whole percentage and padded to two digits, so 0.15 shows as 15% and 0.05 as
    // 05%.
    if (discounted && _TextDiscount != nullptr)
        _TextDiscount->SetText(fmt::format("{:02d}%", std::lround(_DiscountPrice * 100.0f)));
    SetBars(true);
    // Has to follow the two flags set at the top, because it reads them through IsForSale.
    RefreshInteract();
}

void UIItemView::RefreshInteract() {
    if (_BuyButton == nullptr)
        return;
    if (!IsForSale()) {
        _BuyButton->SetInteractable(false);
        return;
    }
    switch (_CurrencyId) {
    case CurrencyEnums::CurrencyId::Diamonds:
        // Only the whole part of a diamond price counts here: 12 less 10 percent is 10.8, and 10
        // diamonds are enough to switch the button on.
        _BuyButton->SetInteractable(Wallet::Diamonds() >= std::trunc(_Prices));
        break;
    case CurrencyEnums::CurrencyId::Coca:
        _BuyButton->SetInteractable(Wallet::Coca() >= Price());
        break;
    case CurrencyEnums::CurrencyId::Cash:
        _BuyButton->SetInteractable(Wallet::Coins() >= Price());
        break;
    case CurrencyEnums::CurrencyId::Ads:
        _BuyButton->SetInteractable(true);
        break;
    case CurrencyEnums::CurrencyId::Lock:
        _BuyButton->SetInteractable(false);
        break;
    }
}

void UIItemView::RefreshTexts() {
    if (_LabelSpeed != nullptr)
        _LabelSpeed->SetText(ApplicationLanguage::Text_label_speed);
    if (_LabelEarning != nullptr)
        _LabelEarning->SetText(ApplicationLanguage::Text_label_earning);
}

void UIItemView::ShowPriceText() {
    if (_TextPrices == nullptr)
        return;
    if (ApplicationManager* application = ApplicationManager::InstanceLookup()) {
        _TextPrices->SetText(application->AppendFromUnit(_Prices, _PriceUnit));
        return;
    }
    std::string text;
    Helper::AppendRoundedInteger(text, _Prices);
    _TextPrices->SetText(std::move(text));
}

void UIItemView::SetCurrencyIcon(CurrencyEnums::CurrencyId id) {
    if (_IconBuy == nullptr)
        return;
    const std::string* icon = _CurrencyImage != nullptr ? _CurrencyImage->GetIconCurrency(id) : nullptr;
    // A missing table or icon clears the sprite, so the currency of the row's previous level does
    // not stay on the button.
    _IconBuy->SetSprite(icon != nullptr ? Engine::Sprites::Get(*icon) : nullptr);
}

void UIItemView::SetBars(bool filled) {
    if (_ImageProcessEarning != nullptr)
        _ImageProcessEarning->SetFillAmount(filled ? _Earning : 0.0f);
    if (_ImageProcessTime != nullptr)
        _ImageProcessTime->SetFillAmount(filled ? _Timing : 0.0f);
}

// --- Buying --------------------------------------------------------------------------------------

void UIItemView::TouchDown() {
    if (!IsForSale())
        return;
    SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
    ApplicationManager* application = ApplicationManager::InstanceLookup();
    if (application == nullptr)
        return;
    const GameManager* board = GameManager::InstanceLookup();
    // Asked before any payment, because a bought box needs a free place. A missing board is
    // treated like a full one.
    if (board == nullptr || !board->IsFreeIndexGrid()) {
        application->AlertNoMorePark();
        return;
    }
    // The wallet announces the spent balance; the HUD and the rows redraw from that.
    if (!Wallet::TrySpend(_CurrencyId, Price())) {
        application->AlertNotEnoughCurrency(_CurrencyId);
        return;
    }
    switch (_CurrencyId) {
    case CurrencyEnums::CurrencyId::Diamonds:
        OnBuyCompleted();
        break;
    case CurrencyEnums::CurrencyId::Coca:
    case CurrencyEnums::CurrencyId::Cash:
        // Completion comes first and re-checks the rows at the old price; the price rise after it
        // redraws this row, so its button ends up matching the new price.
        OnBuyCompleted();
        OnIncreaseNumberTimeBuy();
        break;
    case CurrencyEnums::CurrencyId::Ads:
        if (AdManagerExtension::IsRewardVideoAvailable(this)) {
            const std::int32_t level = _Level;
            AdManagerExtension::ExecuteRewardAds(
                this, AdManagerExtension::Callback([level] { CompleteBuy(level); }));
        } else {
            application->AlertNoAdsAvailable();
        }
        break;
    case CurrencyEnums::CurrencyId::Lock:
        break;
    }
}

void UIItemView::OnBuyCompleted() {
    CompleteBuy(_Level);
}

void UIItemView::OnIncreaseNumberTimeBuy() {
    // Continues from the current price, which already holds the discount and earlier rises: 100
    // with a coefficient of 1.5 becomes 150, then 225.
    SetPrice(Price() * static_cast<double>(_PriceCoefficient));
    ++_NumberTimeBuy;
    // SetPrices reads this count back, so the next time the level is filled its price includes
    // this rise.
    PlayerData::SaveItemProfitCoefficient(_Level, _NumberTimeBuy);
    // TouchDown lets only a row for sale get this far, hence both flags are passed as true.
    UpdateUI(true, true);
}
