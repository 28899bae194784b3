/*
 * Builds a layout request at the size the text has on the target, lets the cache rasterise it if
 * needed, then places the bitmap in local units and hands it to TextDrawing.
 */
#include "engine/graphics/TextMesh.h"

#include "engine/graphics/DrawList.h"
#include "engine/graphics/TextDrawing.h"
#include "engine/graphics/WorldView.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void TextMesh::Draw(WorldDrawContext& context) {
    if (m_Text.empty() || m_Color.a <= 0.0f)
        return;
    // Target pixels per text pixel, in eighths so that float noise never rasterises again.
    const float exact = context.view.pixelsPerUnit() / m_PixelsPerUnit;
    // A view of 73 pixels per unit against 100 gives 0.73, rounded to 0.75; a font size of 32 is
    // then rasterised at 24.
    const float scale = std::max(0.125f, std::round(exact * 8.0f) / 8.0f);
    TextLayoutRequest request;
    request.text = m_Text;
    request.style = m_FontStyle;
    request.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(m_FontSize) * scale)));
    request.outlinePixels =
        m_Outline.enabled() ? std::max(1, static_cast<int>(std::lround(m_Outline.width * scale))) : 0;
    request.wrapWidth =
        m_WrapWidth > 0.0f ? static_cast<int>(std::lround(m_WrapWidth * m_PixelsPerUnit * scale)) : 0;
    request.lineSpacing = m_LineSpacing;
    request.alignment = m_Alignment;
    m_Cache.Update(request);
    const TextBitmap& bitmap = m_Cache.bitmap();
    if (bitmap.fill.empty())
        return;

    // Undoes the scale: at 0.75 and 100, a bitmap 150 pixels wide covers 2 units.
    const float unitsPerPixel = 1.0f / (scale * m_PixelsPerUnit);
    const float w = static_cast<float>(bitmap.width) * unitsPerPixel;
    const float h = static_cast<float>(bitmap.height) * unitsPerPixel;
    const Rect block(-AnchorX(m_Anchor) * w, -AnchorY(m_Anchor) * h, w, h);
    const Frame frame = FrameOf(*transform());
    // Three mapped points fix the map, which carries the object's position, rotation and scale.
    const Affine2D map = Affine2D::FromPoints(context.view.ToTarget(frame.origin),
                                              context.view.ToTarget(frame.origin + frame.axisX),
                                              context.view.ToTarget(frame.origin + frame.axisY));
    TextDrawing::Draw(context.list, bitmap, map, block, unitsPerPixel * scale, m_Color, m_Outline, m_Shadow);
}

} // namespace Engine
