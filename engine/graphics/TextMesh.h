#pragma once
// Text in the world (floating numbers over cars, labels on the board): UTF-8 text drawn at its
// object's transform, turning and scaling with it, ordered with the sprites (see Renderer).
//
// Size: fontSize text pixels, pixelsPerUnit of them per world unit (100, as for sprites). The
// glyphs are rasterised at the size they appear on the target at scale 1, so they are sharp;
// scale tweens stretch the cached picture instead of rasterising again. The anchor names the
// point of the text block that sits on the object's position; alignment places the lines
// within the block. wrapWidth (world units, 0 for none) breaks long lines.
//
// The rasterised text is cached (TextCache): only a change of text, size, weight, outline
// width, wrap width, spacing or alignment rasterises again. Colour changes are free.
#include "engine/anim/IColorTarget.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/TextCache.h"
#include "engine/graphics/TextStyle.h"

#include <string>

namespace Engine {

class TextMesh : public Renderer, public IColorTarget {
public:
    TextMesh() = default;
    explicit TextMesh(std::string text) : m_Text(std::move(text)) {}

    // Content and size.
    const std::string& text() const { return m_Text; }
    void SetText(std::string text) { m_Text = std::move(text); }
    int fontSize() const { return m_FontSize; }
    void SetFontSize(int size) { m_FontSize = size > 0 ? size : m_FontSize; }
    float pixelsPerUnit() const { return m_PixelsPerUnit; }
    void SetPixelsPerUnit(float value) { m_PixelsPerUnit = value > 0.0f ? value : m_PixelsPerUnit; }
    float wrapWidth() const { return m_WrapWidth; }
    void SetWrapWidth(float worldUnits) { m_WrapWidth = worldUnits > 0.0f ? worldUnits : 0.0f; }

    // Look.
    FontStyle fontStyle() const { return m_FontStyle; }
    void SetFontStyle(FontStyle style) { m_FontStyle = style; }
    TextAnchor anchor() const { return m_Anchor; }
    void SetAnchor(TextAnchor anchor) { m_Anchor = anchor; }
    TextAlignment alignment() const { return m_Alignment; }
    void SetAlignment(TextAlignment alignment) { m_Alignment = alignment; }
    float lineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float spacing) { m_LineSpacing = spacing; }
    const Color& color() const { return m_Color; }
    void SetColor(const Color& color) { m_Color = color; }
    const TextOutline& outline() const { return m_Outline; }
    void SetOutline(const TextOutline& outline) { m_Outline = outline; }
    const TextShadow& shadow() const { return m_Shadow; }
    void SetShadow(const TextShadow& shadow) { m_Shadow = shadow; }

    // The cache (rebuild counts for tests and measurements).
    const TextCache& cache() const { return m_Cache; }

    // IColorTarget.
    Color GetTweenColor() const override { return m_Color; }
    void SetTweenColor(const Color& color) override { m_Color = color; }

    void Draw(WorldDrawContext& context) override;

private:
    std::string m_Text;
    int m_FontSize = 32;
    float m_PixelsPerUnit = 100.0f;
    float m_WrapWidth = 0.0f;
    FontStyle m_FontStyle = FontStyle::Normal;
    TextAnchor m_Anchor = TextAnchor::MiddleCenter;
    TextAlignment m_Alignment = TextAlignment::Center;
    float m_LineSpacing = 1.0f;
    Color m_Color{1.0f, 1.0f, 1.0f, 1.0f};
    TextOutline m_Outline;
    TextShadow m_Shadow;
    TextCache m_Cache;
};

} // namespace Engine
