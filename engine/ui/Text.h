#pragma once
// Text on a canvas: UTF-8 text laid out in the widget's rectangle. alignment places the block
// in the rectangle and the lines within it; with Wrap overflow long lines break at the
// rectangle's width (Overflow lets them run on); text taller than the rectangle runs out of it
// vertically. bestFit shrinks the font (down to bestFitMinSize) until the text fits, for the
// languages whose texts run longer.
//
// The glyphs are rasterised at the canvas's scale on the target (sharp at any window size) and
// cached: only a change of text, size, weight, outline width, wrap width, spacing or alignment
// (or of the window's scale) rasterises again. Colour, opacity, position and scale tweens cost
// nothing. fontSize, outline width and shadow offsets are in canvas pixels.
#include "engine/graphics/TextCache.h"
#include "engine/graphics/TextStyle.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace Engine {

class Text : public Graphic {
public:
    enum class Overflow { Wrap, Overflow };

    Text();
    explicit Text(std::string text, int fontSize = 32);

    // Content.
    const std::string& text() const { return m_Text; }
    void SetText(std::string text) { m_Text = std::move(text); }

    // Font and layout.
    int fontSize() const { return m_FontSize; }
    void SetFontSize(int size) { m_FontSize = size > 0 ? size : m_FontSize; }
    FontStyle fontStyle() const { return m_FontStyle; }
    void SetFontStyle(FontStyle style) { m_FontStyle = style; }
    TextAnchor alignment() const { return m_Alignment; }
    void SetAlignment(TextAnchor alignment) { m_Alignment = alignment; }
    float lineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float spacing) { m_LineSpacing = spacing > 0.0f ? spacing : m_LineSpacing; }
    Overflow horizontalOverflow() const { return m_Overflow; }
    void SetHorizontalOverflow(Overflow overflow) { m_Overflow = overflow; }
    bool bestFit() const { return m_BestFit; }
    void SetBestFit(bool fit, int minSize = 10) {
        m_BestFit = fit;
        m_BestFitMin = minSize > 0 ? minSize : 1;
    }
    int bestFitMinSize() const { return m_BestFitMin; }

    // Decoration.
    const TextOutline& outline() const { return m_Outline; }
    void SetOutline(const TextOutline& outline) { m_Outline = outline; }
    const TextShadow& shadow() const { return m_Shadow; }
    void SetShadow(const TextShadow& shadow) { m_Shadow = shadow; }

    // Size of the laid out text in canvas pixels at fontSize (wrapped at the rectangle's width
    // with Wrap overflow), measured without rasterising.
    Vector2 preferredSize() const;
    // The font size in canvas pixels that the text is drawn at in its rectangle at raster scale
    // 1: best fit's choice (the layout of Populate, measured without rasterising), or fontSize
    // without best fit. Label checks compare it with fontSize.
    int FittedFontSize() const;
    // Left edge of the character at byteOffset in the first line, in canvas pixels from the
    // block's left edge (the input field's caret).
    float CaretOffset(std::size_t byteOffset) const;

    // The cache (rebuild counts for tests and measurements).
    const TextCache& cache() const { return m_Cache; }

    void Populate(UIDrawContext& context) override;

private:
    TextLayoutRequest RequestAt(float scale, float rectWidth) const;

    std::string m_Text;
    int m_FontSize = 32;
    FontStyle m_FontStyle = FontStyle::Normal;
    TextAnchor m_Alignment = TextAnchor::MiddleCenter;
    float m_LineSpacing = 1.0f;
    Overflow m_Overflow = Overflow::Wrap;
    bool m_BestFit = false;
    int m_BestFitMin = 10;
    TextOutline m_Outline;
    TextShadow m_Shadow;
    TextCache m_Cache;
    // Best fit is searched again only when its inputs change.
    std::string m_FitText;
    int m_FitFor[5] = {0, 0, 0, 0, 0}; // size, style, width, height, outline
    int m_FitSize = 0;
};

} // namespace Engine
