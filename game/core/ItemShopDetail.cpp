/*
 * Reads the name and bar fills of each item level and serves them by level. The single-value
 * getters go through GetItem, which falls back to one shared default record, so callers have no
 * null to test for.
 */
#include "game/core/ItemShopDetail.h"

#include "game/core/TableReader.h"

namespace {
// Needs static lifetime, because GetItem returns a reference to it and GetName a view into its
// Name.
const ItemShopDetail::ItemShopProperty kUnknown{};
}

ItemShopDetail ItemShopDetail::FromFile(const std::filesystem::path& file) {
    const TableReader table(file, "shop_details");
    std::vector<ItemShopProperty> items;
    items.reserve(table.Size());
    for (std::size_t i = 0; i < table.Size(); ++i) {
        const TableReader::Record record = table.At(i);
        ItemShopProperty item;
        item.Level = record.Int("Level");
        item.Name = record.String("Name");
        item.Speed = record.Float("Speed");
        item.Earning = record.Float("Earning");
        // Both ends are allowed: 0 is an empty bar and 1 a full one.
        if (item.Speed < 0.0f || item.Speed > 1.0f)
            record.Fail("Speed", "not a fill between 0 and 1");
        if (item.Earning < 0.0f || item.Earning > 1.0f)
            record.Fail("Earning", "not a fill between 0 and 1");
        items.push_back(std::move(item));
    }
    return ItemShopDetail(std::move(items));
}

const ItemShopDetail::ItemShopProperty& ItemShopDetail::GetItem(std::int32_t item_level) const {
    for (const ItemShopProperty& item : _ItemShopProperties)
        if (item.Level == item_level)
            return item;
    return kUnknown;
}

float ItemShopDetail::GetSpeed(std::int32_t item_level) const {
    return GetItem(item_level).Speed;
}

float ItemShopDetail::GetEarning(std::int32_t item_level) const {
    return GetItem(item_level).Earning;
}

// The view points into the stored record, so it must not outlive the table or a change to its
// vector.
std::string_view ItemShopDetail::GetName(std::int32_t item_level) const {
    return GetItem(item_level).Name;
}
