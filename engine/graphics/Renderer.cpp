/*
 * Reads a transform as an origin and two axis vectors for placing corners.
 */
#include "engine/graphics/Renderer.h"

#include "engine/scene/Transform.h"

namespace Engine {

Renderer::Frame Renderer::FrameOf(const Transform& transform) {
    Frame frame;
    frame.origin = transform.TransformPoint(Vector3(0.0f, 0.0f, 0.0f));
    // Subtracting the origin leaves direction and scale only.
    frame.axisX = transform.TransformPoint(Vector3(1.0f, 0.0f, 0.0f)) - frame.origin;
    frame.axisY = transform.TransformPoint(Vector3(0.0f, 1.0f, 0.0f)) - frame.origin;
    return frame;
}

} // namespace Engine
