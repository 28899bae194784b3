#pragma once
// Puts a pooled effect back into its pool by itself: each time its object becomes active, a
// timed sequence waits `duration` seconds of game time and returns the object (which
// deactivates it). Deactivation by anyone cancels the wait, so an object returned early, or
// taken again, is never returned by a stale timer. A duration below 0.01 s means no timed
// return.
#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"
#include "game/core/PoolEnums.h"

class PoolComponent : public Engine::Component {
public:
    PoolComponent() = default;
    PoolComponent(const PoolComponent& other); // copies the settings, not a running wait

    // Scene data.
    PoolEnums::PoolId poolID = PoolEnums::PoolId::None;
    float duration = 0.0f; // seconds

    // Returns this object to its pool now.
    void ReturnPools();
    // Whether a timed return is pending (tests).
    bool IsReturnPending() const;

    // Lifecycle.
    void OnEnable() override;
    void OnDisable() override;

private:
    static constexpr float kMinimumDuration = 0.01f;

    Engine::Sequence ReturnAfterDuration(float seconds);
    void CancelReturn();

    Engine::SequenceHandle m_Return;
};
