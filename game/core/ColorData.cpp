/*
 * Reads level and colour pairs from a table file and looks a colour up by level. Records keep
 * their file order and need no sorting; a repeated level is stored, but its later records are
 * never returned.
 */
#include "game/core/ColorData.h"

#include "game/core/TableReader.h"

ColorData ColorData::FromFile(const std::filesystem::path& file) {
    const TableReader table(file, "colors");
    std::vector<ColorProperty> colors;
    colors.reserve(table.Size());
    for (std::size_t i = 0; i < table.Size(); ++i) {
        const TableReader::Record record = table.At(i);
        colors.push_back(ColorProperty{record.Int("Level"), record.Color("Color")});
    }
    return ColorData(std::move(colors));
}

Engine::Color ColorData::GetColor(std::int32_t level) const {
    for (const ColorProperty& property : _ColorProperties)
        if (property.Level == level)
            return property.Color;
    return Engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
}
