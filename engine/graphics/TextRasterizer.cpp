/*
 * Turns text into coverage masks with SDL_ttf, and measures it through the same layout so that the
 * two agree. Acquire opens a font on first use and keeps one per style, resized in place. A
 * request's text is sanitised, cut into lines by BreakLines and WrapParagraph and sized by LayOut;
 * Rasterize then renders the lines and blits them into the masks. The font state is shared, so
 * calls must not run at the same time.
 */
#include "engine/graphics/TextRasterizer.h"

#include "engine/graphics/Utf8.h"
#include "engine/log/Debug.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace Engine {

namespace {

// The slot owns its font, and CloseSlot is the one place that frees it. A closed slot has nullptr
// and size 0.
struct FontSlot {
    std::string path;
    int faceIndex = 2;
    TTF_Font* font = nullptr;
    int size = 0;
    bool failed = false; // the file could not be opened; not retried until the path changes
};

struct FontState {
    FontSlot slots[2] = {
        {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2},
        {"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 2},
    };
    bool initialised = false;
    std::uint64_t rasterizations = 0;
};

FontState& Fonts() {
    static FontState state;
    return state;
}

FontSlot& SlotOf(FontStyle style) {
    return Fonts().slots[style == FontStyle::Bold ? 1 : 0];
}

void CloseSlot(FontSlot& slot) {
    if (slot.font != nullptr)
        TTF_CloseFont(slot.font);
    slot.font = nullptr;
    slot.size = 0;
}

// The font of that style at that size, or nullptr. The bold face falls back to the regular one.
TTF_Font* Acquire(FontStyle style, int pixelSize) {
    // The returned font still belongs to its slot. Another Acquire of the same style may resize
    // it, so finish with one size before asking for the next.
    FontState& state = Fonts();
    if (!state.initialised) {
        if (TTF_WasInit() == 0 && TTF_Init() != 0) {
            Debug::LogWarning(std::string("text: the font library did not start: ") + TTF_GetError());
            return nullptr;
        }
        state.initialised = true;
    }
    // A size of 0 becomes 1 and 2000 becomes 1024.
    pixelSize = std::clamp(pixelSize, 1, 1024);
    FontSlot& slot = SlotOf(style);
    if (slot.font == nullptr && !slot.failed) {
        slot.font = TTF_OpenFontIndex(slot.path.c_str(), pixelSize, slot.faceIndex);
        if (slot.font == nullptr) {
            slot.failed = true;
            Debug::LogWarning("text: cannot open font " + slot.path + ": " + TTF_GetError());
        } else {
            slot.size = pixelSize;
            TTF_SetFontHinting(slot.font, TTF_HINTING_LIGHT);
        }
    }
    // The fallback goes one level deep, since a missing regular face returns nullptr.
    if (slot.font == nullptr)
        return style == FontStyle::Bold ? Acquire(FontStyle::Normal, pixelSize) : nullptr;
    if (slot.size != pixelSize) {
        TTF_SetFontSize(slot.font, pixelSize);
        slot.size = pixelSize;
    }
    return slot.font;
}

struct Line {
    std::size_t begin;
    std::size_t end;
};

int Advance(TTF_Font* font, char32_t c) {
    int advance = 0;
    // TTF_GlyphMetrics takes 16-bit characters, so larger ones go straight to the 32-bit call.
    if (c > 0xFFFF ||
        TTF_GlyphMetrics(font, static_cast<Uint16>(c), nullptr, nullptr, nullptr, nullptr, &advance) != 0)
        TTF_GlyphMetrics32(font, static_cast<Uint32>(c), nullptr, nullptr, nullptr, nullptr, &advance);
    return advance;
}

// Cuts one paragraph [begin, end) of text into lines no wider than wrap (see the header).
void WrapParagraph(std::string_view text, std::size_t begin, std::size_t end, TTF_Font* font, int wrap,
                   std::vector<Line>& lines) {
    // Segments: a run of spaces, one ideographic character, or a word; closing punctuation sticks
    // to what precedes it.
    std::size_t lineBegin = begin;
    std::size_t lineEnd = begin; // end of the last segment that is not spaces
    int lineWidth = 0;           // up to lineEnd
    int pendingSpaces = 0;       // width of spaces after lineEnd
    std::size_t i = begin;
    bool lineEmpty = true;
    // Greedy fill: each pass takes one segment and adds it to the open line or closes that line
    // first. With wrap 50, words 20 wide and spaces 5, "aa bb cc" stands at 45 after bb; cc would
    // make 70, so [0, 5) is pushed and the next line begins at offset 6.
    while (i < end) {
        std::size_t length = 1;
        const char32_t first = Utf8::Decode(text, i, length);
        std::size_t segEnd = i + length;
        int segWidth = Advance(font, first);
        const bool spaces = Utf8::IsSpace(first);
        if (spaces) {
            while (segEnd < end) {
                const char32_t c = Utf8::Decode(text, segEnd, length);
                if (!Utf8::IsSpace(c))
                    break;
                segWidth += Advance(font, c);
                segEnd += length;
            }
            // Spaces wait here until a word follows on the same line, so trailing spaces count
            // neither in the width nor in the line.
            if (!lineEmpty)
                pendingSpaces += segWidth;
            else
                lineBegin = lineEnd = segEnd; // no spaces at the start of a wrapped line
            i = segEnd;
            continue;
        }
        if (!Utf8::IsIdeographic(first)) {
            while (segEnd < end) {
                const char32_t c = Utf8::Decode(text, segEnd, length);
                if (Utf8::IsSpace(c) || (Utf8::IsIdeographic(c) && !Utf8::NoBreakBefore(c)))
                    break;
                segWidth += Advance(font, c);
                segEnd += length;
            }
        } else {
            while (segEnd < end) {
                const char32_t c = Utf8::Decode(text, segEnd, length);
                if (!Utf8::NoBreakBefore(c))
                    break;
                segWidth += Advance(font, c);
                segEnd += length;
            }
        }
        // The line is closed at lineEnd, so the spaces at the break belong to neither line. An
        // empty line is not closed, or an overlong first word would leave a blank line above it.
        if (!lineEmpty && lineWidth + pendingSpaces + segWidth > wrap) {
            lines.push_back({lineBegin, lineEnd});
            lineBegin = i;
            lineWidth = 0;
            lineEmpty = true;
            pendingSpaces = 0;
        }
        const int spacesBefore = pendingSpaces;
        pendingSpaces = 0;
        if (lineEmpty && segWidth > wrap) {
            // A word wider than the line: cut it where it stops fitting (at least one character).
            std::size_t cut = i;
            int width = 0;
            while (cut < segEnd) {
                const char32_t c = Utf8::Decode(text, cut, length);
                const int advance = Advance(font, c);
                // Testing cut > i keeps at least one character per line; without it, a character
                // wider than wrap would push empty lines forever. After a push the same character
                // is measured again as the first of the next line.
                if (width + advance > wrap && cut > i) {
                    lines.push_back({i, cut});
                    i = cut;
                    width = 0;
                    continue;
                }
                width += advance;
                cut += length;
            }
            // The rest of the word stays open for more text: 12 characters of width 10 at wrap 50
            // push two lines of 5 and leave 2, with lineWidth 20.
            lineBegin = i;
            lineEnd = segEnd;
            lineWidth = width;
            lineEmpty = false;
            i = segEnd;
            continue;
        }
        lineWidth += spacesBefore + segWidth;
        lineEnd = segEnd;
        lineEmpty = false;
        i = segEnd;
    }
    // An empty or all-space paragraph also gets here and gives an empty line, so blank lines keep
    // their height.
    lines.push_back({lineBegin, lineEmpty ? lineBegin : lineEnd});
}

void BreakLines(std::string_view text, TTF_Font* font, int wrap, std::vector<Line>& lines) {
    std::size_t begin = 0;
    while (true) {
        // The text after the last '\n' is a paragraph too, so "a\n" gives "a" and an empty line.
        std::size_t end = text.find('\n', begin);
        const bool last = end == std::string_view::npos;
        if (last)
            end = text.size();
        std::size_t paragraphEnd = end;
        if (paragraphEnd > begin && text[paragraphEnd - 1] == '\r')
            --paragraphEnd;
        if (wrap > 0)
            WrapParagraph(text, begin, paragraphEnd, font, wrap, lines);
        else
            lines.push_back({begin, paragraphEnd});
        if (last)
            break;
        begin = end + 1;
    }
}

int LineWidth(TTF_Font* font, const std::string& line) {
    if (line.empty())
        return 0;
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0)
        return 0;
    return w;
}

struct Layout {
    std::vector<std::string> lines;
    std::vector<int> widths;
    int maxWidth = 0;
    int height = 0;
    int lineSkip = 0;
    int margin = 0;
};

bool LayOut(const TextLayoutRequest& request, TTF_Font* font, const std::string& text, Layout& layout) {
    std::vector<Line> spans;
    // The spans are byte offsets into text, so the lines must be cut from this copy and not from
    // request.text.
    BreakLines(text, font, request.wrapWidth, spans);
    layout.margin = std::max(0, request.outlinePixels);
    layout.lineSkip = std::max(1, static_cast<int>(std::lround(static_cast<float>(TTF_FontLineSkip(font)) *
                                                               std::max(0.1f, request.lineSpacing))));
    for (const Line& span : spans) {
        layout.lines.emplace_back(text.substr(span.begin, span.end - span.begin));
        layout.widths.push_back(LineWidth(font, layout.lines.back()));
        layout.maxWidth = std::max(layout.maxWidth, layout.widths.back());
    }
    const int count = static_cast<int>(layout.lines.size());
    // Steps lie between lines and the last line takes the full font height: three lines with a
    // skip of 40 and a height of 46 give 126. The margin is not included.
    layout.height = count > 0 ? (count - 1) * layout.lineSkip + TTF_FontHeight(font) : 0;
    return true;
}

// Copies the coverage of a rendered line into mask at (x, y), keeping the larger coverage where
// glyph boxes overlap.
void BlitCoverage(const SDL_Surface* surface, Image& mask, int x, int y) {
    if (surface == nullptr)
        return;
    const auto* base = static_cast<const std::uint8_t*>(surface->pixels);
    const SDL_PixelFormat* format = surface->format;
    for (int row = 0; row < surface->h; ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= mask.Height())
            continue;
        // The pitch counts bytes, so the row is found before the cast. Reading 32-bit pixels
        // relies on RenderLine delivering ARGB8888.
        const auto* src = reinterpret_cast<const std::uint32_t*>(base + row * surface->pitch);
        std::uint32_t* dst = mask.Pixels().data() + static_cast<std::size_t>(ty) * mask.Width();
        for (int col = 0; col < surface->w; ++col) {
            const int tx = x + col;
            if (tx < 0 || tx >= mask.Width())
                continue;
            const std::uint32_t a = (src[col] & format->Amask) >> format->Ashift;
            // Coverage goes into all four bytes, 0x80 as 0x80808080, and the top byte is what a
            // later blit compares with.
            if (a > (dst[tx] >> 24))
                dst[tx] = a * 0x01010101u;
        }
    }
}

