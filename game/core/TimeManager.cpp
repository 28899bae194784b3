/*
 * Runs the registered handlers once per Update and keeps game time as one of them.
 */
#include "game/core/TimeManager.h"

#include "engine/time/Time.h"

TimeManager* TimeManager::RegisterTimeUpdate(TickHandler action) {
    HandleOnUpdateTime.Add(std::move(action));
    return this;
}

TimeManager* TimeManager::UnregisterTimeUpdate(const TickHandler& action) {
    HandleOnUpdateTime.Remove(action);
    return this;
}

void TimeManager::Start() {
    // Time is summed by an ordinary handler, so handlers placed after it see the current frame
    // already included.
    RegisterTimeUpdate({this, &TimeManager::OnUpdateTime});
}

void TimeManager::Update() {
    HandleOnUpdateTime.Invoke();
}

void TimeManager::OnUpdateTime() {
    _CurrentTime += Engine::Time::deltaTime();
}
