#pragma once
// The static front through which all game code takes objects from and returns them to the
// pools. Every call goes to the installed pool service (IPoolService: the pool manager's,
// installed by game/services); with none installed, or no pool manager in the loaded scenes,
// it does nothing and returns nullptr, so callers must accept nullptr.
//
// The registers that make copies on demand (IPoolSource: the scene's PoolRegister components)
// join for as long as the token of RegisterPoolExtension lives; the pool manager asks every
// joined register, in the order they joined, through PoolSourceFront::ForEach.
#include "engine/scene/Transform.h"
#include "framework/interface/Front.h"
#include "game/core/PoolEnums.h"

class PoolManager;

// The pool service as game code sees it (PoolManager's operations of the same names).
class IPoolService {
public:
    virtual ~IPoolService() = default;
    virtual Engine::Transform* GetPools(PoolEnums::PoolId poolID, bool IsEnable) = 0;
    virtual PoolManager* SetPools(PoolEnums::PoolId poolID, Engine::Transform* poolComponent) = 0;
    virtual PoolManager* RemovePoolKeys(PoolEnums::PoolId poolID, bool IsDestroy) = 0;
};
using PoolFront = Kestrel::Framework::Interface::Front<IPoolService>;

// A register as the pool manager sees it (PoolRegister's operation of the same name).
class IPoolSource {
public:
    virtual ~IPoolSource() = default;
    // One more copy for the pool, or nullptr when this register may not make one.
    virtual Engine::Transform* InstancePool(PoolEnums::PoolId poolID) = 0;
};
using PoolSourceFront = Kestrel::Framework::Interface::Front<IPoolSource>;

class PoolExtension {
public:
    // An object of the pool with its active state set to IsEnable, or nullptr.
    static Engine::Transform* GetPool(PoolEnums::PoolId poolID, bool IsEnable);
    // Returns an object to its pool (deactivating it).
    static PoolManager* SetPool(PoolEnums::PoolId poolID, Engine::Transform* poolComponent);
    // A register joins for as long as the returned token lives; RemoverPoolExtension ends it
    // early (the token is empty afterwards).
    [[nodiscard]] static PoolSourceFront::Token RegisterPoolExtension(IPoolSource& poolRegister);
    static void RemoverPoolExtension(PoolSourceFront::Token& remover);
    // Destroys the pool's idle objects and forgets its key.
    static PoolManager* RemovePoolKeyExtension(PoolEnums::PoolId poolID);
};
