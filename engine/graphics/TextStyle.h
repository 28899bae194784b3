#pragma once
// The look of a piece of text, shared by world text (TextMesh) and UI text (Text): weight,
// alignment of the block in its box, line spacing, an optional outline and drop shadow.
// Sizes and offsets are in text pixels at the text's own font size; the drawing code scales
// them with the raster scale like the glyphs.
#include "engine/core/Vector2.h"
#include "engine/render/Color.h"

namespace Engine {

enum class FontStyle { Normal, Bold };

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class TextAlignment { Left, Center, Right };

// Horizontal alignment part of an anchor (0 left, 0.5 centre, 1 right) and vertical part (0 lower,
// 0.5 middle, 1 upper).
constexpr float AnchorX(TextAnchor anchor) {
    return static_cast<float>(static_cast<int>(anchor) % 3) * 0.5f;
}
constexpr float AnchorY(TextAnchor anchor) {
    return 1.0f - static_cast<float>(static_cast<int>(anchor) / 3) * 0.5f;
}
constexpr TextAlignment AlignmentOf(TextAnchor anchor) {
    return static_cast<TextAlignment>(static_cast<int>(anchor) % 3);
}

// An outline around every glyph; none when width <= 0.
struct TextOutline {
    Color color{0.0f, 0.0f, 0.0f, 1.0f};
    float width = 0.0f;
    bool enabled() const { return width > 0.0f; }
};

// A copy of the text (with its outline) drawn behind it; none when the offset is zero or the
// colour transparent. offset: +x right, +y up.
struct TextShadow {
    Color color{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 offset{0.0f, 0.0f};
    bool enabled() const { return color.a > 0.0f && (offset.x != 0.0f || offset.y != 0.0f); }
};

} // namespace Engine
