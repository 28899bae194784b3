/*
 * Loads the diamond price table and finds prices by scanning it in file order.
 */
#include "game/core/ItemDiamondPrices.h"

#include "game/core/TableReader.h"

ItemDiamondPrices ItemDiamondPrices::FromFile(const std::filesystem::path& file) {
    const TableReader table(file, "diamond_prices");
    std::vector<Prices> prices;
    prices.reserve(table.Size());
    for (std::size_t i = 0; i < table.Size(); ++i) {
        const TableReader::Record record = table.At(i);
        Prices price;
        price.Level = record.Int("Level");
        price.Price = record.Int("Price");
        // Refusing negative prices keeps -1 free as GetPrice's answer for a level without a
        // record; 0 is accepted as a price.
        if (price.Price < 0)
            record.Fail("Price", "negative");
        prices.push_back(price);
    }
    return ItemDiamondPrices(std::move(prices));
}

std::int32_t ItemDiamondPrices::GetPrice(std::int32_t level) const {
    for (const Prices& price : _Prices)
        if (price.Level == level)
            return price.Price;
    return -1;
}
