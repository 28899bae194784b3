#pragma once
// Frame time of the main loop. EngineLoop advances it once at the start of every frame; the
// values are constant for the rest of that frame.
//
//   unscaledDeltaTime   seconds of this frame as the clock measured (or the fixed step)
//   deltaTime           unscaledDeltaTime * timeScale
//   smoothDeltaTime     deltaTime smoothed over recent frames (exponential average), so a
//                       single slow frame does not make fades jump
//   unscaledTime / time sums of the two deltas since start-up
//   realtimeSinceStartup  the clock's seconds since start-up (the virtual clock's under
//                       headless runs), also read between frames
//
// The clock is real (steady) by default; headless runs and tests switch to the virtual clock,
// which moves only by the steps handed to EngineLoop::Step (and AdvanceVirtualClock).
// targetFrameRate is a request to the real-time loop; -1 lets the platform choose (60 here).
namespace Engine {

class Time {
public:
    // Per-frame values.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float smoothDeltaTime();
    static float time();
    static float unscaledTime();
    static double realtimeSinceStartup();
    static int frameCount(); // frames begun since start-up; 0 before the first

    // Global scale of game time (0 freezes it; negative is treated as 0).
    static float timeScale();
    static void SetTimeScale(float scale);

    // Frame rate request and the longest step the real-time loop hands over (a frame after a
    // long stall counts as this long). Fixed steps given to EngineLoop::Step are not clipped.
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);

    // Clock choice.
    static void UseVirtualClock(bool useVirtual);
    static bool IsVirtualClock();
    static void AdvanceVirtualClock(double seconds); // moves realtimeSinceStartup only

    // Engine side: begins a frame with the given unscaled step (seconds, negative -> 0).
    static void BeginFrame(float unscaledStep);
    // Back to start-up values (tests); keeps the clock choice.
    static void Reset();
};

} // namespace Engine