// The caller frees the result. It is nullptr for an empty line or a failure, which BlitCoverage
// and SDL_FreeSurface both accept.
SDL_Surface* RenderLine(TTF_Font* font, const std::string& line) {
    if (line.empty())
        return nullptr;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (surface != nullptr && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        surface = converted;
    }
    return surface;
}

int AlignedX(const Layout& layout, int index, TextAlignment alignment) {
    // A line of 60 in a block of 100 has a slack of 40: centred it starts at 20, right-aligned at
    // 40.
    const int slack = layout.maxWidth - layout.widths[static_cast<std::size_t>(index)];
    switch (alignment) {
    case TextAlignment::Center:
        return slack / 2;
    case TextAlignment::Right:
        return slack;
    default:
        return 0;
    }
}

} // namespace

void TextRasterizer::SetFontFile(FontStyle style, std::string path, int faceIndex) {
    FontSlot& slot = SlotOf(style);
    // Closing the slot and clearing failed make the next Acquire open the new file. Text already
    // held in a TextCache is not redrawn by this.
    CloseSlot(slot);
    slot.path = std::move(path);
    slot.faceIndex = faceIndex;
    slot.failed = false;
}

bool TextRasterizer::IsFontAvailable(FontStyle style) {
    TTF_Font* font = Acquire(style, 16);
    // Acquire may return the regular face for a bold request, so the bold slot itself must hold a
    // font.
    return font != nullptr && (style == FontStyle::Normal || SlotOf(style).font != nullptr);
}

