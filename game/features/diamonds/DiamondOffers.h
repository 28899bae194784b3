#pragma once
// The diamond shop's offers (data/tables/iap.json, array "iap"): per offer its `id`
// (SmallDiamondsPack, MediumDiamondsPack, BigDiamondsPack, RemoveAdsPack, FreePack), `TypeIap`
// (Consumable, NonConsumable, FreeAds), the store's product id `IapId`, the diamonds `Value`,
// the sale badge text `DescriptionSalePercent` ("" for none) and the price text `PriceOffline`.
// Each id at most once; a FreeAds offer grants at least one diamond. A problem is a TableError
// naming file and place.
#include "ads/IAPData.h"

#include <filesystem>
#include <vector>

class DiamondOffers {
public:
    static std::vector<IAPData> Load(const std::filesystem::path& file);
};
