#pragma once
// Clips everything below its object to its object's rectangle, for drawing and for the pointer:
// the part of a scrolled list outside its viewport is neither seen nor clickable. Clips of nested
// masks intersect. The clip is the axis-aligned bounds of the rectangle in canvas space.
#include "engine/scene/Component.h"

namespace Engine {

class RectMask : public Component {
public:
    RectMask() { TagKind(kRectMaskKind); }
    RectMask(const RectMask&) = default;
};
template <> struct ComponentKindOf<RectMask> { static constexpr std::uint8_t value = kRectMaskKind; };

} // namespace Engine
