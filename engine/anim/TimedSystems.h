#pragma once
// The three time-driven services of the engine, stepped together once per frame: delayed
// invocations, timed sequences and tweens, registered as frame systems in the Update phase
// (orders 100, 200 and 300: after the components' Update, before LateUpdate).
//
// The free functions (Invoke, StartSequence, Tweens(), ...) reach the current instance. The
// program needs none of its own: the first use makes a default one that lives until exit and
// registers itself again if the frame systems were cleared. A test that wants a fresh one (or
// steps by hand) makes its own; that one is current until it goes, then the previous returns
// (so instances end in the reverse order of their making).
//
// ReleaseOwner ends everything an object started or is the target of; scene objects' entries
// also end by themselves once the object is freed (each service checks before it touches one).
#include "engine/anim/TweenManager.h"
#include "engine/core/ObjectKey.h"
#include "engine/sequence/InvokeScheduler.h"
#include "engine/sequence/SequenceScheduler.h"

namespace Engine {

class TimedSystems {
public:
    // Frame-system orders in the Update phase.
    static constexpr int kInvokeOrder = 100;
    static constexpr int kSequenceOrder = 200;
    static constexpr int kTweenOrder = 300;

    // registerFrameSystems: false for a test that steps the services by hand.
    explicit TimedSystems(bool registerFrameSystems = true);
    ~TimedSystems();
    TimedSystems(const TimedSystems&) = delete;
    TimedSystems& operator=(const TimedSystems&) = delete;

    // The services.
    InvokeScheduler& Invokes() { return m_Invokes; }
    SequenceScheduler& Sequences() { return m_Sequences; }
    TweenManager& Tweens() { return m_Tweens; }

    // Steps all three in frame order (for hand-stepped tests and tools).
    void Step(float scaledDeltaTime, float unscaledDeltaTime);

    // Ends the owner's sequences and invocations and kills its tweens (Transform tweens of its
    // game object included).
    void ReleaseOwner(ObjectKey owner);

    // The current instance; the default one is made on first use.
    static TimedSystems& Current();

private:
    void Register();
    void Unregister();

    InvokeScheduler m_Invokes;
    SequenceScheduler m_Sequences;
    TweenManager m_Tweens;
    TimedSystems* m_Previous = nullptr;
    bool m_Registered = false;
    bool m_IsDefault = false;
};

// The tween manager of the current TimedSystems.
TweenManager& Tweens();

} // namespace Engine
