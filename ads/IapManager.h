#pragma once
// The purchase side of the diamond shop. This build has no store: buying a paid offer writes its
// product id to the engine log, grants nothing, and tells the player in a short toast that
// purchases are not available, so that the tap is not silent.
#include "ads/IAPData.h"
#include "engine/scene/Singleton.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

class IapManager : public Singleton<IapManager> {
public:
    // The toast of a paid offer's tap.
    static constexpr std::string_view NotAvailableText = "Purchases are not available in this build";

    std::vector<IAPData> _IapData;                   // the offers, set on the scene
    std::map<std::string, std::string> _PriceLocals; // never filled

    void Start() override {}

    void BuyProductWithID(std::string_view id);
    void BuyProductID(std::string_view id);
    void BuyNonConsumable() {}
    void RestorePurchases() {}
    bool IsInitialized() const { return true; }
};
