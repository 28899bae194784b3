#pragma once
// The game scene as the frame benchmarks run it: the null back end, the virtual clock, a fixed
// random seed and the save in a fresh folder under the temporary one (on disk, so that a commit's
// fsync shows in wall time); and the per-frame allocation count they report.
#include "bench/support/AllocationCounter.h"
#include "engine/anim/TimedSystems.h"
#include "engine/app/EngineLoop.h"
#include "engine/app/FrameSystem.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "game/core/DataPath.h"
#include "game/core/GameTables.h"
#include "game/core/PlayerData.h"
#include "game/scene/GameSceneBuilder.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>

#include <unistd.h>

namespace BenchSupport {

class BenchGameScene {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    struct Options {
        std::string name;                         // the save folder: mr-<name>-bench-<pid>
        std::function<void(GameTables&)> prepare; // the save and the tables before the scene loads
        float warmUpSeconds = 0.0f;               // frames run before the measurement
        int screenWidth = 0;                      // with screenHeight: a screen of that size,
        int screenHeight = 0;                     // 0: the default one
    };

    explicit BenchGameScene(const Options& options) : m_OwnScreen(options.screenWidth > 0) {
        m_Directory = std::filesystem::temp_directory_path() /
                      ("mr-" + options.name + "-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_Directory);
        Engine::SceneManager::Reset();
        Engine::FrameSystems::Clear();
        Engine::Input::Reset();
        if (m_OwnScreen)
            Engine::Screen::SetResolution(options.screenWidth, options.screenHeight);
        Engine::Time::UseVirtualClock(true);
        Engine::Time::Reset();
        Engine::Random::Seed(7);
        Engine::PlayerPrefs::Open(m_Directory);
        PlayerData::Load();
        GameTables tables = GameTables::Load(DataPath::Tables());
        tables.ApplyToGameConfig();
        if (options.prepare)
            options.prepare(tables);
        m_Timed = std::make_unique<Engine::TimedSystems>();
        m_Loop = std::make_unique<Engine::EngineLoop>();
        GameSceneBuilder::Register(std::move(tables));
        Engine::SceneManager::LoadScene(GameSceneBuilder::SceneName);
        Run(options.warmUpSeconds);
    }
    ~BenchGameScene() {
        Engine::SceneManager::Reset();
        m_Loop.reset();
        m_Timed.reset();
        Engine::FrameSystems::Clear();
        Engine::PlayerPrefs::Close();
        if (m_OwnScreen)
            Engine::Screen::Reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_Directory, ignored);
    }
    BenchGameScene(const BenchGameScene&) = delete;
    BenchGameScene& operator=(const BenchGameScene&) = delete;

    void Step() { m_Loop->Step(kFrame); }
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame)
            Step();
    }

private:
    std::filesystem::path m_Directory;
    bool m_OwnScreen;
    std::unique_ptr<Engine::TimedSystems> m_Timed;
    std::unique_ptr<Engine::EngineLoop> m_Loop;
};

// Allocations (operator new) frame by frame, reported as "allocs/frame" and "frames with allocs".
class FrameAllocations {
public:
    template <typename StepFn> void Measure(StepFn&& step) {
        const long before = AllocationCount();
        step();
        const long made = AllocationCount() - before;
        m_Allocations += made;
        m_FramesWithAllocations += made > 0 ? 1 : 0;
        ++m_Frames;
    }
    void Report(benchmark::State& state) const {
        state.counters["allocs/frame"] =
            m_Frames ? static_cast<double>(m_Allocations) / static_cast<double>(m_Frames) : 0.0;
        state.counters["frames with allocs"] = static_cast<double>(m_FramesWithAllocations);
    }

private:
    long m_Allocations = 0;
    long m_FramesWithAllocations = 0;
    long m_Frames = 0;
};

} // namespace BenchSupport
