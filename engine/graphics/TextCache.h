#pragma once
// The rasterised form of one piece of text, kept until something that changes the glyphs
// changes: the characters, font size or weight, outline width, wrap width, line spacing or
// alignment. Colour, opacity, position and scale are applied when drawing and never cause a
// rebuild, so steady text costs no rasterisation at all (see TextRasterizer's counter).
#include "engine/graphics/TextRasterizer.h"

#include <string>

namespace Engine {

class TextCache {
public:
    // Rasterises when the request differs from the cached one (or nothing is cached yet);
    // returns true when it did.
    bool Update(const TextLayoutRequest& request);
    const TextBitmap& bitmap() const { return m_Bitmap; }
    bool valid() const { return m_Valid; }
    // Rebuilds of this cache since it was made.
    int rebuildCount() const { return m_Rebuilds; }
    // Forces the next Update to rasterise (fonts replaced).
    void Invalidate() { m_Valid = false; }

private:
    bool Matches(const TextLayoutRequest& request) const;

    std::string m_Text;
    FontStyle m_Style = FontStyle::Normal;
    int m_PixelSize = 0;
    int m_OutlinePixels = 0;
    int m_WrapWidth = 0;
    float m_LineSpacing = 1.0f;
    TextAlignment m_Alignment = TextAlignment::Left;
    bool m_Valid = false;
    int m_Rebuilds = 0;
    TextBitmap m_Bitmap;
};

} // namespace Engine
