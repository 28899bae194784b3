#pragma once
// A weighted item-level table by player level: which item a box holds. The game has two, the
// reward table (reward boxes of bonuses, missions and the wheel) and the touch-box table (the
// HUD's box button), shipped as data/tables/reward.json (array "reward") and
// data/tables/touch_box.json (array "touch_box"); each record is {Level, Details: [{ItemLevel,
// Percent}, ...]}.
//
// A draw for a player level scans the records in order; each record of that level draws an
// integer r in [0, sum of its weights) and gives the first detail whose running sum of weights
// exceeds r. A record that chooses nothing (no details, or weights summing to 0) passes the
// draw on to the next record of the same level; when no record chooses, the result is item
// level 1. Weights below 0 count as 0. Draws come from Engine::Random.
//
// A table read from a file is checked: at least one record, player levels of at least 1, item
// levels of at least 1, weights in [0, 1,000,000]. That every item level exists in the item
// table is checked by GameTables, which knows both.
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

class RandomReward {
public:
    struct RandomRewardDetails {
        std::int32_t ItemLevel = 1; // item level given
        std::int32_t Percent = 0;   // weight
    };
    struct RandomRewardProperty {
        std::int32_t Level = 0; // player level the record applies to
        std::vector<RandomRewardDetails> Details;
    };

    // Largest weight a table may hold, so that sums never overflow.
    static constexpr std::int32_t MaxPercent = 1'000'000;

    RandomReward() = default;
    explicit RandomReward(std::vector<RandomRewardProperty> rewards)
        : _RewardProperties(std::move(rewards)) {}
    // Reads and checks a table file whose records are under arrayKey; throws TableError naming
    // file and field.
    static RandomReward FromFile(const std::filesystem::path& file, std::string_view arrayKey);

    // An item level for a player level (1 when the table has nothing for it).
    std::int32_t GetRandomItemLevel(std::int32_t level) const;

    std::vector<RandomRewardProperty> _RewardProperties;
};
