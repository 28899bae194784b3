#pragma once
// Mission kinds. The numeric value of a kind is its index in the key table and in the player's
// saved mission progress ("MissionId-{0}", "MissionLevel-{0}"), so values never change once
// shipped and new kinds are appended at the end.
#include <array>
#include <cstdint>
#include <string_view>

class MissionEnums {
public:
    enum class MissionId : std::int32_t {
        None = 0,     // no mission has this kind
        OwnItem = 1,  // an item of the target level is made on the board
        Merge = 2,    // two items are merged
        GetBonus = 3, // a bonus is collected after its rewarded advertisement
        Tutorial = 4, // never counted
    };

    // Key text of every kind, index = value.
    static constexpr std::array<std::string_view, 5> MissionKey = {"none", "own_item", "merge", "get_bonus",
                                                                   "tutorial"};

    // Key of a kind; "" for a value outside the table.
    static constexpr std::string_view GetKey(MissionId id) {
        const auto index = static_cast<std::int32_t>(id);
        return index >= 0 && index < GetSize() ? MissionKey[static_cast<std::size_t>(index)]
                                               : std::string_view{};
    }
    // Number of mission kinds (the length of the key table).
    static constexpr int GetSize() { return static_cast<int>(MissionKey.size()); }
};
