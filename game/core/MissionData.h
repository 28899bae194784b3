#pragma once
// One mission kind's chain of levels, as edited data: at each level the count that completes it
// (QuantityTarget; for OwnItem also the item level that counts, LevelTarget) and the rewards its
// claim pays, in order. The game ships two tables of them: the daily quests
// (data/tables/daily_quest.json, array "daily_quest"), wiped at every change of the UTC date, and
// the normal missions (data/tables/missions.json, array "missions"), which persist.
//
// A record of a table: {"MissionId": "Merge", "MissionProperties": [{"Level": 0,
// "PlayerLevelUnlock": 1, "QuantityTarget": 5, "LevelTarget": 0, "MissionReward": [{"RewardId":
// "Diamonds", "Value": 2, "Unit": 0}]}, ...]}. Checked when read: a kind that counts (OwnItem,
// Merge or GetBonus) at most once per table; a chain that is not empty, whose levels are 0, 1, 2 ...
// in order; targets of at least 1 (an OwnItem's item level too); at least one reward per level,
// of a known kind, Value of at least 1, and a Unit other than 0 only for Cash. The cross-table
// checks (a kind in both tables, an item level beyond the item table) are GameTables'.
//
// Invariant: _MissionProperties is not empty and element i has Level i (for tables read from a
// file; IsMaxLevel relies on the last element being the last level).
#include "game/core/MissionEnums.h"
#include "game/core/RewardEnums.h"

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

class MissionData {
public:
    struct MissionReward {
        RewardEnums::RewardId RewardId = RewardEnums::RewardId::Diamonds;
        std::int32_t Value = 0;
        std::int32_t Unit = 0; // big-number unit, Cash only
    };

    struct MissionProperty {
        std::int32_t Level = -1;
        std::int32_t PlayerLevelUnlock = 0; // carried with the record, read by no rule
        std::int32_t QuantityTarget = 0;    // the count that completes the level
        std::int32_t LevelTarget = 0;       // OwnItem: the item level that counts
        std::vector<MissionReward> _MissionReward;
    };

    // Most values a reward or a target may have in a table.
    static constexpr std::int32_t MaxValue = 1'000'000;

    MissionData() = default;
    MissionData(MissionEnums::MissionId id, std::vector<MissionProperty> properties)
        : _MissionId(id), _MissionProperties(std::move(properties)) {}
    // Reads and checks a table file (records under arrayKey); throws TableError naming file and
    // field.
    static std::vector<MissionData> FromFile(const std::filesystem::path& file, std::string_view arrayKey);

    MissionEnums::MissionId GetId() const { return _MissionId; }
    // The first record of that level, or the placeholder (Level -1, targets 0, no rewards).
    const MissionProperty& GetMissionProperty(std::int32_t level) const;
    // level is past the last level of the chain (always for an empty chain: it has no level).
    bool IsMaxLevel(std::int32_t level) const;
    // The placeholder record.
    static const MissionProperty& NoProperty();

    MissionEnums::MissionId _MissionId = MissionEnums::MissionId::None;
    std::vector<MissionProperty> _MissionProperties;
};
