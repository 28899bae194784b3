#pragma once
// Scene decoration that drifts to and fro along x between two ends (a blimp over the track, a
// cloud): each time it is shown it starts at a random x between the ends, at a random speed of
// 0.8 to 1.0 units per second in a random direction; at an end it turns round (a half turn
// about the vertical axis, so its picture faces the way it goes) and draws a new speed.
// Nothing in the game's logic calls it.
#include "engine/scene/Component.h"

class FxMoving : public Engine::Component {
public:
    static constexpr float kMinSpeed = 0.8f;
    static constexpr float kMaxSpeed = 1.0f;

    FxMoving() = default;
    FxMoving(const FxMoving&) = default;

    // Scene data: the two ends of the drift (world x).
    float _StartX = -3.0f;
    float _EndX = 3.0f;

    // State (tests).
    float GetSpeed() const { return m_Speed; }
    int GetDirection() const { return m_Direction; }

    void OnEnable() override;
    void Update() override;

private:
    void Turn(int direction);

    float m_Speed = kMinSpeed;
    int m_Direction = 1; // +1 towards _EndX, -1 towards _StartX
};
