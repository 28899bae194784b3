// Steady frames of the game scene with the missions model running: the once-a-second countdown
// to the daily reset, and (argument 1) the missions screen open, its reset-time text rewritten
// every second and the rows shown. Measured: heap allocations per frame after warm-up (a global
// operator new counts them; target 0) over ten seconds of frames, so that every frame kind --
// the plain ones and the countdown's steps -- is in the count; and the countdown steps seen.
#include "engine/anim/TimedSystems.h"
#include "bench/support/AllocationCounter.h"
#include "engine/app/EngineLoop.h"
#include "engine/app/FrameSystem.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/time/UtcClock.h"
#include "game/core/DataPath.h"
#include "game/core/PlayerData.h"
#include "game/features/missions/MissionManager.h"
#include "game/features/missions/UIMissionManager.h"
#include "game/scene/GameSceneBuilder.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <unistd.h>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesMeasured = 600; // ten seconds: ten countdown steps

class MissionScene {
public:
    MissionScene() {
        m_Directory =
            std::filesystem::temp_directory_path() / ("mr-mission-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_Directory);
        Engine::SceneManager::Reset();
        Engine::FrameSystems::Clear();
        Engine::Input::Reset();
        Engine::Screen::SetResolution(720, 1280);
        Engine::Time::UseVirtualClock(true);
        Engine::Time::Reset();
        Engine::Random::Seed(7);
        Engine::PlayerPrefs::Open(m_Directory);
        PlayerData::Load();
        GameTables tables = GameTables::Load(DataPath::Tables());
        tables.ApplyToGameConfig();
        m_Timed = std::make_unique<Engine::TimedSystems>();
        m_Loop = std::make_unique<Engine::EngineLoop>();
        GameSceneBuilder::Register(std::move(tables));
        Engine::SceneManager::LoadScene(GameSceneBuilder::SceneName);
        Run(3.0f);
    }
    ~MissionScene() {
        Engine::SceneManager::Reset();
        m_Loop.reset();
        m_Timed.reset();
        Engine::FrameSystems::Clear();
        Engine::PlayerPrefs::Close();
        Engine::Screen::Reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_Directory, ignored);
    }

    void Step() { m_Loop->Step(kFrame); }
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame)
            Step();
    }

private:
    std::filesystem::path m_Directory;
    std::unique_ptr<Engine::TimedSystems> m_Timed;
    std::unique_ptr<Engine::EngineLoop> m_Loop;
};

int g_Ticks = 0;
void CountTick(const std::string&) {
    ++g_Ticks;
}

// Argument 1: the missions screen is open.
void BM_MissionFrame(benchmark::State& state) {
    MissionScene scene;
    MissionManager* missions = MissionManager::Instance;
    if (missions == nullptr) {
        state.SkipWithError("the game scene has no mission model");
        return;
    }
    if (state.range(0) != 0) {
        if (UIMissionManager* ui = Engine::SceneManager::FindObjectOfType<UIMissionManager>(true))
            ui->EnableHud();
    }
    missions->OnUpdateTime.Add(Engine::Delegate<void(const std::string&)>(&CountTick));
    // Warm-up: a few countdown steps, so that every buffer has its size.
    scene.Run(3.0f);
    g_Ticks = 0;
    long allocations = 0;
    long framesWithAllocations = 0;
    long frames = 0;
    for (auto _ : state) {
        const long before = BenchSupport::AllocationCount();
        scene.Step();
        const long made = BenchSupport::AllocationCount() - before;
        allocations += made;
        framesWithAllocations += made > 0 ? 1 : 0;
        ++frames;
    }
    missions->OnUpdateTime.Remove(Engine::Delegate<void(const std::string&)>(&CountTick));
    state.counters["allocs/frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["frames with allocs"] = static_cast<double>(framesWithAllocations);
    state.counters["countdown steps"] = g_Ticks;
    state.counters["running"] = missions->_IsUpdateTime ? 1.0 : 0.0;
}
BENCHMARK(BM_MissionFrame)->Arg(0)->Arg(1)->Iterations(kFramesMeasured)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
