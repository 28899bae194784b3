#pragma once
// Where the world lands in a draw target: the main camera's view of the screen (Camera's
// conversions) stretched onto the target, with the target's y pointing down. The composer makes
// one per frame; world renderers convert their corners through it.
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace Engine {

class Camera;

class WorldView {
public:
    // The mapping of camera onto a target of that size (the screen's pixels fill the target).
    static WorldView Of(const Camera& camera, int targetWidth, int targetHeight);

    // World point -> target pixel (origin top-left, y down).
    Vector2 ToTarget(Vector3 world) const {
        return {(world.x - m_Eye.x) * m_UnitX + m_HalfWidth, m_HalfHeight - (world.y - m_Eye.y) * m_UnitY};
    }
    // Target pixels per world unit, vertically (the same horizontally on square pixels).
    float pixelsPerUnit() const { return m_UnitY; }
    // Target pixels per screen pixel (1 when the target is the screen).
    float targetPerScreenPixel() const { return m_TargetPerScreen; }

private:
    Vector3 m_Eye;
    float m_UnitX = 1.0f;
    float m_UnitY = 1.0f;
    float m_HalfWidth = 0.0f;
    float m_HalfHeight = 0.0f;
    float m_TargetPerScreen = 1.0f;
};

} // namespace Engine
