/*
 * Keeps idle objects in one list per pool key and hands them out again. GetPools takes the oldest
 * idle object, or asks the joined registers for a new copy when that gives nothing usable.
 * SetPools puts an object at the end of its list and deactivates it. A pool with nothing idle
 * needs a joined register that can copy its object, otherwise GetPools returns null. Callers of
 * the pool front reach the scene's manager through a lookup object.
 */
#include "game/services/PoolManager.h"

#include "engine/scene/Object.h"
#include "game/services/PoolRegister.h"

#include <algorithm>
#include "game/core/PoolExtension.h"

namespace {

// The pool front answers through the scene's pool manager, looked up as the front always found
// it (the known one, else the first active one of the loaded scenes).
class PoolManagerLookup final : public IPoolService {
public:
    Engine::Transform* GetPools(PoolEnums::PoolId poolID, bool IsEnable) override {
        PoolManager* manager = PoolManager::InstanceLookup();
        return manager != nullptr ? manager->GetPools(poolID, IsEnable) : nullptr;
    }
    PoolManager* SetPools(PoolEnums::PoolId poolID, Engine::Transform* poolComponent) override {
        PoolManager* manager = PoolManager::InstanceLookup();
        return manager != nullptr ? manager->SetPools(poolID, poolComponent) : nullptr;
    }
    PoolManager* RegisterPoolExtension(PoolRegister* poolRegister) override {
        PoolManager* manager = PoolManager::InstanceLookup();
        return manager != nullptr ? manager->RegisterPoolExtension(poolRegister) : nullptr;
    }
    PoolManager* RemovePoolExtension(PoolRegister* remover) override {
        PoolManager* manager = PoolManager::InstanceLookup();
        return manager != nullptr ? manager->RemovePoolExtension(remover) : nullptr;
    }
    PoolManager* RemovePoolKeys(PoolEnums::PoolId poolID, bool IsDestroy) override {
        PoolManager* manager = PoolManager::InstanceLookup();
        return manager != nullptr ? manager->RemovePoolKeys(poolID, IsDestroy) : nullptr;
    }
};

// The static locals are set up once, so later managers install nothing more. The lookup is built
// before the token and therefore outlives it.
void InstallFronts() {
    static PoolManagerLookup lookup;
    static const PoolFront::Token token = PoolFront::Install(lookup);
}

} // namespace

PoolManager::PoolManager() {
    InstallFronts();
}

Engine::Transform* PoolManager::GetPools(PoolEnums::PoolId poolID, bool IsEnable) {
    Engine::GameObject* object = nullptr;
    if (auto it = poolSaver.find(PoolEnums::GetPoolKey(poolID));
        it != poolSaver.end() && !it->second.empty()) {
        // Only the head is tried: an entry freed by other code counts as empty, as a missing
        // object does, and the pool is refilled from the registers.
        IdleList& idle = it->second;
        object = idle.front().Get();
        // The entry leaves the list whether or not it is usable: from A, B, C the caller gets A
        // and B is next. If A was freed, a new copy is made although B is still idle.
        idle.erase(idle.begin());
        if (object != nullptr && object->IsPendingDestroy())
            object = nullptr;
    }
    if (object == nullptr) {
        Engine::Transform* copy = InstancePool(poolID);
        if (copy == nullptr)
            return nullptr;
        object = copy->gameObject();
    }
    // Reused objects and new copies pass through the same switch, so the caller gets the requested
    // active state from either source.
    if (object->activeSelf() != IsEnable)
        object->SetActive(IsEnable);
    return &object->transform();
}

Engine::Transform* PoolManager::InstancePool(PoolEnums::PoolId poolID) {
    // Indexed: a register's copy wakes components that may join or leave registers.
    for (std::size_t i = 0; i < poolRegister.size(); ++i)
        if (Engine::Transform* copy = poolRegister[i]->InstancePool(poolID))
            return copy;
    return nullptr;
}

PoolManager* PoolManager::SetPools(PoolEnums::PoolId poolID, Engine::Transform* poolComponent) {
    if (poolComponent == nullptr)
        return this;
    Engine::GameObject* object = poolComponent->gameObject();
    const std::string_view key = PoolEnums::GetPoolKey(poolID);
    auto it = poolSaver.find(key);
    if (it == poolSaver.end())
        it = poolSaver.emplace(std::string(key), IdleList{}).first;
    IdleList& idle = it->second;
    const Engine::WeakRef<Engine::GameObject> entry(object);
    // An object returned twice is listed once; a second entry would hand the same object to two
    // callers.
    if (std::find(idle.begin(), idle.end(), entry) == idle.end())
        idle.push_back(entry);
    // Deactivation comes after listing because it can run other components' code, which then finds
    // the object already in its pool. The list reference is not used past this point, as that code
    // may change the map.
    if (object->activeSelf())
        object->SetActive(false);
    return this;
}

PoolManager* PoolManager::RemovePoolKeys(PoolEnums::PoolId poolID, bool IsDestroy) {
    const auto it = poolSaver.find(PoolEnums::GetPoolKey(poolID));
    if (it == poolSaver.end())
        return this;
    // Taken out of the map first: destroying an object may run code that returns others.
    IdleList idle = std::move(it->second);
    poolSaver.erase(it);
    // Without IsDestroy the idle objects are only forgotten and stay in the scene. Objects handed
    // out earlier are not in the list, so neither choice touches them.
    if (IsDestroy)
        for (const auto& entry : idle)
            if (Engine::GameObject* object = entry.Get())
                Engine::Object::Destroy(object);
    return this;
}

// Null and repeated registers are ignored, so a register is asked once per request.
PoolManager* PoolManager::RegisterPoolExtension(PoolRegister* poolRegisterToAdd) {
    if (poolRegisterToAdd != nullptr &&
        std::find(poolRegister.begin(), poolRegister.end(), poolRegisterToAdd) == poolRegister.end())
        poolRegister.push_back(poolRegisterToAdd);
    m_Length = static_cast<int>(poolRegister.size());
    return this;
}

PoolManager* PoolManager::RemovePoolExtension(PoolRegister* remover) {
    // Removing a register that never joined changes nothing; the others keep their order.
    std::erase(poolRegister, remover);
    m_Length = static_cast<int>(poolRegister.size());
    return this;
}

// Counts list entries, including those whose object has since been freed, so the number can exceed
// the objects that can be reused.
int PoolManager::IdleCount(PoolEnums::PoolId poolID) const {
    const auto it = poolSaver.find(PoolEnums::GetPoolKey(poolID));
    return it == poolSaver.end() ? 0 : static_cast<int>(it->second.size());
}

// A key appears with the first return and survives its list running empty: after one return and
// one GetPools this is still true while IdleCount gives 0. RemovePoolKeys is what drops it.
bool PoolManager::HasPoolKey(PoolEnums::PoolId poolID) const {
    return poolSaver.find(PoolEnums::GetPoolKey(poolID)) != poolSaver.end();
}
