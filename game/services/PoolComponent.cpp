/*
 * Ties a timed return to the object's active state: enabling starts the wait, disabling stops it,
 * and the end of the wait hands the transform to PoolExtension.
 */
#include "game/services/PoolComponent.h"

#include "engine/scene/GameObject.h"
#include "engine/sequence/SequenceScheduler.h"
#include "game/core/PoolExtension.h"

PoolComponent::PoolComponent(const PoolComponent& other)
    : Engine::Component(other), poolID(other.poolID), duration(other.duration) {}

void PoolComponent::ReturnPools() {
    PoolExtension::SetPool(poolID, transform());
}

bool PoolComponent::IsReturnPending() const {
    return Engine::IsSequenceRunning(m_Return);
}

void PoolComponent::OnEnable() {
    if (duration < kMinimumDuration)
        return;
    CancelReturn();
    m_Return = Engine::StartSequence(this, ReturnAfterDuration(duration));
}

void PoolComponent::OnDisable() {
    CancelReturn();
}

Engine::Sequence PoolComponent::ReturnAfterDuration(float seconds) {
    co_await Engine::Wait(seconds);
    // Cleared before the return: deactivating the object calls OnDisable, whose CancelReturn would
    // otherwise stop the very sequence that is running here.
    m_Return = {};
    ReturnPools();
}

void PoolComponent::CancelReturn() {
    Engine::StopSequence(m_Return);
    m_Return = {};
}
