/*
 * Layers up to three tinted quads over one rectangle. The fill and outline masks have the same
 * pixel size, so both fit the same block, and the shadow is that block moved.
 */
#include "engine/graphics/TextDrawing.h"

#include "engine/graphics/DrawList.h"
#include "engine/graphics/TextRasterizer.h"

namespace Engine {

namespace {

void DrawMask(DrawList& list, const Texture& mask, const Affine2D& map, const Rect& block, Color32 color) {
    if (mask.empty() || color.a == 0)
        return;
    // Local y points up, so yMax is the top edge and takes the mask's first row, v = 0.
    const Vector2 corners[4] = {map.Apply(block.xMin(), block.yMax()), map.Apply(block.xMax(), block.yMax()),
                                map.Apply(block.xMax(), block.yMin()), map.Apply(block.xMin(), block.yMin())};
    const Vector2 uvs[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    list.AddQuad(&mask, corners, uvs, color);
}

} // namespace

void TextDrawing::Draw(DrawList& list, const TextBitmap& bitmap, const Affine2D& localToTarget,
                       const Rect& block, float unitsPerTextPixel, const Color& color,
                       const TextOutline& outline, const TextShadow& shadow) {
    if (bitmap.fill.empty() || color.a <= 0.0f)
        return;
    // The style alone is not enough, as the bitmap may hold no outline mask.
    const bool hasOutline = outline.enabled() && !bitmap.outline.empty();
    if (shadow.enabled()) {
        // The shadow has the silhouette of what it shadows: the outline when there is one.
        Rect moved = block;
        // Moved in local units, so the offset turns and scales with the text: 2 pixels at 0.01
        // units each move it by 0.02.
        moved.x += shadow.offset.x * unitsPerTextPixel;
        moved.y += shadow.offset.y * unitsPerTextPixel;
        DrawMask(list, hasOutline ? bitmap.outline : bitmap.fill, localToTarget, moved,
                 Color32::From(shadow.color.WithAlpha(shadow.color.a * color.a)));
    }
    if (hasOutline)
        DrawMask(list, bitmap.outline, localToTarget, block,
                 Color32::From(outline.color.WithAlpha(outline.color.a * color.a)));
    DrawMask(list, bitmap.fill, localToTarget, block, Color32::From(color));
}

} // namespace Engine
