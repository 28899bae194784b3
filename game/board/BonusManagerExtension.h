#pragma once
// The static front through which other game code reaches the bonus controller: each call looks
// it up (BonusManager::InstanceLookup) and does nothing while the loaded scenes hold none.
// `owner` is the calling object and only identifies the caller.
#include "engine/core/Vector3.h"

class BonusManagerExtension {
public:
    static void PostPositionBonusReward(const void* owner, Engine::Vector3 position);
};
