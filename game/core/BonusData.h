#pragma once
// The bonus car's offer table: per reward kind its quantity, the picture the panel shows and its
// weight in the draw. The shipped table is data/tables/bonus.json (array "bonus": BonusId by
// name, quantity, Icon, Percents), checked when it is read: at least one record, known kinds
// other than None, quantities of at least 1, weights of at least 0 and at least one above 0.
//
// Lookups take the first record of a kind. Draws come from Engine::Random. An empty table (only
// possible when made in code) draws None with quantity 0.
#include "game/core/BonusEnums.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class BonusData {
public:
    struct BonusProperty {
        BonusEnums::BonusId BonusId = BonusEnums::BonusId::None;
        std::int32_t quantity = 0;
        std::string Icon;          // sprite name shown on the panel ("" for none)
        std::int32_t Percents = 0; // weight in the draw
    };

    BonusData() = default;
    explicit BonusData(std::vector<BonusProperty> bonuses) : _BonusProperties(std::move(bonuses)) {}
    // Reads and checks a table file; throws TableError naming file and field.
    static BonusData FromFile(const std::filesystem::path& file);

    // A kind drawn by weight; when every weight is 0, the kind of a uniformly drawn record.
    BonusEnums::BonusId GetRandomBonus() const;
    // The kind's quantity; for a kind without a record, the quantity of a uniformly drawn record.
    std::int32_t GetQuantity(BonusEnums::BonusId id) const;
    // The kind's panel picture, nullptr when the kind has no record or no picture.
    const std::string* GetIcon(BonusEnums::BonusId id) const;

    std::vector<BonusProperty> _BonusProperties;

private:
    const BonusProperty* Find(BonusEnums::BonusId id) const;
    const BonusProperty* Any() const; // a uniformly drawn record, nullptr when empty
};
