#pragma once
// The shipped economy tables, read together at start-up from the tables folder:
//   items.json (ItemNodeGroupData), levels.json (LevelData), shop_details.json
//   (ItemShopDetail), diamond_prices.json (ItemDiamondPrices), colors.json (ColorData),
//   units.json (Unit).
// A table that is missing, malformed or empty stops start-up with a TableError naming the
// file and the field. Beyond each table's own checks, the diamond price table must price every
// level the shop can offer for diamonds (the two levels above any item's BuyFromLevel), since
// the shop has nothing to show for a missing price. Missing shop details and colours only cost
// a "????" row or a white trail; they are reported as warnings.
#include "game/board/ColorData.h"
#include "game/board/ItemDiamondPrices.h"
#include "game/board/ItemNodeGroupData.h"
#include "game/board/ItemShopDetail.h"
#include "game/board/LevelData.h"
#include "game/board/Unit.h"

#include <filesystem>

struct GameTables {
    ItemNodeGroupData Items;
    LevelData Levels;
    ItemShopDetail ShopDetails;
    ItemDiamondPrices DiamondPrices;
    ColorData Colors;
    Unit Units;

    // Reads every table from a folder (DataPath::Tables() for the shipped ones).
    static GameTables Load(const std::filesystem::path& tablesDirectory);
    // Sets the GameConfig values taken from the tables (_MaxLevel, _MaxLevelItem).
    void ApplyToGameConfig() const;
};
