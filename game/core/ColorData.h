#pragma once
// The speed-up trail colour of racers, per item level. A level without a record is white.
#include "engine/render/Color.h"

#include <cstdint>
#include <filesystem>
#include <vector>

class ColorData {
public:
    struct ColorProperty {
        std::int32_t Level = 0;
        Engine::Color Color;
    };

    ColorData() = default;
    explicit ColorData(std::vector<ColorProperty> colors) : _ColorProperties(std::move(colors)) {}
    // Reads and checks a table file (array "colors", colours as "#RRGGBB" or "#RRGGBBAA");
    // throws TableError naming file and field.
    static ColorData FromFile(const std::filesystem::path& file);

    // The colour of a level (first record wins), white when absent.
    Engine::Color GetColor(std::int32_t level) const;

    std::vector<ColorProperty> _ColorProperties;
};
