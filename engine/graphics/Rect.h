#pragma once
// An axis-aligned rectangle: a corner (x, y) and a size. In canvas space the corner is the
// bottom-left one (y up); in a draw target it is the top-left one (y down). A plain value.
#include "engine/core/Vector2.h"

#include <algorithm>

namespace Engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    // Construction
    constexpr Rect() = default;
    constexpr Rect(float xValue, float yValue, float w, float h)
        : x(xValue), y(yValue), width(w), height(h) {}
    static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    // Edges and centre
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr bool empty() const { return !(width > 0.0f) || !(height > 0.0f); }

    // Tests (edges: min inclusive, max exclusive)
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    constexpr bool Overlaps(const Rect& o) const {
        return o.x < x + width && x < o.x + o.width && o.y < y + height && y < o.y + o.height;
    }
    // The common part; an empty rectangle (size 0) when they do not overlap.
    static Rect Intersect(const Rect& a, const Rect& b) {
        const float x0 = std::max(a.xMin(), b.xMin());
        const float y0 = std::max(a.yMin(), b.yMin());
        const float x1 = std::min(a.xMax(), b.xMax());
        const float y1 = std::min(a.yMax(), b.yMax());
        return x1 > x0 && y1 > y0 ? MinMax(x0, y0, x1, y1) : Rect(x0, y0, 0.0f, 0.0f);
    }
    constexpr bool operator==(const Rect&) const = default;
};

} // namespace Engine
