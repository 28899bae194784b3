#pragma once
// The suffixes of big numbers: element u - 1 is the suffix of unit u (1 = thousands, 2 =
// millions, ...). Units past the table reuse the last suffix, so the table should reach
// beyond the largest unit a double can hold (about 102) to keep every number readable.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class Unit {
public:
    struct UnitProperty {
        std::int32_t Id = 0;
        std::string Extension;
    };

    Unit() = default;
    explicit Unit(std::vector<UnitProperty> units) : _UnitProperties(std::move(units)) {}
    // Reads and checks a table file (array "units"); throws TableError naming file and field.
    static Unit FromFile(const std::filesystem::path& file);

    // The suffix at a position of the table (not an Id): the last one past the end, the first
    // one below 0, "" when the table is empty.
    std::string_view GetExtensionWithIndex(std::int32_t index) const;
    std::size_t GetSize() const { return _UnitProperties.size(); }

    std::vector<UnitProperty> _UnitProperties;
};
