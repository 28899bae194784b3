#pragma once
// The static front through which all game code takes objects from and returns them to the
// pools. Every call first looks up the scene's pool manager (Singleton::InstanceLookup); with
// none in the loaded scenes it does nothing and returns nullptr, so callers must accept nullptr.
#include "engine/scene/Transform.h"
#include "game/app/PoolEnums.h"

class PoolManager;
class PoolRegister;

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
