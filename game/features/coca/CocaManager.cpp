/*
 * Keeps the amount of fuel to buy and its price in coins, each as a value with a unit, and has the
 * dialog redraw both after a change. The amount methods end in RefreshPrice, so ExchangeValue can
 * take the stored price without working it out again. EnableHud and DisableHud switch the dialog,
 * the board's touches and the HUD counter together.
 */
#include "game/features/coca/CocaManager.h"

#include "game/board/GameManager.h"
#include "game/core/HudLinks.h"
#include "game/core/Helper.h"
#include "game/core/PlayerData.h"
#include "game/core/UIGameManagerExtension.h"
#include "game/core/Wallet.h"
#include "game/features/coca/UICocaManager.h"
#include "game/services/ApplicationManager.h"

// The amount, the price and m_IsEnable return to their defaults, so a copy of an open exchange
// starts closed.
CocaManager::CocaManager(const CocaManager& other)
    : Singleton<CocaManager>(other), IDialog(other), _UiCocaManager(other._UiCocaManager) {}

void CocaManager::OnCloned(const Engine::CloneMap& map) {
    _UiCocaManager = map.MapComponent(_UiCocaManager);
}

void CocaManager::Awake() {
    // Overwrites a rate set on the field before Awake; the constant decides.
    _CoinExchange = CoinExchange;
    HudLinks::InstallScreen(HudLinks::Screen::TradeCoca, this, {this, &CocaManager::EnableHud});
}

void CocaManager::OnDestroy() {
    HudLinks::UninstallScreen(HudLinks::Screen::TradeCoca, this);
}

// --- The amount ----------------------------------------------------------------------------------

bool CocaManager::IsAffordable() const {
    return Helper::IsEqualOrSmaller(PlayerData::Coins, PlayerData::CoinUnit, _Coin, _CoinUnit);
}

void CocaManager::RefreshPrice() {
    // At 10 000 coins a fuel, an amount of 3 gives a price of 30 000. This runs before the dialog
    // check, so the price is right even without a dialog.
    Helper::GetRealExchangeCoins(_Coin, _CoinUnit, _ExchangeValue, _ExchangeUnit, _CoinExchange, 0);
    if (_UiCocaManager == nullptr)
        return;
    std::string amount;
    std::string price;
    if (ApplicationManager* application = ApplicationManager::InstanceLookup()) {
        amount = application->AppendFromUnit(_ExchangeValue, _ExchangeUnit);
        price = application->AppendFromUnit(_Coin, _CoinUnit);
    } else {
        // Without the application manager the bare numbers are written and their units are not
        // shown.
        Helper::AppendRoundedInteger(amount, _ExchangeValue);
        Helper::AppendRoundedInteger(price, _Coin);
    }
    _UiCocaManager->UpdateTextExchangeValue(amount, IsAffordable() ? Affordable : TooDear);
    _UiCocaManager->UpdateTextPrice(price);
}

void CocaManager::MinValue() {
    // 9 999 coins give an amount of 0, and 10 000 give 1.
    const bool one = !Helper::IsSmaller(PlayerData::Coins, PlayerData::CoinUnit, _CoinExchange, 0);
    _ExchangeValue = one ? 1.0 : 0.0;
    _ExchangeUnit = 0;
    RefreshPrice();
}

void CocaManager::MinusValue() {
    Helper::MinusValue(_ExchangeValue, _ExchangeUnit, 1.0, 0, _ExchangeValue, _ExchangeUnit);
    RefreshPrice();
}

void CocaManager::PlusValue() {
    Helper::AddValue(_ExchangeValue, _ExchangeUnit, 1.0, 0);
    RefreshPrice();
}

void CocaManager::MaxValue() {
    // 25 000 coins give 2.5 fuels, so the price comes to the whole balance.
    Helper::GetTimesValue(PlayerData::Coins, PlayerData::CoinUnit, _CoinExchange, 0, _ExchangeValue,
                          _ExchangeUnit);
    RefreshPrice();
}

void CocaManager::ExchangeValue() {
    if (_ExchangeValue <= 0.0 || !IsAffordable())
        return;
    // The fuel is added only after the coins were really taken; a failed payment leaves the amount
    // as it was.
    if (!Wallet::TrySpendCoins(Price()))
        return;
    Wallet::AddCoca(Amount());
    MinValue();
}

// --- Opening and closing -------------------------------------------------------------------------

void CocaManager::EnableHud() {
    // Registering comes first: it may close another dialog, and closing one like the diamond shop
    // turns touches on and brings the level counter back. The calls below then set both for this
    // dialog.
    if (ApplicationManager* application = ApplicationManager::InstanceLookup())
        application->SetDialog(this);
    m_IsEnable = true;
    if (_UiCocaManager != nullptr)
        _UiCocaManager->EnableHud();
    if (GameManager* board = GameManager::InstanceLookup())
        board->DisableTouch();
    UIGameManagerExtension::EnableHubCoins();
    MinValue();
}

void CocaManager::DisableHud() {
    // Without this check, closing an exchange that is not open would still play the button sound
    // and turn the board's touches on.
    if (!m_IsEnable)
        return;
    m_IsEnable = false;
    if (ApplicationManager* application = ApplicationManager::InstanceLookup())
        application->UnSetDialog(this);
    if (_UiCocaManager != nullptr)
        _UiCocaManager->Close();
    if (GameManager* board = GameManager::InstanceLookup())
        board->EnableTouch();
    UIGameManagerExtension::EnableHubLevel();
}
