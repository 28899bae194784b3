/*
 * Loads the economy tables from one folder and then checks them against each other. Load fills a
 * local GameTables one file at a time, so a table that throws leaves the caller with nothing
 * half-built. The cross-checks run after the tables they compare have been read: references that
 * must hold end in a TableError, while gaps the game can live with are logged as warnings. Load
 * does not touch GameConfig; ApplyToGameConfig copies the two maxima there as a separate step on
 * the loaded object.
 */
#include "game/core/GameTables.h"

#include "engine/log/Debug.h"
#include "game/core/GameConfig.h"
#include "game/core/TableReader.h"

#include <string>
#include <utility>

namespace {

// Looks up the picture by ability and level but the icon by ability alone, so two levels of one
// ability need two pictures and share one icon. The first gap found throws, and the message names
// the image or icon file, where the entry has to be added, along with the equipment record that
// asked for it.
void CheckEquipment(const GameTables& tables, const std::filesystem::path& tablesDirectory) {
    const std::string images = (tablesDirectory / "equipment_images.json").generic_string();
    const std::string icons = (tablesDirectory / "equipment_icons.json").generic_string();
    for (const EquipmentData& record : tables.Equipment._EquipmentData) {
        const std::string key(EquipmentEnums::GetKey(record.AbilityId));
        if (tables.EquipmentImages.GetSpriteWithAbility(record.AbilityId, record.Level) == nullptr)
            throw TableError(images + ": equipment_images: no picture for " + key + " level " +
                             std::to_string(record.Level) + " (record " + std::to_string(record.Id) +
                             " of equipment.json)");
        if (tables.EquipmentIcons.GetIcon(record.AbilityId) == nullptr)
            throw TableError(icons + ": equipment_icons: no icon for " + key);
    }
}

} // namespace

