#pragma once
// The purchase offers' identities and kinds.
class IapEnums {
public:
    IapEnums() = delete;

    enum class IapId : int {
        SmallDiamondsPack = 0,
        MediumDiamondsPack = 1,
        BigDiamondsPack = 2,
        RemoveAdsPack = 3,
        FreePack = 4,
    };
    // FreeAds: paid for by watching a rewarded video, not with money.
    enum class TypeIap : int { Consumable = 0, NonConsumable = 1, FreeAds = 2 };
};
