#pragma once
// The equipment tables: the records the shop sells (EquipmentGroupData of EquipmentData), the
// picture of each ability's level (EquipmentImage) and the HUD strip's icon of each ability
// (EquipmentIconData). Shipped as data/tables/equipment.json (arrays "equipment", in shop order,
// and "multi_reward_coins", the one record of the multiplied-coin percentage before any level
// of that ability is owned), equipment_images.json and equipment_icons.json.
//
// Checked when read: abilities by name (IncreaseEarnCoins, DiscountBuy, MultiRewardCoins),
// levels of each ability contiguous from 1 in the order they appear, unique record ids,
// percentages of at least 0, prices of at least 0. GameTables checks that every record has its
// picture and every ability its icon.
//
// A record is always looked up by its ability together with its level: abilities share level
// numbers.
#include "engine/render/Color.h"
#include "game/core/CurrencyEnums.h"
#include "game/core/EquipmentEnums.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct EquipmentData {
    std::int32_t Id = 0;
    std::string Name; // a text key of the language tables
    EquipmentEnums::AbilityId AbilityId = EquipmentEnums::AbilityId::None;
    CurrencyEnums::CurrencyId CurrencyId = CurrencyEnums::CurrencyId::Lock;
    float Value = 0.0f; // the percentage it gives, a fraction (0.25 = 25 %)
    float Price = 0.0f;
    std::int32_t PriceUnit = 0;
    std::int32_t Level = 0; // within its ability, from 1
};

class EquipmentGroupData {
public:
    EquipmentGroupData() = default;
    EquipmentGroupData(std::vector<EquipmentData> records, EquipmentData multiRewardCoins)
        : _EquipmentData(std::move(records)), _EquipmentMultiRewardCoins(std::move(multiRewardCoins)) {}
    static EquipmentGroupData FromFile(const std::filesystem::path& file);

    std::size_t GetSize() const { return _EquipmentData.size(); }
    const EquipmentData* GetDataWithIndex(std::size_t index) const; // nullptr past the end
    // The record of that ability and level; nullptr when there is none.
    const EquipmentData* GetDataItemWithLevel(EquipmentEnums::AbilityId id, std::int32_t level) const;
    // Highest level of an ability (0 when it has none).
    std::int32_t GetMaxLevel(EquipmentEnums::AbilityId id) const;

    std::vector<EquipmentData> _EquipmentData;
    // The multiplied-coin percentage while no level of MultiRewardCoins is owned.
    EquipmentData _EquipmentMultiRewardCoins;
};

class EquipmentImage {
public:
    struct Record {
        EquipmentEnums::AbilityId id = EquipmentEnums::AbilityId::None;
        std::int32_t Level = 0;
        std::string Texture; // sprite name
        Engine::Color Color{1.0f, 1.0f, 1.0f, 1.0f};
    };

    EquipmentImage() = default;
    explicit EquipmentImage(std::vector<Record> records) : _Records(std::move(records)) {}
    static EquipmentImage FromFile(const std::filesystem::path& file);

    const std::string* GetSpriteWithAbility(EquipmentEnums::AbilityId id, std::int32_t level) const;
    Engine::Color GetColor(EquipmentEnums::AbilityId id, std::int32_t level) const; // white when absent

    std::vector<Record> _Records;

private:
    const Record* Find(EquipmentEnums::AbilityId id, std::int32_t level) const;
};

class EquipmentIconData {
public:
    struct Record {
        EquipmentEnums::AbilityId Id = EquipmentEnums::AbilityId::None;
        std::string Icon; // sprite name
    };

    EquipmentIconData() = default;
    explicit EquipmentIconData(std::vector<Record> records) : _Records(std::move(records)) {}
    static EquipmentIconData FromFile(const std::filesystem::path& file);

    std::size_t GetSize() const { return _Records.size(); }
    EquipmentEnums::AbilityId GetId(std::size_t index) const; // None past the end
    const std::string* GetIcon(EquipmentEnums::AbilityId id) const;

    std::vector<Record> _Records;
};
