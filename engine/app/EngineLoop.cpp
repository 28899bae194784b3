/*
 * Drives the program one frame at a time on the calling thread. RunHeadless and RunRealtime differ
 * only in where the delta comes from and how they pace; both hand the work to Step, which runs
 * input, scene updates, destruction, loads and drawing in a fixed order. Only RunRealtime heeds
 * the pause flag. Once Shutdown has run, Step does nothing and both run loops end.
 */
#include "engine/app/EngineLoop.h"

#include "engine/app/FrameSystem.h"
#include "engine/audio/AudioBackend.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/log/Exception.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace Engine {

namespace {

EngineLoop* g_Current = nullptr;

// Marks the frame for the scene runtime (deferred destruction and loads) for its whole extent,
// also when a back end throws out of it.
class FrameGuard {
public:
    FrameGuard() { SceneRuntime::Get().SetInFrame(true); }
    ~FrameGuard() { SceneRuntime::Get().SetInFrame(false); }
};

} // namespace

EngineLoop::EngineLoop(std::unique_ptr<IRenderBackend> backend) : m_Backend(std::move(backend)) {
    // Checked before g_Current is set: a constructor that throws runs no destructor, so the loop
    // already registered stays current.
    if (g_Current != nullptr)
        throw InvalidOperationException("an EngineLoop is already running");
    if (!m_Backend)
        m_Backend = std::make_unique<NullRenderBackend>();
    g_Current = this;
    Debug::SetMainThread();
}

EngineLoop::~EngineLoop() {
    Shutdown();
    g_Current = nullptr;
}

EngineLoop* EngineLoop::Current() {
    return g_Current;
}

void EngineLoop::Step(float unscaledDt) {
    if (m_ShutDown)
        return;
    if (m_InFrame)
        throw InvalidOperationException("EngineLoop::Step called from inside a frame");
    SceneRuntime& runtime = SceneRuntime::Get();
    m_InFrame = true;
    // Clears the flag on an exception too, or every later Step would be refused. Declared before
    // the FrameGuard, it is destroyed after it, so the scene runtime leaves the frame first.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_InFrame};
    FrameGuard frame;

    Time::BeginFrame(unscaledDt);
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    m_Backend->PumpEvents(*this);
    Debug::DispatchQueuedMessages();
    Input::Update();
    FrameSystems::TickPhase(FramePhase::EarlyUpdate, scaled, unscaled);
    runtime.RunStartAndUpdate();
    FrameSystems::TickPhase(FramePhase::Update, scaled, unscaled);
    runtime.RunLateUpdate();
    FrameSystems::TickPhase(FramePhase::PostLateUpdate, scaled, unscaled);
    runtime.FlushDestruction();
    if (runtime.IsLoading()) {
        runtime.ProcessSceneLoads();
        runtime.FlushDestruction();
    }
    m_Backend->Render();
    AudioBackend::Current().Update();
    PlayerPrefs::Tick(Time::realtimeSinceStartup());
    if (m_AfterFrame) {
        // Moved out and cleared before the call, so a callback that registers another through
        // AfterNextFrame keeps it for the following frame.
        const std::function<void()> callback = std::move(m_AfterFrame);
        m_AfterFrame = nullptr;
        callback();
    }
}

int EngineLoop::RunHeadless(int frames, float fixedDt) {
    Time::UseVirtualClock(true);
    int run = 0;
    while (run < frames && !m_QuitRequested && !m_ShutDown) {
        Step(fixedDt);
        ++run;
    }
    return run;
}

int EngineLoop::RunRealtime(int maxFrames) {
    using Clock = std::chrono::steady_clock;
    Time::UseVirtualClock(false);
    auto last = Clock::now();
    int frames = 0;
    while (!m_QuitRequested && !m_ShutDown && (maxFrames < 0 || frames < maxFrames)) {
        // A target of zero or less means 60 frames a second, a period of about 16.7 ms.
        const int target = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
        const auto period =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target));
        if (m_Paused) {
            // Still let the back end see events (the return to the foreground).
            m_Backend->PumpEvents(*this);
            std::this_thread::sleep_for(period);
            // Restarts the measurement, so the time spent paused is not counted in the first delta
            // after resuming.
            last = Clock::now();
            continue;
        }
        const auto now = Clock::now();
        const float measured = std::chrono::duration<float>(now - last).count();
        last = now;
        Step(std::min(measured, Time::maximumDeltaTime()));
        ++frames;
        // Counted from the start of the frame, so the step's own time is included: at 60 a second,
        // a 10 ms step sleeps about 6.7 ms. A late frame skips the sleep and carries no debt
        // forward.
        const auto next = now + period;
        if (Clock::now() < next)
            std::this_thread::sleep_until(next);
    }
    return frames;
}

void EngineLoop::SetPaused(bool paused) {
    if (m_ShutDown || paused == m_Paused)
        return;
    m_Paused = paused;
    SceneRuntime::Get().BroadcastPause(paused);
    // What the components wrote on the way to the background is committed with the rest.
    if (paused)
        PlayerPrefs::OnPause();
}

void EngineLoop::Shutdown() {
    if (m_ShutDown)
        return;
    // Set before the broadcast, so a nested call from a quit handler returns at once.
    m_ShutDown = true;
    SceneRuntime& runtime = SceneRuntime::Get();
    runtime.BroadcastQuit();
    runtime.DestroyEverything();
    PlayerPrefs::OnQuit();
}

} // namespace Engine