void TextRasterizer::Shutdown() {
    FontState& state = Fonts();
    for (FontSlot& slot : state.slots) {
        // Fonts must be closed before TTF_Quit. Clearing failed lets a later Acquire try the files
        // again.
        CloseSlot(slot);
        slot.failed = false;
    }
    if (state.initialised) {
        TTF_Quit();
        state.initialised = false;
    }
}

bool TextRasterizer::Rasterize(const TextLayoutRequest& request, TextBitmap& out) {
    ++Fonts().rasterizations;
    // Reset first, so that an early return does not keep the previous text's sizes.
    out.width = out.height = out.margin = out.lineCount = 0;
    TTF_Font* font = Acquire(request.style, request.pixelSize);
    if (font == nullptr || request.text.empty()) {
        out.fill.SetImage(Image());
        out.outline.SetImage(Image());
        return font != nullptr;
    }
    const std::string text = Utf8::Sanitized(request.text);
    Layout layout;
    LayOut(request, font, text, layout);
    const int margin = layout.margin;
    const int width = layout.maxWidth + 2 * margin;
    const int height = layout.height + 2 * margin;
    // Blank lines alone give no picture: three of them report lineCount 3 with width and height 0.
    if (layout.maxWidth <= 0 || layout.height <= 0) {
        out.fill.SetImage(Image());
        out.outline.SetImage(Image());
        out.lineCount = static_cast<int>(layout.lines.size());
        return true;
    }
    Image fill(width, height);
    const int count = static_cast<int>(layout.lines.size());
    for (int i = 0; i < count; ++i) {
        SDL_Surface* surface = RenderLine(font, layout.lines[static_cast<std::size_t>(i)]);
        BlitCoverage(surface, fill, margin + AlignedX(layout, i, request.alignment),
                     margin + i * layout.lineSkip);
        SDL_FreeSurface(surface);
    }
    Image outline;
    if (margin > 0) {
        outline = Image(width, height);
        // The outline is a setting of the shared font. It must return to 0 afterwards, or later
        // measurements and fills would use outlined glyphs.
        TTF_SetFontOutline(font, margin);
        for (int i = 0; i < count; ++i) {
            // Drawn without the margin the fill is moved by: with margin 2 the box starts 2 pixels
            // further left and up, so its glyphs line up with the fill.
            SDL_Surface* surface = RenderLine(font, layout.lines[static_cast<std::size_t>(i)]);
            // An outlined glyph box grows by the outline on every side.
            BlitCoverage(surface, outline, AlignedX(layout, i, request.alignment), i * layout.lineSkip);
            SDL_FreeSurface(surface);
        }
        TTF_SetFontOutline(font, 0);
    }
    out.fill.SetImage(std::move(fill));
    out.outline.SetImage(std::move(outline));
    out.width = width;
    out.height = height;
    out.margin = margin;
    out.lineCount = count;
    return true;
}

