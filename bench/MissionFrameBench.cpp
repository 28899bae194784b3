// Steady frames of the game scene with the missions model running: the once-a-second countdown
// to the daily reset, and (argument 1) the missions screen open, its reset-time text rewritten
// every second and the rows shown. Measured: heap allocations per frame after warm-up (a global
// operator new counts them; target 0) over ten seconds of frames, so that every frame kind --
// the plain ones and the countdown's steps -- is in the count; and the countdown steps seen.
#include "bench/support/GameSceneBench.h"
#include "engine/scene/SceneManager.h"
#include "game/features/missions/MissionManager.h"
#include "game/features/missions/UIMissionManager.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kFramesMeasured = 600; // ten seconds: ten countdown steps

class MissionScene : public BenchSupport::BenchGameScene {
public:
    MissionScene()
        : BenchGameScene(
              {.name = "mission", .warmUpSeconds = 3.0f, .screenWidth = 720, .screenHeight = 1280}) {}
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
    BenchSupport::FrameAllocations allocations;
    for (auto _ : state)
        allocations.Measure([&] { scene.Step(); });
    missions->OnUpdateTime.Remove(Engine::Delegate<void(const std::string&)>(&CountTick));
    allocations.Report(state);
    state.counters["countdown steps"] = g_Ticks;
    state.counters["running"] = missions->_IsUpdateTime ? 1.0 : 0.0;
}
BENCHMARK(BM_MissionFrame)->Arg(0)->Arg(1)->Iterations(kFramesMeasured)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
