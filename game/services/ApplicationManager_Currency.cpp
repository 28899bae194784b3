/*
 * Passes a spend request to Wallet::TrySpend, with value and unit joined into one amount, and
 * returns the wallet's answer unchanged.
 */
#include "game/services/ApplicationManager.h"

#include "game/core/Wallet.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/Helper.h"
#include "game/core/PlayerData.h"

#include <cmath>
#include <stdexcept>
#include <string>

bool ApplicationManager::IsMinusCurrency(double value, std::int32_t unit, CurrencyEnums::CurrencyId id) {
    return Wallet::TrySpend(id, {value, unit});
}
