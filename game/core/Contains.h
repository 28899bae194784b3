#pragma once
// Run-time values shared by several parts of the game scene. Each has one writer (noted per
// field); everyone else only reads.
#include <cstdint>
#include <string_view>

class Contains {
public:
    static std::int32_t StartIndexPoint; // waypoint where a newly sent racer starts (race line)
    static std::int32_t ExpNeedReach;    // experience needed to leave the current level (app start, level-up)
    static constexpr float ShakeScale = 0.2f; // scale step of the coin and finish-line shakes
    static std::int32_t NumberTimeOpenShop;   // shop closings since the last shop advertisement (shop)
    static float LastTimeShowFSAShop;         // engine time of the last shop advertisement (shop)
    static float MultiRewardCoins;            // extra coin factor while multiplied coins run, else 0

    // Sound and music switches (settings panel). They live in the preference store as the ints 1
    // and 0 under "IsSoundOn" and "IsMusicOn" and are read and written on every access; only a
    // stored 1 reads as on, except that a missing key (a fresh install) is on.
    static constexpr std::string_view KeyIsSoundOn = "IsSoundOn";
    static constexpr std::string_view KeyIsMusicOn = "IsMusicOn";
    static bool IsSoundOn();
    static void IsSoundOn(bool value);
    static bool IsMusicOn();
    static void IsMusicOn(bool value);
};
