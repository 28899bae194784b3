#pragma once
// The lucky wheel's sectors, in sector order (sector 0 first, the others clockwise): per sector
// the reward kind, the quantity paid, its weight in the draw and its picture. Several sectors may
// pay the same kind (a small and a large amount), so a spin draws a sector, not a kind, and the
// stop angle and the pay are those of the sector drawn. The shipped table is
// data/tables/wheel.json (array "wheel": Id by RewardEnums name, Quantity, Percent, Icon),
// checked when it is read: kinds the wheel pays (not Cash), quantities of at least 1, weights
// of at least 0 and at least one above 0, a picture for every sector, at most MaxSectors.
//
// Draws come from Engine::Random. An empty table (only possible when made in code) draws
// sector 0 and pays nothing.
#include "game/core/RewardEnums.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class WheelLuckyData {
public:
    struct WheelLuckyProperty {
        RewardEnums::RewardId Id = RewardEnums::RewardId::X5RewardCoins;
        std::int32_t Quantity = 0;
        std::int32_t Percent = 0; // weight in the draw
        std::string Icon;         // sprite name of the sector and of the reward panel
    };

    static constexpr int MaxSectors = 16;

    WheelLuckyData() = default;
    explicit WheelLuckyData(std::vector<WheelLuckyProperty> sectors)
        : _WheelLuckyProperties(std::move(sectors)) {}
    // Reads and checks a table file; throws TableError naming file and field.
    static WheelLuckyData FromFile(const std::filesystem::path& file);

    int GetSize() const { return static_cast<int>(_WheelLuckyProperties.size()); }
    // By sector: nullptr / 0 past the end.
    const std::string* GetIcon(int index) const;
    std::int32_t GetQuantity(int index) const;
    // The sector's kind; X5RewardCoins past the end.
    RewardEnums::RewardId GetReward(int index) const;
    // A sector drawn by weight: total = the sum of the weights, r uniform in [0, total), the
    // first sector whose running sum exceeds r; a uniformly drawn sector when every weight is 0;
    // 0 for an empty table.
    int GetRandomIndex() const;
    // The kind of a drawn sector.
    RewardEnums::RewardId GetRandomReward() const { return GetReward(GetRandomIndex()); }

    std::vector<WheelLuckyProperty> _WheelLuckyProperties;
};
