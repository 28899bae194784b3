/*
 * Turns the equipment tables into records in memory and answers lookups on them. Each FromFile
 * reads its records in file order and stops at the first bad field, so an object is built only
 * once its whole table has passed. The finders scan the vectors from the front and return pointers
 * into them, which hold only while the vector is left unchanged. All three tables name abilities
 * by text, which Ability converts to the enum.
 */
#include "game/core/EquipmentData.h"

#include "game/core/TableReader.h"

#include <set>
#include <string>

namespace {

using AbilityId = EquipmentEnums::AbilityId;

// Converts a name to its enum value by its position in kNames, so the array must keep the order of
// AbilityId: "DiscountBuy" is at index 2 and becomes the value 2.
AbilityId Ability(const TableReader::Record& record, std::string_view field) {
    static constexpr std::string_view kNames[] = {"None", "IncreaseEarnCoins", "DiscountBuy",
                                                  "MultiRewardCoins"};
    const std::string name = record.String(field);
    // Starts at 1 so that "None" is refused like an unknown name; a record read from a table
    // therefore has a real ability.
    for (std::size_t i = 1; i < std::size(kNames); ++i)
        if (kNames[i] == name)
            return static_cast<AbilityId>(i);
    record.Fail(field, "\"" + name + "\" is not one of IncreaseEarnCoins, DiscountBuy, MultiRewardCoins");
}

std::size_t Index(AbilityId id) {
    return static_cast<std::size_t>(id);
}

} // namespace

// --- EquipmentGroupData --------------------------------------------------------------------------

EquipmentGroupData EquipmentGroupData::FromFile(const std::filesystem::path& file) {
    const TableReader table(file, "equipment");
    std::vector<EquipmentData> records;
    records.reserve(table.Size());
    // The next level expected for each ability, indexed by its enum value; slot 0 stays unused
    // because Ability does not return None. A new ability needs another 1 here, as a missing
    // initializer would leave its slot at 0.
    std::int32_t nextLevel[EquipmentEnums::EquipmentKey.size()] = {1, 1, 1, 1};
    std::set<std::int32_t> ids;
    for (std::size_t i = 0; i < table.Size(); ++i) {
        const TableReader::Record record = table.At(i);
        EquipmentData data;
        data.Id = record.Int("Id");
        data.Name = record.String("Name");
        data.AbilityId = Ability(record, "AbilityId");
        data.CurrencyId = record.Currency("CurrencyId");
        data.Value = record.Float("Value");
        data.Price = record.Float("Price");
        data.PriceUnit = record.Int("PriceUnit");
        data.Level = record.Int("Level");
        // insert reports false in second when the id is already in the set, which is how a
        // duplicate is found.
        if (!ids.insert(data.Id).second)
            record.Fail("Id", "used by an earlier record");
        if (data.Value < 0.0f)
            record.Fail("Value", "must be at least 0");
        if (data.Price < 0.0f)
            record.Fail("Price", "must be at least 0");
        if (data.PriceUnit < 0)
            record.Fail("PriceUnit", "must be at least 0");
        // A reference, so the increment below moves on this ability's slot alone. Abilities may be
        // interleaved in the file: DiscountBuy 1, IncreaseEarnCoins 1, DiscountBuy 2 passes, while
        // DiscountBuy 1 followed by DiscountBuy 3 fails with "expected 2".
        std::int32_t& expected = nextLevel[Index(data.AbilityId)];
        if (data.Level != expected)
            record.Fail("Level", "expected " + std::to_string(expected) +
                                     " (the levels of an ability start at 1 and are contiguous)");
        ++expected;
        records.push_back(std::move(data));
    }
    // A second array of the same file, read through its own TableReader.
    const TableReader base(file, "multi_reward_coins");
    // Must come before At(0) below, which needs a record to exist.
    if (base.Size() != 1)
        base.Fail("multi_reward_coins", "expected exactly one record");
    // Only the ability and the percentage are filled in; the other fields keep their defaults, so
    // Level 0 marks it as lying below the first level that can be bought.
    EquipmentData multi;
    multi.AbilityId = AbilityId::MultiRewardCoins;
    multi.Value = base.At(0).Float("Value");
    if (multi.Value < 0.0f)
        base.At(0).Fail("Value", "must be at least 0");
    return EquipmentGroupData(std::move(records), std::move(multi));
}

