#pragma once
// Draws one sprite in the world at its object's transform: the sprite's pivot sits on the
// object's position, its size is the sprite's world size times the object's scale, and it turns
// with the object. The colour multiplies the picture (white shows it as drawn); its alpha fades
// it, which is what colour and fade tweens change. Flips mirror the picture about the pivot.
// Drawing order: see Renderer.
#include "engine/anim/IColorTarget.h"
#include "engine/graphics/ISpriteHolder.h"
#include "engine/graphics/Renderer.h"
#include "engine/render/Color.h"

namespace Engine {

class Sprite;

class SpriteRenderer : public Renderer, public IColorTarget, public ISpriteHolder {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(const Sprite* sprite) : m_Sprite(sprite) {}

    // Picture (nullptr draws nothing).
    const Sprite* sprite() const { return m_Sprite; }
    void SetSprite(const Sprite* sprite) { m_Sprite = sprite; }

    // Look.
    const Color& color() const { return m_Color; }
    void SetColor(const Color& color) { m_Color = color; }
    bool flipX() const { return m_FlipX; }
    void SetFlipX(bool flip) { m_FlipX = flip; }
    bool flipY() const { return m_FlipY; }
    void SetFlipY(bool flip) { m_FlipY = flip; }

    // IColorTarget, ISpriteHolder.
    Color GetTweenColor() const override { return m_Color; }
    void SetTweenColor(const Color& color) override { m_Color = color; }
    const Sprite* GetHeldSprite() const override { return m_Sprite; }
    void SetHeldSprite(const Sprite* sprite) override { m_Sprite = sprite; }

    void Draw(WorldDrawContext& context) override;

private:
    const Sprite* m_Sprite = nullptr;
    Color m_Color{1.0f, 1.0f, 1.0f, 1.0f};
    bool m_FlipX = false;
    bool m_FlipY = false;
};

} // namespace Engine
