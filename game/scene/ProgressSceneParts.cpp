/*
 * Hangs the progression features on the parts the HUD build returned. The equipment strip goes
 * under the HUD object and the two dialogs on the dialog canvas; each is skipped when the part
 * that carries it is null. The start effect needs neither, so its template and pool are made in
 * every case.
 */
#include "game/scene/ProgressSceneParts.h"

#include "engine/graphics/ParticleEmitter.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/core/EffectView.h"
#include "game/core/SpriteView.h"
#include "game/features/coca/UICocaView.h"
#include "game/features/equipment/UIEquipmentView.h"
#include "game/features/speedup/DisplaySpeedUpEffect.h"
#include "game/features/speedup/UISpeedUpView.h"
#include "game/hud/UIGameManager.h"
#include "game/services/PoolComponent.h"
#include "game/services/PoolRegister.h"

namespace {

// Drawing order of the start effect: over the track, the racers and their payouts.
constexpr int kOrderEffect = 90;
// Seconds the start effect shows before its pool takes it back.
constexpr float kEffectSeconds = 1.1f;

// One burst fills the whole budget of 30 particles. A spark lives at most 0.9 s, so a burst at the
// start has faded before kEffectSeconds (1.1 s) ends.
Engine::ParticleSettings StartSparks() {
    Engine::ParticleSettings sparks;
    sparks.duration = 0.7f;
    sparks.playOnAwake = false;
    sparks.burstCount = 30;
    sparks.maxParticles = 30;
    sparks.lifetimeMin = 0.5f;
    sparks.lifetimeMax = 0.9f;
    sparks.speedMin = 2.5f;
    sparks.speedMax = 4.5f;
    sparks.sizeMin = 0.12f;
    sparks.sizeMax = 0.24f;
    sparks.gravity = {0.0f, 0.0f};
    sparks.drag = 1.2f;
    sparks.startColor = Engine::Color::Hex(0x9FE8FF);
    sparks.endColor = Engine::Color::Hex(0x42A5F5, 0.0f);
    return sparks;
}

// The speed-up start effect's template (inactive) and the pool that copies it.
void BuildStartEffect() {
    Engine::GameObject* templates = Engine::GameObject::Create("SpeedUpTemplates");
    Engine::GameObject* effect = Engine::GameObject::Create("SpeedUpStart", &templates->transform());
    // The template stays inactive so that it neither shows nor plays; it is there to be copied.
    effect->SetActive(false);
    effect->AddComponent<SpriteView>("fx_glow", kOrderEffect)->SetSize({3.2f, 3.2f});
    Engine::GameObject* icon = Engine::GameObject::Create("Icon", &effect->transform());
    icon->AddComponent<SpriteView>("icon_speedup", kOrderEffect + 1)->SetSize({1.8f, 1.8f});
    auto* sparks = effect->AddComponent<EffectView>("fx_spark", StartSparks());
    // Replaces playOnAwake, which StartSparks turns off: a pooled copy must spark at each
    // enabling, not just once.
    sparks->playOnEnable = true;
    sparks->SetSortingOrder(kOrderEffect + 2);
    effect->AddComponent<DisplaySpeedUpEffect>();
    auto* back = effect->AddComponent<PoolComponent>();
    // Must be the same id as the pool entry below.
    back->poolID = PoolEnums::PoolId::FxUIDisplaySpeedUp;
    back->duration = kEffectSeconds;

    auto* pools = Engine::GameObject::Create("SpeedUpPools")->AddComponent<PoolRegister>();
    pools->poolData.push_back({PoolEnums::PoolId::FxUIDisplaySpeedUp, effect, 1, true});
}

} // namespace

void ProgressSceneParts::Build(const HudSceneParts::Parts& hud,
                               const std::shared_ptr<const GameSceneData>& data) {
    if (hud.hud != nullptr)
        UIEquipmentView::Build(hud.hud->gameObject()->transform(), data);
    BuildStartEffect();
    if (hud.dialogCanvas != nullptr) {
        Engine::Transform& dialogs = hud.dialogCanvas->gameObject()->transform();
        // Found by its path of object names, so renaming any of them in the HUD leaves this null;
        // the dialog is built all the same.
        Engine::Transform* speedUpButton =
            hud.hud != nullptr ? hud.hud->gameObject()->transform().Find("hud.bottom/hud.buttons/speedup")
                               : nullptr;
        UISpeedUpView::Build(dialogs, speedUpButton);
        UICocaView::Build(dialogs);
    }
}
