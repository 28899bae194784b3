#pragma once
// Something with a colour that tweens can fade or recolour: sprite renderers, UI images, text.
// Tweens identify their target by the address of its complete object, so Kill(sprite) and
// Kill(static_cast<IColorTarget*>(sprite)) name the same tweens. When the implementation is a
// scene component, its tweens end by themselves once it is freed; any other implementation
// kills its tweens (TweenManager::Kill(this)) before it goes.
#include "engine/render/Color.h"

namespace Engine {

class IColorTarget {
public:
    virtual ~IColorTarget() = default;
    virtual Color GetTweenColor() const = 0;
    virtual void SetTweenColor(const Color& color) = 0;
};

} // namespace Engine