const EquipmentData* EquipmentGroupData::GetDataWithIndex(std::size_t index) const {
    return index < _EquipmentData.size() ? &_EquipmentData[index] : nullptr;
}

const EquipmentData* EquipmentGroupData::GetDataItemWithLevel(AbilityId id, std::int32_t level) const {
    for (const EquipmentData& data : _EquipmentData)
        if (data.AbilityId == id && data.Level == level)
            return &data;
    return nullptr;
}

// Starting from 0 gives the result for an ability without records. For a loaded table the result
// also equals the number of that ability's records, since its levels run from 1 without gaps.
std::int32_t EquipmentGroupData::GetMaxLevel(AbilityId id) const {
    std::int32_t level = 0;
    for (const EquipmentData& data : _EquipmentData)
        if (data.AbilityId == id && data.Level > level)
            level = data.Level;
    return level;
}

// --- EquipmentImage ------------------------------------------------------------------------------

EquipmentImage EquipmentImage::FromFile(const std::filesystem::path& file) {
    const TableReader table(file, "equipment_images");
    std::vector<Record> records;
    records.reserve(table.Size());
    for (std::size_t i = 0; i < table.Size(); ++i) {
        const TableReader::Record record = table.At(i);
        // The values follow the field order of Record. A repeated pair of ability and level is not
        // refused here; Find then returns the earlier one.
        records.push_back(Record{Ability(record, "id"), record.Int("Level"), record.String("Texture"),
                                 record.Color("Color")});
    }
    return EquipmentImage(std::move(records));
}

const EquipmentImage::Record* EquipmentImage::Find(AbilityId id, std::int32_t level) const {
    for (const Record& record : _Records)
        if (record.id == id && record.Level == level)
            return &record;
    return nullptr;
}

// Null means that the pair has no record, while GetColor answers the same case with a usable
// colour.
const std::string* EquipmentImage::GetSpriteWithAbility(AbilityId id, std::int32_t level) const {
    const Record* record = Find(id, level);
    return record != nullptr ? &record->Texture : nullptr;
}

Engine::Color EquipmentImage::GetColor(AbilityId id, std::int32_t level) const {
    const Record* record = Find(id, level);
    return record != nullptr ? record->Color : Engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
}

// --- EquipmentIconData ---------------------------------------------------------------------------

EquipmentIconData EquipmentIconData::FromFile(const std::filesystem::path& file) {
    const TableReader table(file, "equipment_icons");
    std::vector<Record> records;
    records.reserve(table.Size());
    // Each ability may have one icon only, because GetIcon looks up by ability alone and would
    // never reach a second one.
    std::set<AbilityId> seen;
    for (std::size_t i = 0; i < table.Size(); ++i) {
        const TableReader::Record record = table.At(i);
        Record icon{Ability(record, "Id"), record.String("Icon")};
        if (!seen.insert(icon.Id).second)
            record.Fail("Id", "the ability has an icon in an earlier record");
        records.push_back(std::move(icon));
    }
    return EquipmentIconData(std::move(records));
}

// The index is the record's position in the file, not the ability's numeric value; it runs from 0
// to GetSize() - 1.
EquipmentEnums::AbilityId EquipmentIconData::GetId(std::size_t index) const {
    return index < _Records.size() ? _Records[index].Id : AbilityId::None;
}

const std::string* EquipmentIconData::GetIcon(AbilityId id) const {
    for (const Record& record : _Records)
        if (record.Id == id)
            return &record.Icon;
    return nullptr;
}
