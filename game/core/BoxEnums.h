#pragma once
// The kinds of box that bring new items to the board. They differ in their picture and in where
// their content comes from; on the board they behave alike. The numeric values are what the
// scene data stores.
#include <cstdint>

class BoxEnums {
public:
    enum class BoxId : std::int32_t {
        RandomBox = 0, // touch box: the HUD's box button, content from the touch-box table
        RewardBox = 1, // reward box: bonuses, missions, the wheel; content from the reward table
        ShopBox = 2,   // shop box: a purchase, holding the item bought
    };
};
