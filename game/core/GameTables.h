#pragma once
// The shipped economy tables, read together at start-up from the tables folder:
//   items.json (ItemNodeGroupData), levels.json (LevelData), shop_details.json
//   (ItemShopDetail), diamond_prices.json (ItemDiamondPrices), colors.json (ColorData),
//   units.json (Unit), reward.json and touch_box.json (RandomReward: what boxes hold),
//   bonus.json (BonusData: what the bonus car offers), offline.json (OfflineData: the offline
//   earnings' bands), wheel.json (WheelLuckyData: the lucky wheel's sectors).
// A table that is missing, malformed or empty stops start-up with a TableError naming the
// file and the field. Beyond each table's own checks, the diamond price table must price every
// level the shop can offer for diamonds (the two levels above any item's BuyFromLevel), since
// the shop has nothing to show for a missing price, and the box tables may only give item levels
// of the item table. Missing shop details and colours only cost a "????" row or a white trail,
// and a player level without a box-table record only boxes of item level 1; they are reported
// as warnings.
#include "game/core/BonusData.h"
#include "game/core/ColorData.h"
#include "game/core/ItemDiamondPrices.h"
#include "game/core/ItemNodeGroupData.h"
#include "game/core/ItemShopDetail.h"
#include "game/core/LevelData.h"
#include "game/core/OfflineData.h"
#include "game/core/RandomReward.h"
#include "game/core/Unit.h"
#include "game/core/WheelLuckyData.h"

#include <filesystem>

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
    OfflineData Offline;
    WheelLuckyData Wheel;

    // Reads every table from a folder (DataPath::Tables() for the shipped ones).
    static GameTables Load(const std::filesystem::path& tablesDirectory);
    // Sets the GameConfig values taken from the tables (_MaxLevel, _MaxLevelItem).
    void ApplyToGameConfig() const;
};
