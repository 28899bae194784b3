#pragma once
// Run-time values shared by several parts of the game scene. Each has one writer (noted per
// field); everyone else only reads.
#include <cstdint>

class Contains {
public:
    static std::int32_t StartIndexPoint; // waypoint where a newly sent racer starts (race line)
    static std::int32_t ExpNeedReach;    // experience needed to leave the current level (app start, level-up)
    static constexpr float ShakeScale = 0.2f; // scale step of the coin and finish-line shakes
    static std::int32_t NumberTimeOpenShop;   // shop closings since the last shop advertisement (shop)
    static float LastTimeShowFSAShop;         // engine time of the last shop advertisement (shop)
    static float MultiRewardCoins;            // extra coin factor while multiplied coins run, else 0
};
