#pragma once
// The reward kinds the bonus car offers. None means no kind has been drawn yet; the numeric
// values are what the bonus table's names stand for.
#include <array>
#include <cstdint>
#include <string_view>

class BonusEnums {
public:
    enum class BonusId : std::int32_t {
        None = 0,
        X5RewardCoins = 1, // quantity = seconds of multiplied coins
        RandomBox = 2,     // quantity = reward boxes dropped on the board
        FreeDiamonds = 3,  // quantity = diamonds
    };

    // Name of every kind, index = value (how the bonus table writes them).
    static constexpr std::array<std::string_view, 4> BonusName = {"None", "X5RewardCoins", "RandomBox",
                                                                  "FreeDiamonds"};
};
