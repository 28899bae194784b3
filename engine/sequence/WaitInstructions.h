#pragma once
// What a timed sequence can wait for. Each is a plain value handed to `co_await` inside a
// Sequence; the sequence's scheduler checks it once per frame and resumes the sequence in the
// first frame in which it holds:
//
//   co_await Wait(1.0f);                       // one second of scaled game time
//   co_await WaitRealtime(0.5f);               // half a second whatever the time scale
//   co_await WaitUntil([this] { return m_Done; });
//   co_await NextFrame();                      // the next frame
//   co_await WaitForFrames(3);                 // three frames
//   co_await LoadTables();                     // another Sequence, run to its end as a step
//   co_await WaitFor(handle);                  // a sequence started elsewhere, until it ends
//
// A wait of zero or fewer seconds still lasts until the next frame, so a loop around it cannot
// hang the frame. WaitUntil continues at once when the condition already holds.
#include "engine/core/Delegate.h"
#include "engine/sequence/SequenceHandle.h"

namespace Engine {

struct WaitSeconds {
    double seconds;
    bool realtime;
};

struct WaitCondition {
    Delegate<bool()> condition;
};

struct WaitFrames {
    int frames;
};

struct WaitSequence {
    SequenceHandle handle;
};

// Scaled game time: stands still while the global time scale is 0.
inline WaitSeconds Wait(double seconds) {
    return WaitSeconds{seconds, false};
}
// Unscaled (real) time.
inline WaitSeconds WaitRealtime(double seconds) {
    return WaitSeconds{seconds, true};
}
inline WaitCondition WaitUntil(Delegate<bool()> condition) {
    return WaitCondition{std::move(condition)};
}
inline WaitFrames NextFrame() {
    return WaitFrames{1};
}
inline WaitFrames WaitForFrames(int frames) {
    return WaitFrames{frames < 1 ? 1 : frames};
}
inline WaitSequence WaitFor(SequenceHandle handle) {
    return WaitSequence{handle};
}

} // namespace Engine
