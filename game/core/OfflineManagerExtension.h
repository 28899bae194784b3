#pragma once
// The board's start-up call into the offline earnings (OfflineManager), a feature of its own:
// the earning rate of the racers just restored, as a big number (value, unit). The offline
// feature installs its IOfflineManager when it wakes and keeps the token for as long as it
// lives; without it nothing is paid for the time away.
#include "framework/interface/Front.h"

#include <cstdint>

class IOfflineManager {
public:
    virtual ~IOfflineManager() = default;
    // Computes the amount for the time away and opens the panel when there is something to pay.
    virtual void EnableOfflineProfit(double profitPerSec, std::int32_t profitUnit) = 0;
};
using OfflineFront = Kestrel::Framework::Interface::Front<IOfflineManager>;

class OfflineManagerExtension {
public:
    static void EnableOfflineProfit(double profitPerSec, std::int32_t profitUnit);
};
