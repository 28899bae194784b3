#pragma once
// The static front through which all game code takes objects from and returns them to the
// pools. Every call goes to the installed pool service (IPoolService: the pool manager's,
// installed by game/services); with none installed, or no pool manager in the loaded scenes,
// it does nothing and returns nullptr, so callers must accept nullptr.
#include "engine/scene/Transform.h"
#include "framework/interface/Front.h"
#include "game/core/PoolEnums.h"

class PoolManager;
class PoolRegister;

// The pool service as game code sees it (PoolManager's operations of the same names).
class IPoolService {
public:
    virtual ~IPoolService() = default;
    virtual Engine::Transform* GetPools(PoolEnums::PoolId poolID, bool IsEnable) = 0;
    virtual PoolManager* SetPools(PoolEnums::PoolId poolID, Engine::Transform* poolComponent) = 0;
    virtual PoolManager* RegisterPoolExtension(PoolRegister* poolRegister) = 0;
    virtual PoolManager* RemovePoolExtension(PoolRegister* remover) = 0;
    virtual PoolManager* RemovePoolKeys(PoolEnums::PoolId poolID, bool IsDestroy) = 0;
};
using PoolFront = Kestrel::Framework::Interface::Front<IPoolService>;

class PoolExtension {
public:
    // An object of the pool with its active state set to IsEnable, or nullptr.
    static Engine::Transform* GetPool(PoolEnums::PoolId poolID, bool IsEnable);
    // Returns an object to its pool (deactivating it).
    static PoolManager* SetPool(PoolEnums::PoolId poolID, Engine::Transform* poolComponent);
    // Registers join and leave the manager.
    static PoolManager* RegisterPoolExtension(PoolRegister* poolRegister);
    static PoolManager* RemoverPoolExtension(PoolRegister* remover);
    // Destroys the pool's idle objects and forgets its key.
    static PoolManager* RemovePoolKeyExtension(PoolEnums::PoolId poolID);
};
