#pragma once
// Turns UTF-8 text into glyph masks with the font library (SDL2_ttf). One face covers Latin,
// Cyrillic and Chinese (Noto Sans CJK, its Simplified Chinese face, regular and bold), so a line
// may mix scripts freely.
//
// Output: white glyphs with their coverage in alpha (premultiplied), one mask for the fill and,
// when an outline is asked for, one for the outline; both of the same size, the outline's
// margin included, so they are drawn at the same place. The colour comes at drawing time (the
// back end modulates), which is why a colour change never needs new masks.
//
// Line layout: explicit '\n' breaks; with a wrap width, lines also break after spaces and
// between ideographic characters (never before closing punctuation), and a word longer than the
// width is cut. Each line is aligned within the widest one.
//
// Cost: rasterising is the expensive step and is counted (rasterizationCount), so benchmarks
// and tests can prove that unchanged text is not redrawn. Measuring lays lines out without
// drawing. Fonts open lazily on first use; a missing font file logs one warning and gives
// empty masks.
#include "engine/graphics/TextStyle.h"
#include "engine/graphics/Texture.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct TextLayoutRequest {
    std::string_view text;
    FontStyle style = FontStyle::Normal;
    int pixelSize = 32;       // font size in raster pixels
    int outlinePixels = 0;    // 0: no outline mask
    int wrapWidth = 0;        // raster pixels; 0: no wrapping
    float lineSpacing = 1.0f; // multiple of the font's line height
    TextAlignment alignment = TextAlignment::Left;
};

// The result of a rasterisation.
struct TextBitmap {
    Texture fill;
    Texture outline; // empty without outline
    int width = 0;   // pixels, outline margin included
    int height = 0;
    int margin = 0; // the outline width on every side
    int lineCount = 0;
};

class TextRasterizer {
public:
    // Fonts. Defaults: /usr/share/fonts/opentype/noto/NotoSansCJK-{Regular,Bold}.ttc, face 2.
    static void SetFontFile(FontStyle style, std::string path, int faceIndex);
    static bool IsFontAvailable(FontStyle style);
    // Closes the fonts and the library (they reopen on next use).
    static void Shutdown();

    // Draws the text into out (replacing its masks); false when no font could be used, with out
    // holding empty masks. Counted in rasterizationCount.
    static bool Rasterize(const TextLayoutRequest& request, TextBitmap& out);
    // Size of the laid out block in pixels (outline margin included), without drawing.
    static Vector2 Measure(const TextLayoutRequest& request);
    // The lines the text is laid out in (breaks and wrapping applied), without drawing.
    static std::vector<std::string> LayoutLines(const TextLayoutRequest& request);
    // Advance width of a single line of text, without drawing (caret placement).
    static int MeasureLine(std::string_view line, FontStyle style, int pixelSize);
    // Largest size in [minSize, maxSize] whose block fits in width x height (minSize when none
    // fits), using request's other fields.
    static int BestFitSize(TextLayoutRequest request, int minSize, int maxSize, int width, int height);

    // Rasterisations since start-up.
    static std::uint64_t rasterizationCount();
};

} // namespace Engine
