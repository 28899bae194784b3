#pragma once
// The look of the speed-up start effect (an object of the FxUIDisplaySpeedUp pool): each time
// it is shown it bursts from small to large with an overshoot and turns a little; its pool
// component takes it back after a set time.
#include "engine/scene/Component.h"

class DisplaySpeedUpEffect : public Engine::Component {
public:
    static constexpr float GrowSeconds = 0.45f;
    static constexpr float StartScale = 0.2f;
    static constexpr float EndScale = 1.6f;

    void OnEnable() override;
    void OnDisable() override;
    int Shown() const { return m_Shown; }

private:
    int m_Shown = 0;
};
