/*
 * Measures a label and draws it as a bitmap rasterised at the window's scale. RequestAt describes
 * the layout for a given scale: the measuring methods use scale 1 and so answer in canvas pixels,
 * while Populate uses the quantised raster scale. Populate then fits the font size if asked,
 * updates the cached bitmap, converts its size back to canvas units, aligns it in the rectangle
 * and draws it.
 */
#include "engine/ui/Text.h"

#include "engine/graphics/TextDrawing.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// Raster scales in sixteenths, so that float noise in the window's scale never rasterises again.
float Quantised(float scale) {
    // A scale of 1.03 becomes 1.0 and 1.04 becomes 1.0625. The floor of 1/16 keeps the result
    // above zero, as Populate divides by it.
    return std::max(1.0f / 16.0f, std::round(scale * 16.0f) / 16.0f);
}
int Pixels(float canvasPixels, float scale) {
    return static_cast<int>(std::lround(canvasPixels * scale));
}
} // namespace

Text::Text() {
    // Labels do not swallow the pointer: the button under them gets it.
    SetRaycastTarget(false);
}

Text::Text(std::string text, int fontSize) : Text() {
    m_Text = std::move(text);
    SetFontSize(fontSize);
}

TextLayoutRequest Text::RequestAt(float scale, float rectWidth) const {
    TextLayoutRequest request;
    request.text = m_Text;
    request.style = m_FontStyle;
    request.pixelSize = std::max(1, Pixels(static_cast<float>(m_FontSize), scale));
    // An enabled outline keeps at least one pixel however small the scale, since 0 stands for no
    // outline here, just as a wrapWidth of 0 stands for no wrapping.
    request.outlinePixels = m_Outline.enabled() ? std::max(1, Pixels(m_Outline.width, scale)) : 0;
    request.wrapWidth =
        m_Overflow == Overflow::Wrap && rectWidth > 0.0f ? std::max(1, Pixels(rectWidth, scale)) : 0;
    request.lineSpacing = m_LineSpacing;
    request.alignment = AlignmentOf(m_Alignment);
    return request;
}

Vector2 Text::preferredSize() const {
    const RectTransform* rt = rectTransform();
    // The width matters only with Overflow::Wrap; without a rectangle it is 0 and the text is
    // measured unwrapped.
    const float width = rt != nullptr ? rt->rect().width : 0.0f;
    return TextRasterizer::Measure(RequestAt(1.0f, width));
}

int Text::FittedFontSize() const {
    if (!m_BestFit || m_Text.empty())
        return m_FontSize;
    const RectTransform* rt = rectTransform();
    const Rect rect = rt != nullptr ? rt->rect() : Rect();
    const TextLayoutRequest request = RequestAt(1.0f, rect.width);
    return TextRasterizer::BestFitSize(request, std::max(1, m_BestFitMin), request.pixelSize,
                                       Pixels(rect.width, 1.0f), Pixels(rect.height, 1.0f));
}

float Text::CaretOffset(std::size_t byteOffset) const {
    // Counts bytes, not characters; an offset past the end gives the width of the whole text.
    const std::size_t end = std::min(byteOffset, m_Text.size());
    return static_cast<float>(
        TextRasterizer::MeasureLine(std::string_view(m_Text).substr(0, end), m_FontStyle, m_FontSize));
}

void Text::Populate(UIDrawContext& context) {
    if (m_Text.empty())
        return;
    // Checked before any fitting or rasterising, so invisible text costs neither.
    const Color color = DrawColorF(context);
    if (color.a <= 0.0f)
        return;
    const Rect& rect = context.node.rect;
    const float scale = Quantised(context.rasterScale);
    TextLayoutRequest request = RequestAt(scale, rect.width);
    if (m_BestFit) {
        // Remembers what the last fit was made for, so the size search runs again only when the
        // text or one of these numbers changes. The key must be taken before request.pixelSize is
        // overwritten with the fitted size below, or it would not match on the next call.
        const int key[5] = {request.pixelSize, static_cast<int>(m_FontStyle), Pixels(rect.width, scale),
                            Pixels(rect.height, scale), request.outlinePixels};
        if (m_FitSize == 0 || m_FitText != m_Text || !std::equal(key, key + 5, m_FitFor)) {
            m_FitText = m_Text;
            std::copy(key, key + 5, m_FitFor);
            m_FitSize = TextRasterizer::BestFitSize(
                request, std::max(1, Pixels(static_cast<float>(m_BestFitMin), scale)), request.pixelSize,
                key[2], key[3]);
        }
        request.pixelSize = m_FitSize;
    }
    m_Cache.Update(request);
    const TextBitmap& bitmap = m_Cache.bitmap();
    if (bitmap.fill.empty())
        return;
    const float unitsPerPixel = 1.0f / scale;
    const float w = static_cast<float>(bitmap.width) * unitsPerPixel;
    const float h = static_cast<float>(bitmap.height) * unitsPerPixel;
    const float ax = AnchorX(m_Alignment);
    const float ay = AnchorY(m_Alignment);
    // The block's anchor point sits on the same point of the rectangle (left edge on left edge,
    // centre on centre...), the outline margin reaching just outside it.
    const float margin = static_cast<float>(bitmap.margin) * unitsPerPixel;
    // The margin is left out of the alignment and then subtracted: with xMin 0, width 200, w 104,
    // margin 2 and ax 0.5, x is 48, so the text without its margin covers 50 to 150.
    const float x = rect.xMin() + ax * (rect.width - (w - 2.0f * margin)) - margin;
    const float y = rect.yMin() + ay * (rect.height - (h - 2.0f * margin)) - margin;
    // Whole target pixels keep the glyphs crisp when nothing turns or scales the text.
    Rect block(x, y, w, h);
    if (context.toTarget.IsAxisAligned()) {
        const Vector2 corner = context.toTarget.Apply(block.xMin(), block.yMax());
        const Vector2 snapped{std::round(corner.x), std::round(corner.y)};
        if (context.toTarget.a != 0.0f && context.toTarget.d != 0.0f) {
            // The rounding error is in target pixels, so dividing by the transform's factor brings
            // it back to block units: a corner at 10.4 with a = 2 moves the block by -0.2. The
            // check above keeps a zero factor out of the division.
            block.x += (snapped.x - corner.x) / context.toTarget.a;
            block.y += (snapped.y - corner.y) / context.toTarget.d;
        }
    }
    TextDrawing::Draw(context.list, bitmap, context.toTarget, block, 1.0f, color, m_Outline, m_Shadow);
}

} // namespace Engine
