#pragma once
// The definition of one item level (one racer): what it is called, what it earns on the race
// line, what merging into it is worth and what the shop asks for it. Money amounts are big
// numbers (value x 1000^unit, see Helper); the shipped table keeps them normalised.
#include "game/core/BigNumber.h"
#include "game/core/CurrencyEnums.h"

#include <cstdint>
#include <string>

struct ItemNodeData {
    std::string Name;                                                       // item name
    CurrencyEnums::CurrencyId CurrencyId = CurrencyEnums::CurrencyId::Cash; // currency of the shop
    std::int32_t Level = 0;                                                 // item level (the key)
    float PerCircleTime = 0.0f;        // seconds for one lap of the race line at normal speed
    float ProfitPerSec = 0.0f;         // coins per second while racing...
    std::int32_t ProfitPerSecUnit = 0; // ...and its unit
    std::int32_t Exp = 0;              // experience for making one by merging
    float Prices = 0.0f;               // base shop price...
    std::int32_t PricesUnit = 0;       // ...and its unit
    float PricesCoefficient = 1.0f;    // price factor per earlier purchase of this level
    // When this item is the highest level unlocked, the shop sells levels up to BuyFromLevel in
    // their own currency and the next two for diamonds.
    std::int32_t BuyFromLevel = 1;

    BigNumber Profit() const { return {ProfitPerSec, ProfitPerSecUnit}; }
    BigNumber Price() const { return {Prices, PricesUnit}; }
};
