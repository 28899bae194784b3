/*
 * Holds one process-wide set of frame times and serves it through static getters. BeginFrame turns
 * a step into the deltas and adds them to the running sums, while the setters only store values,
 * so a new time scale first shows in deltaTime at the next BeginFrame. realtimeSinceStartup works
 * apart from the frame: it reads the steady clock, or the virtual counter, at the moment of the
 * call.
 */
#include "engine/time/Time.h"

#include <algorithm>
#include <chrono>

namespace Engine {

namespace {

using Clock = std::chrono::steady_clock;

// Weight of the newest frame in the smoothed delta: about the last ten frames matter.
constexpr float kSmoothing = 0.2f;

struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float smoothDeltaTime = 0.0f;
    // The sums are doubles so that small steps still count once the total is large; time() and
    // unscaledTime() narrow them only on return.
    double time = 0.0;
    double unscaledTime = 0.0;
    int frameCount = 0;
    float timeScale = 1.0f;
    int targetFrameRate = -1;
    float maximumDeltaTime = 1.0f / 3.0f;
    bool virtualClock = false;
    double virtualSeconds = 0.0;
    Clock::time_point start = Clock::now();
};

// The state is built on the first call, so start marks the first use of Time.
TimeState& State() {
    static TimeState state;
    return state;
}

} // namespace

float Time::deltaTime() {
    return State().deltaTime;
}
float Time::unscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
float Time::smoothDeltaTime() {
    return State().smoothDeltaTime;
}
float Time::time() {
    return static_cast<float>(State().time);
}
float Time::unscaledTime() {
    return static_cast<float>(State().unscaledTime);
}

double Time::realtimeSinceStartup() {
    const TimeState& s = State();
    if (s.virtualClock)
        return s.virtualSeconds;
    return std::chrono::duration<double>(Clock::now() - s.start).count();
}

int Time::frameCount() {
    return State().frameCount;
}
float Time::timeScale() {
    return State().timeScale;
}
void Time::SetTimeScale(float scale) {
    State().timeScale = scale > 0.0f ? scale : 0.0f;
}
int Time::targetFrameRate() {
    return State().targetFrameRate;
}
void Time::SetTargetFrameRate(int framesPerSecond) {
    State().targetFrameRate = framesPerSecond > 0 ? framesPerSecond : -1;
}
float Time::maximumDeltaTime() {
    return State().maximumDeltaTime;
}
void Time::SetMaximumDeltaTime(float seconds) {
    State().maximumDeltaTime = std::max(seconds, 0.001f);
}

// Example: with 12 s on the real clock, switching to virtual starts the counter at 12. Advanced to
// 15 and switched back, start is placed 15 s before now. The early return matters: repeating the
// call while virtual would overwrite the counter with the steady reading.
void Time::UseVirtualClock(bool useVirtual) {
    TimeState& s = State();
    if (useVirtual == s.virtualClock)
        return;
    // Switching keeps realtimeSinceStartup continuous.
    if (useVirtual)
        s.virtualSeconds = std::chrono::duration<double>(Clock::now() - s.start).count();
    else
        s.start = Clock::now() - std::chrono::duration_cast<Clock::duration>(
                                     std::chrono::duration<double>(s.virtualSeconds));
    s.virtualClock = useVirtual;
}

bool Time::IsVirtualClock() {
    return State().virtualClock;
}

void Time::AdvanceVirtualClock(double seconds) {
    if (seconds > 0.0)
        State().virtualSeconds += seconds;
}

void Time::BeginFrame(float unscaledStep) {
    TimeState& s = State();
    const float step = unscaledStep > 0.0f ? unscaledStep : 0.0f;
    if (s.virtualClock)
        s.virtualSeconds += step;
    s.unscaledDeltaTime = step;
    s.deltaTime = step * s.timeScale;
    // A smoothed 0.016 and a new delta of 0.116 give 0.016 + 0.1 * 0.2 = 0.036. The first frame
    // has no average to blend with and takes its delta whole, so frameCount must be raised after
    // this.
    s.smoothDeltaTime =
        s.frameCount == 0 ? s.deltaTime : s.smoothDeltaTime + (s.deltaTime - s.smoothDeltaTime) * kSmoothing;
    s.unscaledTime += step;
    s.time += s.deltaTime;
    ++s.frameCount;
}

void Time::Reset() {
    TimeState& s = State();
    const bool virtualClock = s.virtualClock;
    // A fresh TimeState also takes a new start, so realtimeSinceStartup begins again at 0 on
    // either clock.
    s = TimeState{};
    s.virtualClock = virtualClock;
}

} // namespace Engine
