#pragma once
// Equipment abilities. The key of an ability is also the preference key under which its owned
// level is saved and the payload by which screens are told which ability changed; the numeric
// value of an ability is its index in the key table.
#include <array>
#include <cstdint>
#include <string_view>

class EquipmentEnums {
public:
    enum class AbilityId : std::int32_t {
        None = 0,
        IncreaseEarnCoins = 1, // extra earning on the race line
        DiscountBuy = 2,       // discount on shop prices
        MultiRewardCoins = 3,  // coin-reward multiplier during the multiplied-reward period
    };

    // Key text of every ability, index = value.
    static constexpr std::array<std::string_view, 4> EquipmentKey = {"none", "increase_earn_coins",
                                                                     "discount_buy", "multi_reward_coins"};

    // Key of an ability; "" for a value outside the table.
    static constexpr std::string_view GetKey(AbilityId id) {
        const auto index = static_cast<std::int32_t>(id);
        return index >= 0 && index < GetLength() ? EquipmentKey[static_cast<std::size_t>(index)]
                                                 : std::string_view{};
    }
    static constexpr int GetLength() { return static_cast<int>(EquipmentKey.size()); }
    // The ability whose key equals key (ordinal comparison), else None.
    static constexpr AbilityId GetId(std::string_view key) {
        for (std::size_t i = 0; i < EquipmentKey.size(); ++i)
            if (EquipmentKey[i] == key)
                return static_cast<AbilityId>(i);
        return AbilityId::None;
    }
};
