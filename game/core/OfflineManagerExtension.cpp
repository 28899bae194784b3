/*
 * Passes the earning rate and its unit unchanged to the installed offline manager.
 */
#include "game/core/OfflineManagerExtension.h"

void OfflineManagerExtension::EnableOfflineProfit(double profitPerSec, std::int32_t profitUnit) {
    OfflineFront::Call(&IOfflineManager::EnableOfflineProfit, profitPerSec, profitUnit);
}
