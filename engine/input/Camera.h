#pragma once
// An orthographic camera component. orthographicSize is half the visible height in world units;
// the visible width follows the screen's aspect. The camera looks along +z from its transform's
// position; screen (0, 0) is the bottom-left pixel corner.
//
// Camera::main() is the first enabled camera of an active object, in order of enabling; the
// game has one.
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

namespace Engine {

class Camera : public Component {
public:
    Camera() = default;
    explicit Camera(float orthographicSize) : m_OrthographicSize(orthographicSize) {}

    // The main camera, or nullptr.
    static Camera* main();

    // Projection.
    float orthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float size) { m_OrthographicSize = size > 0.0f ? size : m_OrthographicSize; }
    float aspect() const; // screen width / height

    // Conversions. ScreenToWorldPoint: world z = camera z + screen z (distance from the camera);
    // WorldToScreenPoint: screen z = world z - camera z.
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float m_OrthographicSize = 5.0f;
};

} // namespace Engine
