#pragma once
// The game's object pools: idle copies of frequently made scene objects, kept per pool key and
// reused instead of being made and destroyed. One per scene (Singleton); reached through
// PoolExtension.
//
// A pooled object is either idle (inactive, in its pool's list, in the order it was returned)
// or handed out (in no list: the manager does not track it until it comes back). Taking gives
// the object idle longest; an empty pool asks the registers, in registration order, for a new
// copy. Idle objects that were freed meanwhile by other code are skipped, never handed out.
#include "engine/scene/GameObject.h"
#include "engine/scene/Singleton.h"
#include "engine/scene/WeakRef.h"
#include "game/core/PoolEnums.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class PoolRegister;

class PoolManager : public Singleton<PoolManager> {
public:
    PoolManager(); // installs the answers of its fronts on first use
    // Taking and returning. GetPools gives the object's transform with its active state set to
    // IsEnable, or nullptr when the pool is empty and no register may expand it.
    Engine::Transform* GetPools(PoolEnums::PoolId poolID, bool IsEnable);
    Engine::Transform* InstancePool(PoolEnums::PoolId poolID); // a new copy from the registers
    // Appends the object to its pool's list (once) and deactivates it; nullptr is ignored.
    PoolManager* SetPools(PoolEnums::PoolId poolID, Engine::Transform* poolComponent);
    // Forgets a pool key, first destroying its idle objects when IsDestroy.
    PoolManager* RemovePoolKeys(PoolEnums::PoolId poolID, bool IsDestroy);

    // Registers, in registration order, without duplicates.
    PoolManager* RegisterPoolExtension(PoolRegister* poolRegister);
    PoolManager* RemovePoolExtension(PoolRegister* remover);

    // State (tests and tools).
    int IdleCount(PoolEnums::PoolId poolID) const; // entries of the pool's list, 0 without one
    bool HasPoolKey(PoolEnums::PoolId poolID) const;
    int RegisterCount() const { return m_Length; }

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };
    using IdleList = std::vector<Engine::WeakRef<Engine::GameObject>>;

    std::unordered_map<std::string, IdleList, KeyHash, std::equal_to<>> poolSaver;
    std::vector<PoolRegister*> poolRegister;
    int m_Length = 0;
};
