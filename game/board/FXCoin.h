#pragma once
// The payout text of one lap: it appears a little before the finish, rises by one unit in half
// a second and goes back to its pool (FxRaiseGold). A text taken again while still rising
// starts over from its new place.
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "game/core/PoolEnums.h"
#include "game/core/TextView.h"

#include <string_view>

class FXCoin : public Engine::Component {
public:
    static constexpr float kRise = 1.0f;
    static constexpr float kRiseSeconds = 0.5f;

    FXCoin() = default;
    FXCoin(const FXCoin&) = default;

    // Scene data.
    TextView* _TextCoins = nullptr;
    PoolEnums::PoolId _PoolId = PoolEnums::PoolId::FxRaiseGold;

    // Shows text at position and starts the rise.
    void Enable(Engine::Vector3 position, std::string_view text);

    void OnCloned(const Engine::CloneMap& map) override;

private:
    void ReturnToPool();
};
