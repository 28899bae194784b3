/*
 * Turns the sprite into one tinted quad: a rectangle around the pivot in local units, placed by
 * the transform's frame and mapped to the target by the view.
 */
#include "engine/graphics/SpriteRenderer.h"

#include "engine/graphics/DrawList.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/WorldView.h"

namespace Engine {

void SpriteRenderer::Draw(WorldDrawContext& context) {
    if (m_Sprite == nullptr || m_Sprite->texture().empty() || m_Color.a <= 0.0f)
        return;
    const Frame frame = FrameOf(*transform());
    const Vector2 size = m_Sprite->worldSize();
    const Vector2 pivot = m_Sprite->pivot();
    // The pivot is local (0, 0): pivot 0.5 and size 2 give -1 to 1.
    const float x0 = -pivot.x * size.x;
    const float x1 = x0 + size.x;
    const float y0 = -pivot.y * size.y;
    const float y1 = y0 + size.y;
    // Corners from the top-left, clockwise on screen; the picture's top row is v = 0.
    const Vector2 corners[4] = {
        context.view.ToTarget(frame.At(x0, y1)), context.view.ToTarget(frame.At(x1, y1)),
        context.view.ToTarget(frame.At(x1, y0)), context.view.ToTarget(frame.At(x0, y0))};
    // A flip swaps the texture edges while the corners stay put.
    const float u0 = m_FlipX ? 1.0f : 0.0f;
    const float u1 = 1.0f - u0;
    const float v0 = m_FlipY ? 1.0f : 0.0f;
    const float v1 = 1.0f - v0;
    const Vector2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    context.list.AddQuad(&m_Sprite->texture(), corners, uvs, Color32::From(m_Color));
}

} // namespace Engine
