/*
 * Shows a payout text as a pooled object: Enable places it and starts the rise, and the tween's
 * end returns it through ReturnToPool.
 */
#include "game/board/FXCoin.h"

#include "engine/anim/TimedSystems.h"
#include "engine/scene/GameObject.h"
#include "game/core/PoolExtension.h"

void FXCoin::Enable(Engine::Vector3 position, std::string_view text) {
    Engine::GameObject* self = gameObject();
    if (!self->activeSelf())
        self->SetActive(true);
    if (_TextCoins != nullptr)
        _TextCoins->SetText(text);
    Engine::Transform& body = self->transform();
    Engine::TweenManager& tweens = Engine::Tweens();
    // A rise still running would put the text back into its pool under the new one.
    tweens.Kill(&body);
    body.SetPosition(position);
    // From y 2 the text rises to y 3.
    tweens.MoveY(body, position.y + kRise, kRiseSeconds)->OnComplete({this, &FXCoin::ReturnToPool});
}

void FXCoin::OnCloned(const Engine::CloneMap& map) {
    // Points the clone at its own text instead of the template's.
    _TextCoins = map.MapComponent(_TextCoins);
}

void FXCoin::ReturnToPool() {
    PoolExtension::SetPool(_PoolId, transform());
}
