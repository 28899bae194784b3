// One steady frame of the game scene at its busiest: the largest board full of items, the race
// line at capacity with every racer lapping and paying out, the payout texts rising and the
// finish marker shaking. Measured: the logic time of a frame (EngineLoop::Step on the null back
// end), heap allocations per frame (a global operator new counts them), and how often the
// preference store commits while the racers earn for a minute.
#include "engine/anim/TimedSystems.h"
#include "bench/support/AllocationCounter.h"
#include "engine/app/EngineLoop.h"
#include "engine/app/FrameSystem.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/PreferenceStore.h"
#include "engine/time/Time.h"
#include "game/core/Contains.h"
#include "game/core/DataPath.h"
#include "game/board/GameManager.h"
#include "game/board/GameMovingManager.h"
#include "game/scene/GameSceneBuilder.h"
#include "game/core/PlayerData.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <system_error>

#include <unistd.h>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The busiest board: a level whose board has every cell and whose line has the most places,
// every cell holding an item of one high level, as many of them racing as the line holds.
class BusyBoard {
public:
    BusyBoard() {
        m_Directory =
            std::filesystem::temp_directory_path() / ("mr-board-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_Directory);
        Engine::SceneManager::Reset();
        Engine::FrameSystems::Clear();
        Engine::Input::Reset();
        Engine::Time::UseVirtualClock(true);
        Engine::Time::Reset();
        Engine::Random::Seed(7);
        Engine::PlayerPrefs::Open(m_Directory);
        PlayerData::Load();

        GameTables tables = GameTables::Load(DataPath::Tables());
        tables.ApplyToGameConfig();
        const LevelData::LevelProperty* busiest = &tables.Levels._LevelProperties.front();
        for (const LevelData::LevelProperty& level : tables.Levels._LevelProperties)
            if (level.MaxItem >= busiest->MaxItem && level.MaxItemInPlay > busiest->MaxItemInPlay)
                busiest = &level;
        PlayerData::Level = busiest->Level;
        PlayerData::SaveLevel();
        const int itemLevel = tables.Items.GetMaxLevel() - 4;
        int racing = busiest->MaxItemInPlay;
        for (int x = 0; x < 4; ++x) {
            for (int y = 0; y < 4; ++y) {
                PlayerData::SaveItemStatic(itemLevel, x, y);
                PlayerData::SaveItemMoving(racing-- > 0 ? itemLevel : -1, x, y);
            }
        }
        Contains::ExpNeedReach = 1 << 30;
        m_Timed = std::make_unique<Engine::TimedSystems>();
        m_Loop = std::make_unique<Engine::EngineLoop>();
        GameSceneBuilder::Register(std::move(tables));
        Engine::SceneManager::LoadScene(GameSceneBuilder::SceneName);
        // Warm-up: every racer has lapped a few times, pools and buffers have grown.
        Run(20.0f);
    }
    ~BusyBoard() {
        Engine::SceneManager::Reset();
        m_Loop.reset();
        m_Timed.reset();
        Engine::FrameSystems::Clear();
        Engine::PlayerPrefs::Close();
        std::error_code ignored;
        std::filesystem::remove_all(m_Directory, ignored);
    }

    void Step() { m_Loop->Step(kFrame); }
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame)
            Step();
    }
    static int Racers() {
        return GameMovingManager::Instance ? GameMovingManager::Instance->GetMovingCount() : 0;
    }
    static int Items() {
        int items = 0;
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y)
                items += GameManager::Instance->IsExistsNodeInGrid(x, y) ? 1 : 0;
        return items;
    }

private:
    std::filesystem::path m_Directory;
    std::unique_ptr<Engine::TimedSystems> m_Timed;
    std::unique_ptr<Engine::EngineLoop> m_Loop;
};

// Argument 1: a speed-up runs (laps 1.5 times faster, every racer trailing particles).
void BM_BoardFrame(benchmark::State& state) {
    BusyBoard board;
    if (state.range(0) != 0) {
        GameMovingManager::Instance->OnSpeedUp(true);
        board.Run(2.0f);
    }
    long allocations = 0;
    long framesWithAllocations = 0;
    long frames = 0;
    const double coinsBefore = PlayerData::Coins;
    for (auto _ : state) {
        const long before = BenchSupport::AllocationCount();
        board.Step();
        const long made = BenchSupport::AllocationCount() - before;
        allocations += made;
        framesWithAllocations += made > 0 ? 1 : 0;
        ++frames;
    }
    state.counters["items"] = BusyBoard::Items();
    state.counters["racers"] = BusyBoard::Racers();
    state.counters["allocs/frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["frames with allocs"] = static_cast<double>(framesWithAllocations);
    state.counters["coins changed"] = PlayerData::Coins != coinsBefore ? 1.0 : 0.0;
}
BENCHMARK(BM_BoardFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A minute of racing on the virtual clock: commits of the preference store, and the laps paid.
void BM_RacingMinuteStoreCommits(benchmark::State& state) {
    BusyBoard board;
    for (auto _ : state) {
        const auto commitsBefore = Engine::PlayerPrefs::Store().TransactionsCommitted();
        const long allocationsBefore = BenchSupport::AllocationCount();
        board.Run(60.0f);
        state.counters["commits/minute"] =
            static_cast<double>(Engine::PlayerPrefs::Store().TransactionsCommitted() - commitsBefore);
        state.counters["allocs/minute"] =
            static_cast<double>(BenchSupport::AllocationCount() - allocationsBefore);
    }
    state.counters["racers"] = BusyBoard::Racers();
}
BENCHMARK(BM_RacingMinuteStoreCommits)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
