#pragma once
// Diamond prices of the item levels the shop sells for diamonds (the two levels above an
// item's BuyFromLevel). The shipped table is checked at start-up to cover every level that can
// fall into that band (see GameTables).
#include <cstdint>
#include <filesystem>
#include <vector>

class ItemDiamondPrices {
public:
    struct Prices {
        std::int32_t Level = 0;
        std::int32_t Price = 0;
    };

    ItemDiamondPrices() = default;
    explicit ItemDiamondPrices(std::vector<Prices> prices) : _Prices(std::move(prices)) {}
    // Reads and checks a table file (array "diamond_prices"); throws TableError naming file and field.
    static ItemDiamondPrices FromFile(const std::filesystem::path& file);

    // The diamond price of a level (first record wins), -1 when absent.
    std::int32_t GetPrice(std::int32_t level) const;

    std::vector<Prices> _Prices;
};
