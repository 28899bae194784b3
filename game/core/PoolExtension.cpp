/*
 * Binds each static pool call to one IPoolService member and hands the service's result straight
 * back, keeping no state of its own.
 */
#include "game/core/PoolExtension.h"

Engine::Transform* PoolExtension::GetPool(PoolEnums::PoolId poolID, bool IsEnable) {
    return PoolFront::Call(&IPoolService::GetPools, poolID, IsEnable);
}

PoolManager* PoolExtension::SetPool(PoolEnums::PoolId poolID, Engine::Transform* poolComponent) {
    return PoolFront::Call(&IPoolService::SetPools, poolID, poolComponent);
}

PoolManager* PoolExtension::RegisterPoolExtension(PoolRegister* poolRegister) {
    return PoolFront::Call(&IPoolService::RegisterPoolExtension, poolRegister);
}

PoolManager* PoolExtension::RemoverPoolExtension(PoolRegister* remover) {
    return PoolFront::Call(&IPoolService::RemovePoolExtension, remover);
}

PoolManager* PoolExtension::RemovePoolKeyExtension(PoolEnums::PoolId poolID) {
    // IsDestroy is fixed to true, so callers of this front cannot ask to keep the pool's objects.
    return PoolFront::Call(&IPoolService::RemovePoolKeys, poolID, true);
}
