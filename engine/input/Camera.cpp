/*
 * Converts between screen pixels and world units around the camera's position, and keeps the list
 * of enabled cameras from which main takes the front. Both conversions use the screen height for x
 * and y alike, which makes them inverses of each other while the screen and the camera stay
 * unchanged.
 */
#include "engine/input/Camera.h"

#include "engine/input/Screen.h"

#include <algorithm>
#include <vector>

namespace Engine {

namespace {
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}
} // namespace

Camera* Camera::main() {
    const auto& cameras = Enabled();
    return cameras.empty() ? nullptr : cameras.front();
}

float Camera::aspect() const {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const {
    const Vector3 eye = transform()->position();
    // With orthographicSize 5 and a height of 1000 a pixel is 0.01 units, so screen y 750 lies 250
    // pixels above the centre, 2.5 units above the eye.
    const float unitsPerPixel = 2.0f * m_OrthographicSize / static_cast<float>(Screen::height());
    return {eye.x + (screenPoint.x - 0.5f * static_cast<float>(Screen::width())) * unitsPerPixel,
            eye.y + (screenPoint.y - 0.5f * static_cast<float>(Screen::height())) * unitsPerPixel,
            eye.z + screenPoint.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
    const Vector3 eye = transform()->position();
    const float pixelsPerUnit = static_cast<float>(Screen::height()) / (2.0f * m_OrthographicSize);
    return {(worldPoint.x - eye.x) * pixelsPerUnit + 0.5f * static_cast<float>(Screen::width()),
            (worldPoint.y - eye.y) * pixelsPerUnit + 0.5f * static_cast<float>(Screen::height()),
            worldPoint.z - eye.z};
}

// A camera that is disabled and enabled again joins at the back, so another enabled camera takes
// over as main.
void Camera::OnEnable() {
    Enabled().push_back(this);
}

void Camera::OnDisable() {
    auto& cameras = Enabled();
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

} // namespace Engine
