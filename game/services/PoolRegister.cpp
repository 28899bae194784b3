/*
 * Copies templates into pools when the component wakes and later answers requests for one more
 * copy. Awake pre-fills through PoolExtension and then joins the manager; OnDestroy leaves the
 * manager and then removes the pools. Both paths make their copies with MakeCopy, so each copy
 * starts as a child of this object.
 */
#include "game/services/PoolRegister.h"

#include "engine/scene/Object.h"
#include "game/core/PoolExtension.h"

void PoolRegister::InstancePool() {
    for (const PoolData& data : poolData) {
        Engine::GameObject* original = data.poolTemplate.Get();
        if (original == nullptr)
            continue;
        for (int i = 0; i < data.quantity; ++i)
            PoolExtension::SetPool(data.poolID, MakeCopy(*original));
    }
    PoolExtension::RegisterPoolExtension(this);
}

Engine::Transform* PoolRegister::InstancePool(PoolEnums::PoolId poolID) {
    for (const PoolData& data : poolData) {
        if (data.poolID != poolID)
            continue;
        if (!data.IsExpand)
            return nullptr;
        Engine::GameObject* original = data.poolTemplate.Get();
        if (original == nullptr)
            return nullptr;
        Engine::Transform* copy = MakeCopy(*original);
        // A copy can come out inactive, for instance from an inactive template, but the caller is
        // promised an active object.
        if (!copy->gameObject()->activeSelf())
            copy->gameObject()->SetActive(true);
        return copy;
    }
    return nullptr;
}

void PoolRegister::RemovePoolKey() {
    for (const PoolData& data : poolData)
        PoolExtension::RemovePoolKeyExtension(data.poolID);
}

void PoolRegister::Awake() {
    InstancePool();
}

void PoolRegister::OnDestroy() {
    // Leaves first, so the manager cannot ask this register for copies while its pools are being
    // removed.
    PoolExtension::RemoverPoolExtension(this);
    RemovePoolKey();
}

void PoolRegister::OnCloned(const Engine::CloneMap& map) {
    for (PoolData& data : poolData)
        if (Engine::GameObject* original = data.poolTemplate.Get())
            data.poolTemplate = map.Map(original);
}

Engine::Transform* PoolRegister::MakeCopy(Engine::GameObject& original) {
    return &Engine::Object::Instantiate(original, transform())->transform();
}
