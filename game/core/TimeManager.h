#pragma once
// One per-frame tick for the game scene's timers: handlers registered here are called once
// every frame, in registration order, from the manager's Update. When the manager starts it
// registers its own handler, which sums the frame times into _CurrentTime (seconds of game time
// since the manager started); handlers registered before that run before it. One per scene
// (Singleton).
//
// Handlers may register or unregister handlers during the tick; the change applies from the
// next frame for additions and at once for removals (see Engine::MulticastDelegate).
#include "engine/core/Delegate.h"
#include "engine/core/MulticastDelegate.h"
#include "engine/scene/Singleton.h"

class TimeManager : public Singleton<TimeManager> {
public:
    using TickHandler = Engine::Delegate<void()>;

    // Each returns the manager.
    TimeManager* RegisterTimeUpdate(TickHandler action);
    TimeManager* UnregisterTimeUpdate(const TickHandler& action);

    float CurrentTime() const { return _CurrentTime; }

    // Lifecycle.
    void Start() override;
    void Update() override;

    Engine::MulticastDelegate<void()> HandleOnUpdateTime;

private:
    void OnUpdateTime();

    float _CurrentTime = 0.0f;
};
