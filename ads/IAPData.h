#pragma once
// One offer of the diamond shop.
#include "ads/IapEnums.h"

#include <string>

struct IAPData {
    IapEnums::IapId id = IapEnums::IapId::SmallDiamondsPack;
    IapEnums::TypeIap TypeIap = IapEnums::TypeIap::Consumable;
    std::string IapId;                  // the store's product identifier
    int Value = 0;                      // diamonds granted
    std::string DescriptionSalePercent; // sale badge text; empty: no badge
    std::string PriceOffline;           // the price text shown
};
