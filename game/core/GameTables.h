#pragma once
// The shipped economy tables, read together at start-up from the tables folder:
//   items.json (ItemNodeGroupData), levels.json (LevelData), shop_details.json
//   (ItemShopDetail), diamond_prices.json (ItemDiamondPrices), colors.json (ColorData),
//   units.json (Unit), reward.json and touch_box.json (RandomReward: what boxes hold),
//   bonus.json (BonusData: what the bonus car offers), equipment.json, equipment_images.json and
//   equipment_icons.json (EquipmentGroupData, EquipmentImage, EquipmentIconData: the equipment
//   the shop sells, its pictures and the HUD strip's icons), daily_quest.json and missions.json
//   (MissionData: the daily quests and the normal missions), offline.json (OfflineData: the
//   offline earnings' bands), wheel.json (WheelLuckyData: the lucky wheel's sectors).
// A table that is missing, malformed or empty stops start-up with a TableError naming the
// file and the field. Beyond each table's own checks, the diamond price table must price every
// level the shop can offer for diamonds (the two levels above any item's BuyFromLevel), since
// the shop has nothing to show for a missing price, the box tables and the item missions may
// only name item levels of the item table, and a mission kind stands in at most one of the two
// mission tables (the model keeps one live mission per kind). Missing shop details and colours
// only cost a "????" row or a white trail, and a player level without a box-table record only boxes of item
// level 1; they are reported as warnings. Every equipment record must have its picture and every ability that
// has records its HUD icon, as a shop row or a strip without them would show nothing.
#include "game/core/BonusData.h"
#include "game/core/ColorData.h"
#include "game/core/EquipmentData.h"
#include "game/core/ItemDiamondPrices.h"
#include "game/core/ItemNodeGroupData.h"
#include "game/core/ItemShopDetail.h"
#include "game/core/LevelData.h"
#include "game/core/MissionData.h"
#include "game/core/OfflineData.h"
#include "game/core/RandomReward.h"
#include "game/core/Unit.h"
#include "game/core/WheelLuckyData.h"

#include <filesystem>
#include <vector>

struct GameTables {
    ItemNodeGroupData Items;
    LevelData Levels;
    ItemShopDetail ShopDetails;
    ItemDiamondPrices DiamondPrices;
    ColorData Colors;
    Unit Units;
    RandomReward Rewards;    // reward boxes
    RandomReward TouchBoxes; // touch boxes
    BonusData Bonus;
    EquipmentGroupData Equipment;
    EquipmentImage EquipmentImages;
    EquipmentIconData EquipmentIcons;
    std::vector<MissionData> DailyQuest; // reset every UTC day
    std::vector<MissionData> Missions;   // kept
    OfflineData Offline;
    WheelLuckyData Wheel;

    // Reads every table from a folder (DataPath::Tables() for the shipped ones).
    static GameTables Load(const std::filesystem::path& tablesDirectory);
    // Sets the GameConfig values taken from the tables (_MaxLevel, _MaxLevelItem).
    void ApplyToGameConfig() const;
};
