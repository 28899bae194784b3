#pragma once
// Runs timed sequences (Sequence.h): starts them, steps them once per frame, stops them by
// handle or by owner.
//
// Timing, as the game's once-a-second loops rely on it: Start runs a sequence at once up to its
// first wait. Whatever starts during a frame (before or during its Step) is first checked in
// the next frame's Step, because that frame's time had already passed when it started; what
// starts between frames is checked in the next Step. Step checks every running sequence once,
// in the order they were started; a sequence whose wait holds is resumed and runs up to its
// next wait within that Step.
// Wait(s) holds in the first Step at which the scaled frame times summed since the wait began
// reach s; WaitRealtime does the same with unscaled times.
//
// Stopping is immediate: the coroutine frame is destroyed with its locals and inner sequences.
// A sequence that stops itself (or is stopped by code it calls) goes on to its next wait and is
// destroyed there. Handles of ended or stopped sequences are stale and harmless.
//
// The owner is any object (a component, a game object), known by its complete address
// (ObjectKey); StopAll(owner) ends all of its sequences. A sequence whose owner is a scene
// object ends by itself once the object is freed: the owner is checked before every resume, so
// the coroutine never runs on freed memory.
//
// Steady state allocates nothing: slots are reused, and frames come from the frame pool.
#include "engine/app/FrameSystem.h"
#include "engine/core/ObjectKey.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

class SequenceScheduler final : public IFrameSystem {
public:
    SequenceScheduler() = default;
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;
    ~SequenceScheduler() override; // destroys every sequence still running

    // Starting and stopping.
    SequenceHandle Start(ObjectKey owner, Sequence sequence);
    bool Stop(SequenceHandle handle); // false when the handle is stale
    int StopAll(ObjectKey owner);     // returns how many were stopped
    void StopEverything();

    // Queries.
    bool IsRunning(SequenceHandle handle) const;
    std::size_t RunningCount() const;
    std::size_t RunningCount(ObjectKey owner) const;

    // Once per frame, with the frame's scaled and unscaled times in seconds.
    void Step(float scaledDeltaTime, float unscaledDeltaTime);
    void Tick(float scaledDt, float unscaledDt) override { Step(scaledDt, unscaledDt); }

private:
    struct Slot {
        Sequence::Handle root;
        ObjectKey owner;
        std::uint64_t firstStep = 0; // the first Step (by count) that checks it
        std::uint32_t generation = 1;
        bool live = false;
        bool running = false;       // inside a resume (possibly several levels up the stack)
        bool stopRequested = false; // stopped while running: destroyed at its next wait
    };

    Slot* Find(SequenceHandle handle);
    const Slot* Find(SequenceHandle handle) const;
    bool IsWaitOver(Sequence::promise_type& leaf, float scaledDeltaTime, float unscaledDeltaTime);
    void Resume(std::uint32_t index);
    void Finish(std::uint32_t index); // frees the slot, then destroys the frame

    std::vector<Slot> m_Slots;
    std::vector<std::uint32_t> m_FreeSlots;
    std::uint64_t m_Frame = 0; // Steps completed
    bool m_Stepping = false;
};

// Front of the scheduler of the current TimedSystems (engine/anim/TimedSystems.h).
SequenceHandle StartSequence(ObjectKey owner, Sequence sequence);
bool StopSequence(SequenceHandle handle);
int StopAllSequences(ObjectKey owner);
bool IsSequenceRunning(SequenceHandle handle);

} // namespace Engine
