/*
 * Combines the camera's pixels per unit with the stretch from screen to target, separately for
 * each axis, so that ToTarget needs only a multiplication and an offset per point.
 */
#include "engine/graphics/WorldView.h"

#include "engine/input/Camera.h"
#include "engine/input/Screen.h"

namespace Engine {

WorldView WorldView::Of(const Camera& camera, int targetWidth, int targetHeight) {
    WorldView view;
    view.m_Eye = camera.transform()->position();
    const float screenWidth = static_cast<float>(Screen::width());
    const float screenHeight = static_cast<float>(Screen::height());
    // With a screen 1080 high and orthographicSize 5, this is 1080 / 10 = 108; a target 540 high
    // halves it, so m_UnitY is 54.
    const float screenPerUnit = screenHeight / (2.0f * camera.orthographicSize());
    const float sx = static_cast<float>(targetWidth) / screenWidth;
    const float sy = static_cast<float>(targetHeight) / screenHeight;
    view.m_UnitX = screenPerUnit * sx;
    view.m_UnitY = screenPerUnit * sy;
    view.m_HalfWidth = 0.5f * static_cast<float>(targetWidth);
    view.m_HalfHeight = 0.5f * static_cast<float>(targetHeight);
    view.m_TargetPerScreen = sy;
    return view;
}

} // namespace Engine
