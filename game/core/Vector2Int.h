#pragma once
// A cell of the merge grid, (column, row); (-1, -1) means none.
#include <cstdint>

struct Vector2Int {
    std::int32_t x = -1;
    std::int32_t y = -1;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(std::int32_t column, std::int32_t row) : x(column), y(row) {}
    constexpr bool operator==(const Vector2Int&) const = default;
};
