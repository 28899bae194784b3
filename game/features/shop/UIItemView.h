#pragma once
// One row of the shop's item tab: an item level's picture, name, earning per second, speed and
// earning bars, and its price on the buy button. The shop's five row objects are recycled while
// the list scrolls, so a row is refilled for another level whenever it comes into view; its buy
// button is renamed "shop.buy.<level>" for the level it shows (scripted input finds it so).
//
// A row is in one of three states (UpdateUI):
//   locked        the level was never reached: dark picture, "????" for name and price, the
//                 lock icon, empty bars, button off;
//   not for sale  reached, but above what the shop sells now: name and bars, "????" price, the
//                 lock icon, button off;
//   for sale      name, bars, price and its currency's icon, the discount banner when there is
//                 a discount, and the button on exactly when the balance covers the price.
//
// Price (SetPrices): the base price less the discount, times the level's coefficient once per
// earlier purchase; a purchase in coins or fuel raises it by one more coefficient and saves the
// new count. Diamond rows have no coefficient: their price is the table's, whatever was bought.
//
// Buying (TouchDown, the buy button, also when it is off): only a row for sale. With the board
// full, or a balance short of the price, the player is told so and nothing is spent.
#include "engine/scene/Component.h"
#include "game/core/BigNumber.h"
#include "game/core/CurrencyEnums.h"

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

class UIItemView : public Engine::Component {
public:
    // Name prefix of the buy buttons ("shop.buy.7").
    static constexpr std::string_view BuyButtonPrefix = "shop.buy.";
    // Opacity of the dark picture of a locked level.
    static constexpr float LockedIconAlpha = 0.3f;

    UIItemView() = default;
    UIItemView(const UIItemView& other); // the widgets only

    // ---- Widgets (set on the row template) -----------------------------------------------------
    Engine::UIImage* _IconItem = nullptr;
    Engine::Text* _TextLevel = nullptr;  // the level number in the picture's badge
    Engine::UIImage* _IconBuy = nullptr; // currency icon on the buy button
    Engine::UIImage* _ImageProcessEarning = nullptr;
    Engine::UIImage* _ImageProcessTime = nullptr; // the speed bar
    Engine::Text* _TextName = nullptr;
    Engine::Text* _TextPrices = nullptr;
    Engine::Button* _BuyButton = nullptr;
    Engine::GameObject* _TransformBanner = nullptr; // discount banner
    Engine::Text* _TextDiscount = nullptr;
    Engine::Text* _LabelSpeed = nullptr;
    Engine::Text* _LabelEarning = nullptr;
    Engine::Text* _TextProfit = nullptr;            // earning per second of the level
    Engine::GameObject* _TransformProfit = nullptr; // its line (hidden while locked)
    const CurrencyImage* _CurrencyImage = nullptr;

    // ---- Filling -------------------------------------------------------------------------------
    // What the row shows of a level besides its price; renames the buy button.
    void SetItem(std::int32_t level, const Engine::Sprite* icon, std::string_view name, float earning,
                 float timing, std::string profitPerSec);
    // Price of the row's level: prices x (1 - discount) x coefficient^(purchases so far), in
    // chunks of five factors normalised in between; a coefficient of 0 or less means no rise.
    void SetPrices(double prices, std::int32_t unit, float coefficient, float discount);
    void SetCurrency(CurrencyEnums::CurrencyId id) { _CurrencyId = id; }
    void UpdateUI(bool isUnlock, bool isCanBuy);
    // Buy button on exactly when the balance covers the price (for-sale rows only).
    void RefreshInteract();
    // The labels of the bars in the current language.
    void RefreshTexts();

    // ---- Buying --------------------------------------------------------------------------------
    void TouchDown();
    void OnBuyCompleted();          // the shop box lands; every row's button is re-checked
    void OnIncreaseNumberTimeBuy(); // price up by one coefficient, count saved

    // ---- State ---------------------------------------------------------------------------------
    std::int32_t Level() const { return _Level; }
    double Prices() const { return _Prices; }
    std::int32_t PriceUnit() const { return _PriceUnit; }
    BigNumber Price() const { return {_Prices, _PriceUnit}; }
    float PriceCoefficient() const { return _PriceCoefficient; }
    float DiscountPrice() const { return _DiscountPrice; }
    bool IsUnlock() const { return _IsUnlock; }
    bool IsCanBuy() const { return _IsCanBuy; }
    bool IsForSale() const { return _IsUnlock && _IsCanBuy; }
    std::int32_t NumberTimeBuy() const { return _NumberTimeBuy; }
    CurrencyEnums::CurrencyId CurrencyId() const { return _CurrencyId; }
    const std::string& Name() const { return _Name; }
    float Earning() const { return _Earning; }
    float Timing() const { return _Timing; }

    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void ShowPriceText();
    void SetPrice(BigNumber price);
    void SetCurrencyIcon(CurrencyEnums::CurrencyId id);
    void SetBars(bool filled);

    std::int32_t _Level = 0;
    double _Prices = 0.0;
    std::int32_t _PriceUnit = 0;
    float _Earning = 0.0f;
    float _Timing = 0.0f;
    std::string _Name;
    float _PriceCoefficient = 0.0f;
    float _DiscountPrice = 0.0f;
    bool _IsUnlock = false;
    bool _IsCanBuy = false;
    std::int32_t _NumberTimeBuy = 0;
    CurrencyEnums::CurrencyId _CurrencyId = CurrencyEnums::CurrencyId::Cash;
};
