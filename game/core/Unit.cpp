/*
 * Loads number suffixes through TableReader and looks them up by position. Records keep their file
 * order, and Id plays no part in the lookup.
 */
#include "game/core/Unit.h"

#include "game/core/TableReader.h"

Unit Unit::FromFile(const std::filesystem::path& file) {
    const TableReader table(file, "units");
    std::vector<UnitProperty> units;
    units.reserve(table.Size());
    for (std::size_t i = 0; i < table.Size(); ++i) {
        const TableReader::Record record = table.At(i);
        UnitProperty unit{record.Int("Id"), record.String("Extension")};
        // String accepts an empty text, so it is refused here, with the record named in the error.
        if (unit.Extension.empty())
            record.Fail("Extension", "empty");
        units.push_back(std::move(unit));
    }
    return Unit(std::move(units));
}

std::string_view Unit::GetExtensionWithIndex(std::int32_t index) const {
    if (_UnitProperties.empty())
        return {};
    if (index < 0)
        return _UnitProperties.front().Extension;
    // With three suffixes, index 5 gives the third.
    if (static_cast<std::size_t>(index) >= _UnitProperties.size())
        return _UnitProperties.back().Extension;
    return _UnitProperties[static_cast<std::size_t>(index)].Extension;
}
