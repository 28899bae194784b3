#pragma once
// Delayed invocation: call something after a delay of scaled game time, or repeatedly, and
// cancel it by its owner. The owner is any object, known by its complete address (ObjectKey).
// The invocations of a scene object are dropped once the object is freed (checked before each
// call), so a callback never runs on a freed owner.
//
// Timing matches the timed sequences: an invocation made during a frame is first checked in the
// next frame's Step (one made between frames in the next Step), and fires in the first Step at
// which the scaled frame times summed from there reach the delay (a delay of 0: that Step). Invocations due
// in the same Step fire in the order they were made. A repeating one then waits `rate` more seconds, the
// overshoot carried, so that it keeps its rhythm.
//
// A callback may invoke, cancel (itself included) and destroy things freely. Steady state
// allocates nothing: the entry list keeps its storage and delegates are stored inline.
#include "engine/app/FrameSystem.h"
#include "engine/core/Delegate.h"
#include "engine/core/ObjectKey.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

class InvokeScheduler final : public IFrameSystem {
public:
    using Callback = Delegate<void()>;

    InvokeScheduler() = default;
    InvokeScheduler(const InvokeScheduler&) = delete;
    InvokeScheduler& operator=(const InvokeScheduler&) = delete;
    ~InvokeScheduler() override = default;

    // Scheduling. Empty callbacks are ignored; a rate of 0 or less makes a one-shot invocation.
    void Invoke(ObjectKey owner, Callback callback, float delay);
    void InvokeRepeating(ObjectKey owner, Callback callback, float delay, float rate);

    // Cancelling: every invocation of the owner, or those of the owner equal to callback.
    int CancelInvoke(ObjectKey owner);
    int CancelInvoke(ObjectKey owner, const Callback& callback);
    void CancelAll();

    // Queries.
    bool IsInvoking(ObjectKey owner) const;
    bool IsInvoking(ObjectKey owner, const Callback& callback) const;
    std::size_t PendingCount() const;

    // Once per frame with the frame's scaled time in seconds.
    void Step(float scaledDeltaTime);
    void Tick(float scaledDt, float unscaledDt) override {
        (void)unscaledDt;
        Step(scaledDt);
    }

private:
    struct Entry {
        Callback callback;
        ObjectKey owner;
        double remaining = 0.0;
        float rate = 0.0f;
        std::uint64_t firstStep = 0; // the first Step (by count) that counts its time
        bool live = true;
    };

    void Settle(); // drops fired and cancelled entries, keeping the order of the rest

    std::vector<Entry> m_Entries;
    std::uint64_t m_Frame = 0;
    int m_Depth = 0; // Steps in progress (a callback may step a nested scheduler, not this one)
    bool m_HasDead = false;
};

// Front of the scheduler of the current TimedSystems (engine/anim/TimedSystems.h).
void Invoke(ObjectKey owner, InvokeScheduler::Callback callback, float delay);
void InvokeRepeating(ObjectKey owner, InvokeScheduler::Callback callback, float delay, float rate);
int CancelInvoke(ObjectKey owner);
int CancelInvoke(ObjectKey owner, const InvokeScheduler::Callback& callback);
bool IsInvoking(ObjectKey owner);

} // namespace Engine
