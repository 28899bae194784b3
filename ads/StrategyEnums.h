#pragma once
// The ad kinds as the strategy names them, and the kinds of cool-down. Both are stored and sent
// as their numbers, so the values are fixed.
class StrategyEnums {
public:
    StrategyEnums() = delete;

    enum class StrategyType : int { Banner = 0, Interstitial = 1, RewardVideo = 2, Splash = 3, Feed = 4 };
    static constexpr int StrategyTypeCount = 5;

    // Limit: the rewarded-video interval; Ad: the pause after the SDK's failure code 20001.
    enum class AdCoolType : int { None = 0, Limit = 1, Ad = 2 };
};

using StrategyType = StrategyEnums::StrategyType;
using AdCoolType = StrategyEnums::AdCoolType;
