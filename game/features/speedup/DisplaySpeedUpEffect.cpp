/*
 * Replays the growth tween whenever the object is enabled; disabling it kills the tween.
 */
#include "game/features/speedup/DisplaySpeedUpEffect.h"

#include "engine/anim/TimedSystems.h"
#include "engine/scene/GameObject.h"

void DisplaySpeedUpEffect::OnEnable() {
    ++m_Shown;
    Engine::Transform& self = *transform();
    // A tween still running from an earlier showing would fight the start scale set next.
    Engine::Tweens().Kill(this);
    self.SetLocalScale(Engine::Vector3::one() * StartScale);
    Engine::Tweens()
        .Scale(self, EndScale, GrowSeconds)
        ->SetEase(Engine::Ease::OutBack)
        ->SetTarget(this)
        ->SetLink(this);
}

void DisplaySpeedUpEffect::OnDisable() {
    Engine::Tweens().Kill(this);
}
