#pragma once
// Declares, in the scene, which templates fill which pools. When its object wakes, a register
// makes the declared number of copies of each template as children of its own object, hands
// them to their pools idle, and joins the pool manager; from then on it is asked for one more
// copy whenever a pool runs empty. When its object is destroyed it leaves the manager and takes
// the idle objects of its pools with it (objects handed out at that moment are not affected).
//
// Expansion follows the first record of a pool only: when that record may not expand, later
// records of the same pool in this register are never consulted (another register may still
// expand the pool).
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/WeakRef.h"
#include "game/core/PoolEnums.h"

#include <vector>

class PoolRegister : public Engine::Component {
public:
    struct PoolData {
        PoolEnums::PoolId poolID = PoolEnums::PoolId::None; // the pool it fills
        Engine::WeakRef<Engine::GameObject> poolTemplate;   // the object that is copied
        int quantity = 0;                                   // copies made when the register wakes
        bool IsExpand = false;                              // may make more copies on demand
    };

    // Scene data: set before the object wakes.
    std::vector<PoolData> poolData;

    // Pre-fill: quantity copies of every record, returned to their pools; then joins the manager.
    void InstancePool();
    // One more copy for a pool (see above), active and in no pool list; nullptr when this
    // register may not expand the pool or its template is gone.
    Engine::Transform* InstancePool(PoolEnums::PoolId poolID);
    // Forgets the pools of every record, destroying their idle objects.
    void RemovePoolKey();

    // Lifecycle.
    void Awake() override;
    void OnDestroy() override;
    // A register copied together with its templates copies from the copied templates.
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::Transform* MakeCopy(Engine::GameObject& original);
};
