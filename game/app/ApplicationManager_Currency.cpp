/*
 * Passes spending and earning on to Wallet, joining each value and unit into one amount.
 */
#include "game/app/ApplicationManager.h"

#include "game/board/Wallet.h"

bool ApplicationManager::IsMinusCurrency(double value, std::int32_t unit, CurrencyEnums::CurrencyId id) {
    return Wallet::TrySpend(id, {value, unit});
}

void ApplicationManager::AddGold(double value, std::int32_t unit) {
    Wallet::AddCoins({value, unit});
}