GameTables GameTables::Load(const std::filesystem::path& tablesDirectory) {
    GameTables tables;
    tables.Items = ItemNodeGroupData::FromFile(tablesDirectory / "items.json");
    tables.Levels = LevelData::FromFile(tablesDirectory / "levels.json");
    tables.ShopDetails = ItemShopDetail::FromFile(tablesDirectory / "shop_details.json");
    tables.DiamondPrices = ItemDiamondPrices::FromFile(tablesDirectory / "diamond_prices.json");
    tables.Colors = ColorData::FromFile(tablesDirectory / "colors.json");
    tables.Units = Unit::FromFile(tablesDirectory / "units.json");
    tables.Rewards = RandomReward::FromFile(tablesDirectory / "reward.json", "reward");
    tables.TouchBoxes = RandomReward::FromFile(tablesDirectory / "touch_box.json", "touch_box");
    tables.Bonus = BonusData::FromFile(tablesDirectory / "bonus.json");
    tables.Equipment = EquipmentGroupData::FromFile(tablesDirectory / "equipment.json");
    tables.EquipmentImages = EquipmentImage::FromFile(tablesDirectory / "equipment_images.json");
    tables.EquipmentIcons = EquipmentIconData::FromFile(tablesDirectory / "equipment_icons.json");
    // Needs the equipment records, pictures and icons, so it must stay below those three reads. It
    // runs ahead of the mission, offline and wheel files, so an equipment gap is reported before
    // any error in those.
    CheckEquipment(tables, tablesDirectory);
    tables.DailyQuest = MissionData::FromFile(tablesDirectory / "daily_quest.json", "daily_quest");
    tables.Missions = MissionData::FromFile(tablesDirectory / "missions.json", "missions");
    tables.Offline = OfflineData::FromFile(tablesDirectory / "offline.json");
    tables.Wheel = WheelLuckyData::FromFile(tablesDirectory / "wheel.json");

    // The item table's top level bounds the price, box and mission checks below.
    const std::int32_t maxItemLevel = tables.Items.GetMaxLevel();
    const std::string pricesFile = (tablesDirectory / "diamond_prices.json").generic_string();
    for (const ItemNodeData& item : tables.Items._ItemNodeDatas) {
        // Covers the two levels above BuyFromLevel, cut off at the top of the item table. With
        // BuyFromLevel 4 and a maximum of 10, levels 5 and 6 need a price; with a maximum of 5,
        // only level 5 does.
        for (std::int32_t level = item.BuyFromLevel + 1;
             level <= item.BuyFromLevel + 2 && level <= maxItemLevel; ++level) {
            // A negative result counts as no price; a price of 0 passes.
            if (tables.DiamondPrices.GetPrice(level) < 0)
                throw TableError(pricesFile + ": diamond_prices: no price for item level " +
                                 std::to_string(level) + " (sold for diamonds while item level " +
                                 std::to_string(item.Level) + " is the highest unlocked)");
        }
    }
    // A box of an unknown level would open into the table's first item, not the one drawn.
    const std::pair<const RandomReward*, const char*> boxTables[] = {{&tables.Rewards, "reward"},
                                                                     {&tables.TouchBoxes, "touch_box"}};
    // The key serves both as file stem and as array name in the messages: "touch_box" gives
    // touch_box.json and a field path such as touch_box[0].Details[1].ItemLevel. Both indices
    // count from 0.
    for (const auto& [boxTable, key] : boxTables) {
        const std::string file = (tablesDirectory / (std::string(key) + ".json")).generic_string();
        for (std::size_t i = 0; i < boxTable->_RewardProperties.size(); ++i) {
            const RandomReward::RandomRewardProperty& record = boxTable->_RewardProperties[i];
            for (std::size_t d = 0; d < record.Details.size(); ++d)
                if (record.Details[d].ItemLevel > maxItemLevel)
                    throw TableError(file + ": " + key + "[" + std::to_string(i) + "].Details[" +
                                     std::to_string(d) + "].ItemLevel: not an item level of items.json (1.." +
                                     std::to_string(maxItemLevel) + ")");
        }
        // Runs over the player levels rather than the box records, so each uncovered level gets
        // its own warning for each box table, and loading continues.
        for (const LevelData::LevelProperty& level : tables.Levels._LevelProperties) {
            bool covered = false;
            for (const RandomReward::RandomRewardProperty& record : boxTable->_RewardProperties)
                covered = covered || record.Level == level.Level;
            if (!covered)
                Engine::Debug::LogWarning(file + ": no record for player level " +
                                          std::to_string(level.Level) + " (its boxes hold item level 1)");
        }
    }
    // One live mission per kind: a kind in both tables would take the levels of one and the reset
    // of the other.
    const std::string missionsFile = (tablesDirectory / "missions.json").generic_string();
    // Compares each normal mission with the daily quests by kind. The message carries the index in
    // missions.json, so that is the entry it points to, although the clash involves both files.
    for (std::size_t i = 0; i < tables.Missions.size(); ++i)
        for (const MissionData& daily : tables.DailyQuest)
            if (daily.GetId() == tables.Missions[i].GetId())
                throw TableError(missionsFile + ": missions[" + std::to_string(i) +
                                 "].MissionId: the kind is a daily quest too (daily_quest.json)");
    // The same check serves both mission tables, with the key again giving file name and field
    // path.
    const std::pair<const std::vector<MissionData>*, const char*> missionTables[] = {
        {&tables.DailyQuest, "daily_quest"}, {&tables.Missions, "missions"}};
    for (const auto& [missionTable, key] : missionTables) {
        const std::string file = (tablesDirectory / (std::string(key) + ".json")).generic_string();
        for (std::size_t i = 0; i < missionTable->size(); ++i) {
            const MissionData& mission = (*missionTable)[i];
            // LevelTarget is held against the item table for OwnItem missions alone; other kinds
            // skip the check, so their targets may exceed the highest item level.
            if (mission.GetId() != MissionEnums::MissionId::OwnItem)
                continue;
            for (std::size_t p = 0; p < mission._MissionProperties.size(); ++p)
                if (mission._MissionProperties[p].LevelTarget > maxItemLevel)
                    throw TableError(file + ": " + key + "[" + std::to_string(i) + "].MissionProperties[" +
                                     std::to_string(p) +
                                     "].LevelTarget: not an item level of items.json (1.." +
                                     std::to_string(maxItemLevel) + ")");
        }
    }
    // Last pass, warnings only: an item level lacking both a shop record and a colour is logged
    // twice, once for each file.
    for (const ItemNodeData& item : tables.Items._ItemNodeDatas) {
        // The returned record's own Level decides: a lookup that answers with a record of another
        // level counts as missing.
        if (tables.ShopDetails.GetItem(item.Level).Level != item.Level)
            Engine::Debug::LogWarning((tablesDirectory / "shop_details.json").generic_string() +
                                      ": no record for item level " + std::to_string(item.Level));
        bool hasColor = false;
        for (const ColorData::ColorProperty& color : tables.Colors._ColorProperties)
            hasColor = hasColor || color.Level == item.Level;
        if (!hasColor)
            Engine::Debug::LogWarning((tablesDirectory / "colors.json").generic_string() +
                                      ": no record for item level " + std::to_string(item.Level));
    }
    return tables;
}

// Call it on a loaded object before anything reads the two maxima, which are 0 until then. The
// speed-up price is not taken from the tables and keeps its value.
void GameTables::ApplyToGameConfig() const {
    GameConfig::_MaxLevel = Levels.GetMaxLevel();
    GameConfig::_MaxLevelItem = Items.GetMaxLevel();
}
