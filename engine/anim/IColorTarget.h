#pragma once
// Something with a colour that tweens can fade or recolour: sprite renderers, UI images, text.
// Tweens identify their target by the address of its complete object, so Kill(sprite) and
// Kill(static_cast<IColorTarget*>(sprite)) name the same tweens. An implementation that can be
// freed while tweened kills its tweens first (TweenManager::Kill(this)); scene components get
// that from the engine when they are destroyed.
#include "engine/render/Color.h"

namespace Engine {

class IColorTarget {
public:
    virtual ~IColorTarget() = default;
    virtual Color GetTweenColor() const = 0;
    virtual void SetTweenColor(const Color& color) = 0;
};

} // namespace Engine
