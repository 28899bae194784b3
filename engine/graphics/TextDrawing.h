#pragma once
// Draws a rasterised text block (TextBitmap) as quads: the shadow first, then the outline, then
// the fill, each a white mask tinted by its colour. The block is given in the caller's local
// units (y up) and mapped to the target by one affine map, so world text and UI text share
// the same code. The text's colour alpha also fades its outline and shadow.
#include "engine/graphics/Affine2D.h"
#include "engine/graphics/Rect.h"
#include "engine/graphics/TextStyle.h"

namespace Engine {

class DrawList;
struct TextBitmap;

class TextDrawing {
public:
    // block: where the bitmap lands in local units; unitsPerTextPixel: local units per pixel of
    // the text at its own font size (the unit of shadow offsets).
    static void Draw(DrawList& list, const TextBitmap& bitmap, const Affine2D& localToTarget,
                     const Rect& block, float unitsPerTextPixel, const Color& color,
                     const TextOutline& outline, const TextShadow& shadow);
};

} // namespace Engine
