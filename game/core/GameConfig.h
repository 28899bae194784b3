#pragma once
// The game's fixed constants, and three values that are set once at application start from
// the shipped tables and read everywhere afterwards. Times are in seconds.
#include <cstdint>

class GameConfig {
public:
    // Speed-up.
    static constexpr float MaxTimeSpeedUp = 480.0f; // upper bound of stored speed-up seconds
    static constexpr int TimeSpeedUp = 150;         // seconds granted per speed-up

    // Shop advertisement.
    static constexpr int AdsShopFullScreen = 4;         // shop closings before an advertisement
    static constexpr int AdsTimeReloadFullscreen = 120; // seconds between shop advertisements

    // Lucky wheel.
    static constexpr int NextTimeWaitingForSpin = 600; // refill wait
    static constexpr int MaxNumberTurnForSpin = 3;     // turns per refill
    static constexpr int DiamondsForSpin = 2;          // diamond price of a spin

    // Free diamonds.
    static constexpr int MaxTimeWaitingAdsForFreeDiamonds = 120; // advertisement wait
    static constexpr int MaxTimeEarnDiamondsFree = 3;            // free-diamond limit

    // Bonus, multiplied coins, daily quests.
    static constexpr int MaxTimeWaitingAppearBonus = 120;  // between bonuses
    static constexpr int MaxTimeMultiRewardCoins = 120;    // upper bound of multiplied-coin time
    static constexpr int MaxTimeForNextDailyQuest = 86400; // daily-quest period

    // Set at application start.
    static std::int32_t _DiamondBuySpeedUp; // diamond price of a speed-up (3)
    static std::int32_t _MaxLevel;          // highest player level of the level table
    static std::int32_t _MaxLevelItem;      // highest item level; items of this level do not merge
};
