/*
 * Draws a named picture stretched to a chosen world size. Setting the name looks the sprite up at
 * once, and drawing repeats the lookup while it has found nothing. With a positive size the quad
 * is built here from the object's frame; otherwise the base renderer draws.
 */
#include "game/core/SpriteView.h"

#include "engine/graphics/DrawList.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Sprites.h"
#include "engine/graphics/WorldView.h"

SpriteView::SpriteView(std::string_view spriteName, int sortingOrder) {
    SetSortingOrder(sortingOrder);
    SetSpriteName(spriteName);
}

void SpriteView::SetSpriteName(std::string_view name) {
    // The same name is looked up again while no sprite is held, since it may have been registered
    // in the meantime.
    if (name == m_SpriteName && sprite() != nullptr)
        return;
    m_SpriteName.assign(name.data(), name.size());
    SetSprite(m_SpriteName.empty() ? nullptr : Engine::Sprites::Get(m_SpriteName));
}

void SpriteView::Draw(Engine::WorldDrawContext& context) {
    // Pictures registered after the name was set are found when they are first drawn.
    if (sprite() == nullptr && !m_SpriteName.empty())
        SetSprite(Engine::Sprites::Get(m_SpriteName));
    const Engine::Sprite* picture = sprite();
    // Both sides must be positive for the quad below; a missing picture is left to the base class
    // as well.
    if (m_Size.x <= 0.0f || m_Size.y <= 0.0f || picture == nullptr) {
        SpriteRenderer::Draw(context);
        return;
    }
    if (picture->texture().empty() || color().a <= 0.0f)
        return;
    const Frame frame = FrameOf(*transform());
    const Engine::Vector2 pivot = picture->pivot();
    // The pivot is a fraction of the size, so it stays on the object's position: pivot 0.5 and
    // width 2 give x from -1 to 1.
    const float x0 = -pivot.x * m_Size.x;
    const float x1 = x0 + m_Size.x;
    const float y0 = -pivot.y * m_Size.y;
    const float y1 = y0 + m_Size.y;
    // Corners from the top-left, clockwise on screen; the picture's top row is v = 0.
    const Engine::Vector2 corners[4] = {
        context.view.ToTarget(frame.At(x0, y1)), context.view.ToTarget(frame.At(x1, y1)),
        context.view.ToTarget(frame.At(x1, y0)), context.view.ToTarget(frame.At(x0, y0))};
    // A flip swaps texture coordinates and leaves the corners alone, so the picture mirrors inside
    // the same rectangle.
    const float u0 = flipX() ? 1.0f : 0.0f;
    const float u1 = 1.0f - u0;
    const float v0 = flipY() ? 1.0f : 0.0f;
    const float v1 = 1.0f - v0;
    const Engine::Vector2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    context.list.AddQuad(&picture->texture(), corners, uvs, Engine::Color32::From(color()));
}
