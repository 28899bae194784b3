/*
 * Forwards each pool operation to the manager found at that moment and keeps no state, so a change
 * of scenes leaves no stale pointer here. A nullptr result may mean a missing manager or be the
 * manager's own answer.
 */
#include "game/app/PoolExtension.h"

#include "game/app/PoolManager.h"

Engine::Transform* PoolExtension::GetPool(PoolEnums::PoolId poolID, bool IsEnable) {
    PoolManager* manager = Singleton<PoolManager>::InstanceLookup();
    return manager != nullptr ? manager->GetPools(poolID, IsEnable) : nullptr;
}

PoolManager* PoolExtension::SetPool(PoolEnums::PoolId poolID, Engine::Transform* poolComponent) {
    // Without a manager the object is left untouched, so it stays as active as it was.
    PoolManager* manager = Singleton<PoolManager>::InstanceLookup();
    return manager != nullptr ? manager->SetPools(poolID, poolComponent) : nullptr;
}

PoolManager* PoolExtension::RegisterPoolExtension(PoolRegister* poolRegister) {
    PoolManager* manager = Singleton<PoolManager>::InstanceLookup();
    return manager != nullptr ? manager->RegisterPoolExtension(poolRegister) : nullptr;
}

PoolManager* PoolExtension::RemoverPoolExtension(PoolRegister* remover) {
    PoolManager* manager = Singleton<PoolManager>::InstanceLookup();
    return manager != nullptr ? manager->RemovePoolExtension(remover) : nullptr;
}

PoolManager* PoolExtension::RemovePoolKeyExtension(PoolEnums::PoolId poolID) {
    PoolManager* manager = Singleton<PoolManager>::InstanceLookup();
    return manager != nullptr ? manager->RemovePoolKeys(poolID, true) : nullptr;
}
