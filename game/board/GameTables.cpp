/*
 * Loads the economy tables from one folder and checks them against each other. Load first reads
 * every file, then requires the diamond prices, then warns about missing shop details and colours.
 * ApplyToGameConfig is a separate step, to be called on a loaded set before the level limits in
 * GameConfig are used.
 */
#include "game/board/GameTables.h"

#include "engine/log/Debug.h"
#include "game/board/GameConfig.h"
#include "game/board/TableReader.h"

#include <string>

GameTables GameTables::Load(const std::filesystem::path& tablesDirectory) {
    GameTables tables;
    tables.Items = ItemNodeGroupData::FromFile(tablesDirectory / "items.json");
    tables.Levels = LevelData::FromFile(tablesDirectory / "levels.json");
    tables.ShopDetails = ItemShopDetail::FromFile(tablesDirectory / "shop_details.json");
    tables.DiamondPrices = ItemDiamondPrices::FromFile(tablesDirectory / "diamond_prices.json");
    tables.Colors = ColorData::FromFile(tablesDirectory / "colors.json");
    tables.Units = Unit::FromFile(tablesDirectory / "units.json");

    const std::int32_t maxItemLevel = tables.Items.GetMaxLevel();
    const std::string pricesFile = (tablesDirectory / "diamond_prices.json").generic_string();
    for (const ItemNodeData& item : tables.Items._ItemNodeDatas) {
        // Checks the two levels above BuyFromLevel, cut off at the highest item level. With
        // BuyFromLevel 5 and a highest level of 6, only level 6 needs a price.
        for (std::int32_t level = item.BuyFromLevel + 1;
             level <= item.BuyFromLevel + 2 && level <= maxItemLevel; ++level) {
            // A negative result stands for a missing price, so a price of 0 passes.
            if (tables.DiamondPrices.GetPrice(level) < 0)
                throw TableError(pricesFile + ": diamond_prices: no price for item level " +
                                 std::to_string(level) + " (sold for diamonds while item level " +
                                 std::to_string(item.Level) + " is the highest unlocked)");
        }
    }
    for (const ItemNodeData& item : tables.Items._ItemNodeDatas) {
        // The returned record's level is compared with the one asked for, so a record of another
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

void GameTables::ApplyToGameConfig() const {
    GameConfig::_MaxLevel = Levels.GetMaxLevel();
    GameConfig::_MaxLevelItem = Items.GetMaxLevel();
}
