#pragma once
// The main loop. One EngineLoop exists while the program (or a test) runs; it owns the render
// back end and drives scenes, time, input and the frame systems. Everything runs on the thread
// that calls Step.
//
// One frame, Step(dt), in this order:
//   1. Time::BeginFrame(dt)                     frame counter, deltas, smoothed delta
//   2. back end PumpEvents                      platform events into Input's queue
//   3. Debug::DispatchQueuedMessages            log messages of other threads reach listeners
//   4. Input::Update                            queued presses/moves/releases of this frame
//   5. FrameSystems EarlyUpdate                 network poll, event pumps
//   6. Start of components not yet started, then Update of every active and enabled
//      component, in creation order
//   7. FrameSystems Update                      delayed invocations, sequences, tweens
//   8. LateUpdate of every active and enabled started component
//   9. FrameSystems PostLateUpdate
//  10. end-of-frame destruction                 OnDisable, OnDestroy, free (children too)
//  11. scene-load step                          queued loads, background loads advance or
//                                               activate; destruction again for what the new
//                                               scene's Awake destroyed
//  12. back end Render
//  13. preference store Tick                    commits a few seconds after the last write
//
// Pause and quit: SetPaused(true/false) sends OnApplicationPause to every awake component of an
// active object, then commits the store on pause. Shutdown (also run by the destructor) sends
// OnApplicationQuit, destroys every scene (OnDisable/OnDestroy), then closes the store (commit).
#include "engine/app/RenderBackend.h"

#include <functional>
#include <memory>

namespace Engine {

class EngineLoop {
public:
    // Uses a NullRenderBackend when none is given.
    explicit EngineLoop(std::unique_ptr<IRenderBackend> backend = nullptr);
    ~EngineLoop();
    EngineLoop(const EngineLoop&) = delete;
    EngineLoop& operator=(const EngineLoop&) = delete;

    // The loop in use, or nullptr.
    static EngineLoop* Current();

    // Frames.
    void Step(float unscaledDt);
    // Headless run on the virtual clock: `frames` steps of fixedDt seconds, stopping early when
    // a quit is requested. Returns the number of frames run.
    int RunHeadless(int frames, float fixedDt);
    // Real-time run for a window: steps with measured time (clipped to maximumDeltaTime) and
    // paces to targetFrameRate until a quit is requested, or until maxFrames frames have run
    // when it is 0 or more; no steps while paused. Returns the number of frames run.
    int RunRealtime(int maxFrames = -1);
    bool InFrame() const { return m_InFrame; }
    // Runs once, right after the next frame has been drawn (start-up measures its first frame).
    void AfterNextFrame(std::function<void()> callback) { m_AfterFrame = std::move(callback); }

    // Application state.
    void SetPaused(bool paused);
    bool paused() const { return m_Paused; }
    void RequestQuit() { m_QuitRequested = true; }
    bool quitRequested() const { return m_QuitRequested; }
    void Shutdown(); // idempotent

    IRenderBackend& backend() { return *m_Backend; }

private:
    std::unique_ptr<IRenderBackend> m_Backend;
    bool m_InFrame = false;
    bool m_Paused = false;
    bool m_QuitRequested = false;
    bool m_ShutDown = false;
    std::function<void()> m_AfterFrame;
};

} // namespace Engine
