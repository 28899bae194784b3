#pragma once
// Per-frame services that are not components (delayed invocations, timed sequences, tweens, the
// HTTP poll, the event pump) register here and are ticked by EngineLoop at a fixed point of the
// frame. Within one phase systems run by ascending order value, equal values in registration
// order. Registering or unregistering during a tick is safe: a newly registered system first
// runs in the next frame; an unregistered one is not called again.
//
// Order values used by the engine's own systems (leave gaps for others):
//   EarlyUpdate:  100 network poll, 200 event pumps
//   Update:       100 delayed invocations, 200 timed sequences, 300 tweens
#include <string_view>

namespace Engine {

enum class FramePhase {
    EarlyUpdate,    // after input, before the components' Update
    Update,         // after the components' Update, before LateUpdate
    PostLateUpdate, // after LateUpdate, before end-of-frame destruction
};

class IFrameSystem {
public:
    virtual ~IFrameSystem() = default;
    // scaledDt = Time::deltaTime(), unscaledDt = Time::unscaledDeltaTime().
    virtual void Tick(float scaledDt, float unscaledDt) = 0;
};

class FrameSystems {
public:
    // Registration (the system must outlive its registration). Registering a registered system
    // again moves it to the new phase and order.
    static void Register(IFrameSystem& system, FramePhase phase, int order);
    static void Unregister(IFrameSystem& system);
    static bool IsRegistered(const IFrameSystem& system);

    // Engine side: ticks one phase.
    static void TickPhase(FramePhase phase, float scaledDt, float unscaledDt);
    // Forgets every registration (tests).
    static void Clear();
};

} // namespace Engine
