#pragma once
// The player-level table: per level, the experience needed to leave it, the usable board cells
// and the race-line capacity. Lookups scan in order and the first match wins. A level past the
// table keeps the board and line of the last record; its experience is -1 (no next level).
//
// The shipped table is checked when it is read: levels contiguous from 1, experience of at
// least 1, at least one board cell and one race-line place.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

class LevelData {
public:
    struct LevelProperty {
        std::int32_t Level = 0;         // player level (the key)
        std::int32_t LevelUpExp = 0;    // experience needed to leave this level
        std::int32_t MaxItem = 0;       // usable board cells
        std::int32_t MaxItemInPlay = 0; // race-line capacity
    };

    LevelData() = default;
    explicit LevelData(std::vector<LevelProperty> levels) : _LevelProperties(std::move(levels)) {}
    // Reads and checks a table file (array "levels"); throws TableError naming file and field.
    static LevelData FromFile(const std::filesystem::path& file);

    // Lookups.
    std::int32_t GetMaxLevel() const;                                 // largest Level, 0 when empty
    std::int32_t GetExpWithLevel(std::int32_t level) const;           // -1 when absent
    std::int32_t GetMaxItemWithLevel(std::int32_t level) const;       // else the last record's; 0 when empty
    std::int32_t GetMaxItemInPlayWithLevel(std::int32_t level) const; // else the last record's; 0 when empty
    std::size_t GetSize() const { return _LevelProperties.size(); }

    std::vector<LevelProperty> _LevelProperties;

private:
    const LevelProperty* Find(std::int32_t level) const;
};