Vector2 TextRasterizer::Measure(const TextLayoutRequest& request) {
    TTF_Font* font = Acquire(request.style, request.pixelSize);
    if (font == nullptr || request.text.empty())
        return {};
    const std::string text = Utf8::Sanitized(request.text);
    Layout layout;
    LayOut(request, font, text, layout);
    // Includes the outline margin on both sides, as the bitmap size does.
    return {static_cast<float>(layout.maxWidth + 2 * layout.margin),
            static_cast<float>(layout.height + 2 * layout.margin)};
}

std::vector<std::string> TextRasterizer::LayoutLines(const TextLayoutRequest& request) {
    TTF_Font* font = Acquire(request.style, request.pixelSize);
    if (font == nullptr || request.text.empty())
        return {};
    const std::string text = Utf8::Sanitized(request.text);
    Layout layout;
    LayOut(request, font, text, layout);
    return layout.lines;
}

int TextRasterizer::MeasureLine(std::string_view line, FontStyle style, int pixelSize) {
    TTF_Font* font = Acquire(style, pixelSize);
    if (font == nullptr)
        return 0;
    // Treated as a single line, with no wrapping and no outline margin.
    return LineWidth(font, Utf8::Sanitized(line));
}

int TextRasterizer::BestFitSize(TextLayoutRequest request, int minSize, int maxSize, int width, int height) {
    minSize = std::max(1, minSize);
    maxSize = std::max(minSize, maxSize);
    int low = minSize;
    int high = maxSize;
    int best = minSize;
    // Binary search, which relies on text growing with its size. For 10 to 20 with 13 as the
    // largest fit, it tries 15, 12, 13 and 14 and returns 13. If nothing fits, minSize comes back.
    // Empty text or a missing font measures 0 by 0, which fits a box of any non-negative size, so
    // the result is maxSize.
    while (low <= high) {
        const int mid = (low + high) / 2;
        request.pixelSize = mid;
        const Vector2 size = Measure(request);
        if (size.x <= static_cast<float>(width) && size.y <= static_cast<float>(height)) {
            best = mid;
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    return best;
}

std::uint64_t TextRasterizer::rasterizationCount() {
    // Counts calls to Rasterize, including those that produce no picture; measuring does not add
    // to it.
    return Fonts().rasterizations;
}

} // namespace Engine
