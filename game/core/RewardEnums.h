#pragma once
// The reward kinds that missions and the lucky wheel pay. The numeric value of a kind is its
// index in the name table, which is how the mission tables write them; values never change once
// shipped and new kinds are appended at the end.
#include <array>
#include <cstdint>
#include <string_view>

class RewardEnums {
public:
    enum class RewardId : std::int32_t {
        X5RewardCoins = 0, // Value = seconds of multiplied coins
        Diamonds = 1,      // Value = diamonds
        SpeedUp = 2,       // Value = seconds of speed-up
        Box = 3,           // Value = reward boxes dropped on the board
        Cash = 4,          // Value, Unit = coins as a big number
    };

    // Name of every kind, index = value.
    static constexpr std::array<std::string_view, 5> RewardName = {"X5RewardCoins", "Diamonds", "SpeedUp",
                                                                   "Box", "Cash"};

    // Name of a kind; "" for a value outside the table.
    static constexpr std::string_view GetName(RewardId id) {
        const auto index = static_cast<std::int32_t>(id);
        return index >= 0 && index < GetSize() ? RewardName[static_cast<std::size_t>(index)]
                                               : std::string_view{};
    }
    static constexpr int GetSize() { return static_cast<int>(RewardName.size()); }
};
