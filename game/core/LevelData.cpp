/*
 * Reads the player-level table and answers what a level needs and allows. The getters share Find
 * and differ in what they do when it finds nothing: the experience reports -1, while the two
 * capacities fall back to the last record. FromFile checks each record before keeping it, and the
 * fallback depends on the order it enforces.
 */
#include "game/core/LevelData.h"

#include "game/core/TableReader.h"

#include <algorithm>
#include <string>

LevelData LevelData::FromFile(const std::filesystem::path& file) {
    const TableReader table(file, "levels");
    std::vector<LevelProperty> levels;
    levels.reserve(table.Size());
    for (std::size_t i = 0; i < table.Size(); ++i) {
        const TableReader::Record record = table.At(i);
        LevelProperty level;
        level.Level = record.Int("Level");
        level.LevelUpExp = record.Int("LevelUpExp");
        level.MaxItem = record.Int("MaxItem");
        level.MaxItemInPlay = record.Int("MaxItemInPlay");
        // The capacity getters treat the last record as the highest level, which this check
        // guarantees for a loaded table.
        if (level.Level != static_cast<std::int32_t>(i) + 1)
            record.Fail("Level",
                        "expected " + std::to_string(i + 1) + " (levels start at 1 and are contiguous)");
        // An experience of 0 would level up on every gain, however small.
        if (level.LevelUpExp < 1)
            record.Fail("LevelUpExp", "must be at least 1");
        if (level.MaxItem < 1)
            record.Fail("MaxItem", "must be at least 1");
        if (level.MaxItemInPlay < 1)
            record.Fail("MaxItemInPlay", "must be at least 1");
        levels.push_back(level);
    }
    return LevelData(std::move(levels));
}

// Returns null rather than a substitute, so that each getter can choose its own fallback.
const LevelData::LevelProperty* LevelData::Find(std::int32_t level) const {
    for (const LevelProperty& property : _LevelProperties)
        if (property.Level == level)
            return &property;
    return nullptr;
}

std::int32_t LevelData::GetMaxLevel() const {
    if (_LevelProperties.empty())
        return 0;
    std::int32_t maxLevel = _LevelProperties.front().Level;
    for (const LevelProperty& property : _LevelProperties)
        maxLevel = std::max(maxLevel, property.Level);
    return maxLevel;
}

std::int32_t LevelData::GetExpWithLevel(std::int32_t level) const {
    const LevelProperty* property = Find(level);
    // In a table of 30 levels, level 31 gives -1. Loaded experience values are at least 1, so the
    // two cannot be confused.
    return property != nullptr ? property->LevelUpExp : -1;
}

std::int32_t LevelData::GetMaxItemWithLevel(std::int32_t level) const {
    const LevelProperty* property = Find(level);
    // With those 30 levels, level 31 keeps the cells of level 30. The empty test comes before
    // back(), which is undefined on an empty vector.
    if (property == nullptr)
        property = _LevelProperties.empty() ? nullptr : &_LevelProperties.back();
    return property != nullptr ? property->MaxItem : 0;
}

std::int32_t LevelData::GetMaxItemInPlayWithLevel(std::int32_t level) const {
    const LevelProperty* property = Find(level);
    // Same fallback as GetMaxItemWithLevel; change both together, or a level past the table would
    // take its cells and its line capacity from different records.
    if (property == nullptr)
        property = _LevelProperties.empty() ? nullptr : &_LevelProperties.back();
    return property != nullptr ? property->MaxItemInPlay : 0;
}
