#include "game/core/PoolExtension.h"

Engine::Transform* PoolExtension::GetPool(PoolEnums::PoolId poolID, bool IsEnable) {
    return PoolFront::Call(&IPoolService::GetPools, poolID, IsEnable);
}

PoolManager* PoolExtension::SetPool(PoolEnums::PoolId poolID, Engine::Transform* poolComponent) {
    return PoolFront::Call(&IPoolService::SetPools, poolID, poolComponent);
}

PoolSourceFront::Token PoolExtension::RegisterPoolExtension(IPoolSource& poolRegister) {
    return PoolSourceFront::Install(poolRegister);
}

void PoolExtension::RemoverPoolExtension(PoolSourceFront::Token& remover) {
    remover.Reset();
}

PoolManager* PoolExtension::RemovePoolKeyExtension(PoolEnums::PoolId poolID) {
    return PoolFront::Call(&IPoolService::RemovePoolKeys, poolID, true);
}
