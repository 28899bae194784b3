#pragma once
// The static front through which other game code reaches the bonus controller: each call goes to
// the installed IBonusService (the bonus feature's, which looks up its BonusManager) and does
// nothing while none is installed or the loaded scenes hold no bonus controller. `owner` is the
// calling object and only identifies the caller.
#include "engine/core/Vector3.h"
#include "framework/interface/Front.h"

class IBonusService {
public:
    virtual ~IBonusService() = default;
    virtual void PostPositionBonusReward(Engine::Vector3 position) = 0;
};
using BonusFront = Kestrel::Framework::Interface::Front<IBonusService>;

class BonusManagerExtension {
public:
    static void PostPositionBonusReward(const void* owner, Engine::Vector3 position);
};
