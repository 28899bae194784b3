/*
 * Reads the item table in file order and answers lookups by level, by index and for the highest
 * level. FromFile fills one ItemNodeData per record, checks it and appends it, so the first bad
 * field stops the load and no partial table comes back. The lookups return pointers into the
 * vector, which last only until the vector is changed or destroyed.
 */
#include "game/core/ItemNodeGroupData.h"

#include "game/core/TableReader.h"

#include <algorithm>
#include <string>

namespace {

// Comparisons of big numbers decide by the unit first, so amounts in a table must already be
// in the form every arithmetic result has: at most a million, and at least a thousand unless
// the unit is 0.
void CheckBigNumber(const TableReader::Record& record, const char* valueField, float value,
                    const char* unitField, std::int32_t unit) {
    if (unit < 0)
        record.Fail(unitField, "negative");
    if (value < 0.0f)
        record.Fail(valueField, "negative");
    // For example, 500 at unit 1 is 500000 in plain terms, yet a comparison by unit would rank it
    // above 900000 at unit 0. It is refused here, while 500 at unit 0 passes.
    if (value > 1'000'000.0f || (unit != 0 && value < 1000.0f))
        record.Fail(valueField, "not normalised (must lie in [1000, 1000000] when the unit is not 0, and not "
                                "exceed 1000000 at unit 0)");
}

} // namespace

ItemNodeGroupData ItemNodeGroupData::FromFile(const std::filesystem::path& file) {
    const TableReader table(file, "items");
    std::vector<ItemNodeData> items;
    items.reserve(table.Size());
    for (std::size_t i = 0; i < table.Size(); ++i) {
        const TableReader::Record record = table.At(i);
        ItemNodeData item;
        item.Name = record.String("Name");
        item.CurrencyId = record.Currency("CurrencyId");
        item.Level = record.Int("Level");
        item.PerCircleTime = record.Float("PerCircleTime");
        item.ProfitPerSec = record.Float("ProfitPerSec");
        item.ProfitPerSecUnit = record.Int("ProfitPerSecUnit");
        item.Exp = record.Int("Exp");
        item.Prices = record.Float("Prices");
        item.PricesUnit = record.Int("PricesUnit");
        item.PricesCoefficient = record.Float("PricesCoefficient");
        item.BuyFromLevel = record.Int("BuyFromLevel");

        // Ties the level to the record's position, which also catches gaps and duplicates: levels
        // 1, 2, 2 fail at the third record.
        if (item.Level != static_cast<std::int32_t>(i) + 1)
            record.Fail("Level",
                        "expected " + std::to_string(i + 1) + " (levels start at 1 and are contiguous)");
        if (item.PerCircleTime <= 0.0f)
            record.Fail("PerCircleTime", "must be above 0");
        CheckBigNumber(record, "ProfitPerSec", item.ProfitPerSec, "ProfitPerSecUnit", item.ProfitPerSecUnit);
        CheckBigNumber(record, "Prices", item.Prices, "PricesUnit", item.PricesUnit);
        if (item.Exp < 0)
            record.Fail("Exp", "negative");
        if (item.PricesCoefficient <= 0.0f)
            record.Fail("PricesCoefficient", "must be above 0");
        // The upper bound is the size of the whole table, not of the items read so far, because a
        // record may name a level that comes later.
        if (item.BuyFromLevel < 1 || item.BuyFromLevel > static_cast<std::int32_t>(table.Size()))
            record.Fail("BuyFromLevel", "not an item level of this table");
        // A level that fell back into the diamond band after coin purchases would cost
        // 0 diamonds (coefficient 0 raised to the purchase count).
        if (!items.empty() && item.BuyFromLevel < items.back().BuyFromLevel)
            record.Fail("BuyFromLevel", "lower than the previous level's");
        // Moved only after the last check, since the checks read the item; the next pass compares
        // its BuyFromLevel with this one through items.back().
        items.push_back(std::move(item));
    }
    return ItemNodeGroupData(std::move(items));
}

// With levels 1 to 3, asking for 9 gives the definition of level 1. A caller that must know
// whether the level exists has to compare the Level of the result.
const ItemNodeData* ItemNodeGroupData::GetDataItemWithLevel(std::int32_t level) const {
    for (const ItemNodeData& item : _ItemNodeDatas)
        if (item.Level == level)
            return &item;
    return _ItemNodeDatas.empty() ? nullptr : &_ItemNodeDatas.front();
}

const ItemNodeData* ItemNodeGroupData::GetDataWithIndex(std::size_t index) const {
    return index < _ItemNodeDatas.size() ? &_ItemNodeDatas[index] : nullptr;
}

std::int32_t ItemNodeGroupData::GetMaxLevel() const {
    if (_ItemNodeDatas.empty())
        return 0;
    // For a table from FromFile the result equals the record count; the scan also serves vectors
    // given to the constructor, which may be in another order.
    std::int32_t maxLevel = _ItemNodeDatas.front().Level;
    for (const ItemNodeData& item : _ItemNodeDatas)
        maxLevel = std::max(maxLevel, item.Level);
    return maxLevel;
}
