#pragma once
// The purchase side of the diamond shop. This build has no store: buying a paid offer writes its
// product id to the engine log, grants nothing, and tells the player in a short toast, in the
// current language, that purchases are not available, so that the tap is not silent.
#include "ads/IAPData.h"
#include "engine/scene/Singleton.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

class IapManager : public Singleton<IapManager> {
public:
    // The text key of a paid offer's toast.
    static constexpr std::string_view NotAvailableKey = "Text_description_purchase_unavailable";

    std::vector<IAPData> _IapData;                   // the offers, set on the scene
    std::map<std::string, std::string> _PriceLocals; // never filled

    void Start() override {}

    void BuyProductWithID(std::string_view id);
    void BuyProductID(std::string_view id);
    void BuyNonConsumable() {}
    void RestorePurchases() {}
    bool IsInitialized() const { return true; }
};
