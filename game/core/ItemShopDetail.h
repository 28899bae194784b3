#pragma once
// What a shop row shows about an item level besides its price: the name and the fills (0..1)
// of its speed and earning bars. A level without a record shows "????" and empty bars.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class ItemShopDetail {
public:
    struct ItemShopProperty {
        std::int32_t Level = -1;
        std::string Name = "????";
        float Speed = 0.0f;   // fill of the speed bar
        float Earning = 0.0f; // fill of the earning bar
    };

    ItemShopDetail() = default;
    explicit ItemShopDetail(std::vector<ItemShopProperty> items) : _ItemShopProperties(std::move(items)) {}
    // Reads and checks a table file (array "shop_details"); throws TableError naming file and field.
    static ItemShopDetail FromFile(const std::filesystem::path& file);

    // Lookups; the first record of the level wins.
    const ItemShopProperty& GetItem(std::int32_t item_level) const; // {-1, "????", 0, 0} when absent
    float GetSpeed(std::int32_t item_level) const;                  // 0 when absent
    float GetEarning(std::int32_t item_level) const;                // 0 when absent
    std::string_view GetName(std::int32_t item_level) const;        // "????" when absent

    std::vector<ItemShopProperty> _ItemShopProperties;
};
