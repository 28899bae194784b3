#pragma once
// The item table: one definition per item level, levels 1..N in order. Lookups scan in order
// and the first match wins; a level that is not in the table falls back to the first
// definition, so the board always has something to show.
//
// The shipped table is checked when it is read (levels contiguous from 1, positive lap times,
// normalised money amounts, BuyFromLevel within the table and never decreasing), because the
// board and the shop rely on all of that without guarding.
#include "game/core/ItemNodeData.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

class ItemNodeGroupData {
public:
    ItemNodeGroupData() = default;
    explicit ItemNodeGroupData(std::vector<ItemNodeData> items) : _ItemNodeDatas(std::move(items)) {}
    // Reads and checks a table file (array "items"); throws TableError naming file and field.
    static ItemNodeGroupData FromFile(const std::filesystem::path& file);

    // Lookups.
    const ItemNodeData* GetDataItemWithLevel(std::int32_t level) const; // else the first; null when empty
    const ItemNodeData* GetDataWithIndex(std::size_t index) const;      // null past the end
    std::int32_t GetMaxLevel() const;                                   // largest Level, 0 when empty
    std::size_t GetSize() const { return _ItemNodeDatas.size(); }

    std::vector<ItemNodeData> _ItemNodeDatas;
};
