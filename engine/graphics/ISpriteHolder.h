#pragma once
// Something that shows one sprite and lets another component swap it: sprite renderers in the
// world and UI images. Frame animations drive whichever their object has.
namespace Engine {

class Sprite;

class ISpriteHolder {
public:
    virtual ~ISpriteHolder() = default;
    virtual const Sprite* GetHeldSprite() const = 0;
    virtual void SetHeldSprite(const Sprite* sprite) = 0;
};

} // namespace Engine
