/*
 * Drifts a decoration between two x limits. OnEnable draws its place, speed and direction, and
 * Update moves it by them each frame; both change direction through Turn, which keeps m_Direction
 * and the mirrored picture in step.
 */
#include "game/board/FxMoving.h"

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

#include <algorithm>

void FxMoving::OnEnable() {
    Engine::Transform* body = transform();
    // The ends may come in either order: _StartX 3 and _EndX -3 still give low -3 and high 3.
    const float low = std::min(_StartX, _EndX);
    const float high = std::max(_StartX, _EndX);
    const Engine::Vector3 at = body->position();
    body->SetPosition({Engine::Random::Range(low, high), at.y, 0.0f});
    m_Speed = Engine::Random::Range(kMinSpeed, kMaxSpeed);
    Turn(Engine::Random::Range(0, 2) == 0 ? -1 : 1);
}

void FxMoving::Update() {
    Engine::Transform* body = transform();
    const float low = std::min(_StartX, _EndX);
    const float high = std::max(_StartX, _EndX);
    Engine::Vector3 at = body->position();
    at.x += static_cast<float>(m_Direction) * m_Speed * Engine::Time::deltaTime();
    if (at.x >= high || at.x <= low) {
        // An overshoot is put back on the end: with high at 3, an x of 3.02 becomes 3 and the
        // direction -1.
        at.x = std::clamp(at.x, low, high);
        Turn(at.x >= high ? -1 : 1);
        m_Speed = Engine::Random::Range(kMinSpeed, kMaxSpeed);
    }
    body->SetPosition(at);
}

void FxMoving::Turn(int direction) {
    m_Direction = direction;
    // A half turn about the vertical axis shows the picture mirrored: in the plane that is a
    // negative x scale.
    Engine::Transform* body = transform();
    Engine::Vector3 scale = body->localScale();
    // The sign is dropped first, so that turning the same way twice does not flip the picture
    // back.
    const float size = scale.x < 0.0f ? -scale.x : scale.x;
    scale.x = direction >= 0 ? size : -size;
    body->SetLocalScale(scale);
}
