#pragma once
// The fuel exchange: the player turns coins into fuel ("coca") at a fixed rate, 10 000 coins a
// fuel (_CoinExchange). One per scene (Singleton) and a dialog: opening it registers it with
// the application manager, which closes any other open dialog first; while it is open the board
// ignores touches and the HUD shows the coins counter. The HUD's fuel balance opens it.
//
// The amount to buy (_ExchangeValue, _ExchangeUnit, a big number) starts at 1 when the coins
// cover one fuel and at 0 otherwise; Minus and Plus change it by 1 (never below 0), Max makes
// it all the coins can buy, fractions included (coins / 10 000). After every change the price
// (_Coin, _CoinUnit = amount x 10 000) is recomputed and the amount shown, blue when the coins
// cover the price and red when not.
//
// Exchanging (ExchangeValue): when the coins cover the price and the amount is above 0, the
// price is taken and the fuel added through the Wallet (saved and announced once each), and
// the amount starts again from Min. Otherwise nothing happens.
#include "engine/render/Color.h"
#include "engine/scene/Singleton.h"
#include "game/core/BigNumber.h"
#include "game/core/IDialog.h"

#include <cstdint>

class UICocaManager;

class CocaManager : public Singleton<CocaManager>, public IDialog {
public:
    static constexpr double CoinExchange = 10000.0;
    static constexpr Engine::Color Affordable = Engine::Color::Hex(0x1E88E5);
    static constexpr Engine::Color TooDear = Engine::Color::Hex(0xE53935);

    CocaManager() = default;
    CocaManager(const CocaManager& other); // the scene data only

    // ---- Scene data ----------------------------------------------------------------------------
    UICocaManager* _UiCocaManager = nullptr;

    // ---- The amount and its price --------------------------------------------------------------
    double _ExchangeValue = 0.0;
    std::int32_t _ExchangeUnit = 0;
    double _Coin = 0.0;
    std::int32_t _CoinUnit = 0;
    double _CoinExchange = CoinExchange;

    void MinValue();
    void MinusValue();
    void PlusValue();
    void MaxValue();
    void ExchangeValue();

    BigNumber Amount() const { return {_ExchangeValue, _ExchangeUnit}; }
    BigNumber Price() const { return {_Coin, _CoinUnit}; }
    bool IsAffordable() const;

    // ---- Opening and closing -------------------------------------------------------------------
    void EnableHud() override;
    void DisableHud() override;
    bool IsEnable() const { return m_IsEnable; }

    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void RefreshPrice();

    bool m_IsEnable = false;
};
