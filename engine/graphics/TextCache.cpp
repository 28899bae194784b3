/*
 * Compares each request with the stored one and rasterises on a difference, keeping the request's
 * fields as the next key.
 */
#include "engine/graphics/TextCache.h"

namespace Engine {

bool TextCache::Update(const TextLayoutRequest& request) {
    if (m_Valid && Matches(request))
        return false;
    m_Text.assign(request.text);
    m_Style = request.style;
    m_PixelSize = request.pixelSize;
    m_OutlinePixels = request.outlinePixels;
    m_WrapWidth = request.wrapWidth;
    m_LineSpacing = request.lineSpacing;
    m_Alignment = request.alignment;
    // The result is not checked: without a font, an empty bitmap stays cached until the request
    // changes or Invalidate is called.
    TextRasterizer::Rasterize(request, m_Bitmap);
    m_Valid = true;
    ++m_Rebuilds;
    return true;
}

bool TextCache::Matches(const TextLayoutRequest& request) const {
    return request.pixelSize == m_PixelSize && request.style == m_Style &&
           request.outlinePixels == m_OutlinePixels && request.wrapWidth == m_WrapWidth &&
           request.lineSpacing == m_LineSpacing && request.alignment == m_Alignment && request.text == m_Text;
}

} // namespace Engine
