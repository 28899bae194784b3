// One steady frame of the game scene at its busiest: the largest board full of items, the race
// line at capacity with every racer lapping and paying out, the payout texts rising and the
// finish marker shaking. Measured: the logic time of a frame (EngineLoop::Step on the null back
// end), heap allocations per frame (operator new of every form, and the C heap, counted by
// bench/support), and how often the preference store commits while the racers earn for a minute.
// The store lives in the temporary folder on disk, so a commit's fsync shows in wall time.
#include "bench/support/AllocationCounter.h"
#include "bench/support/GameSceneBench.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/PreferenceStore.h"
#include "engine/time/UtcClock.h"
#include "game/board/GameManager.h"
#include "game/board/GameMovingManager.h"
#include "game/core/Contains.h"
#include "game/core/GameActionManager.h"
#include "game/core/GameConfig.h"
#include "game/core/PlayerData.h"
#include "game/core/SpeedUpManagerExtension.h"

#include <benchmark/benchmark.h>

namespace {

// The busiest board: a level whose board has every cell and whose line has the most places,
// every cell holding an item of one high level, as many of them racing as the line holds.
void FillTheBusiestBoard(GameTables& tables) {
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
}

class BusyBoard : public BenchSupport::BenchGameScene {
public:
    // Warm-up: every racer has lapped a few times, pools and buffers have grown.
    BusyBoard()
        : BenchGameScene({.name = "board", .prepare = &FillTheBusiestBoard, .warmUpSeconds = 20.0f}) {}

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
};

// Argument 1: a speed-up runs (laps 1.5 times faster, every racer trailing particles).
void BM_BoardFrame(benchmark::State& state) {
    BusyBoard board;
    if (state.range(0) != 0) {
        GameMovingManager::Instance->OnSpeedUp(true);
        board.Run(2.0f);
    }
    long long allocations = 0;
    long long mallocs = 0;
    long framesWithAllocations = 0;
    long frames = 0;
    const double coinsBefore = PlayerData::Coins;
    for (auto _ : state) {
        const BenchSupport::AllocationDelta delta;
        board.Step();
        const long long made = delta.News();
        const long long heap = delta.Mallocs();
        allocations += made;
        mallocs += heap;
        framesWithAllocations += heap > 0 ? 1 : 0;
        ++frames;
    }
    state.counters["items"] = BusyBoard::Items();
    state.counters["racers"] = BusyBoard::Racers();
    state.counters["allocs/frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["mallocs/frame"] =
        frames ? static_cast<double>(mallocs) / static_cast<double>(frames) : 0.0;
    state.counters["frames with allocs"] = static_cast<double>(framesWithAllocations);
    state.counters["coins changed"] = PlayerData::Coins != coinsBefore ? 1.0 : 0.0;
}
BENCHMARK(BM_BoardFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A minute of racing on the virtual clock: commits of the preference store, and the laps paid.
void BM_RacingMinuteStoreCommits(benchmark::State& state) {
    BusyBoard board;
    for (auto _ : state) {
        const auto commitsBefore = Engine::PlayerPrefs::Store().TransactionsCommitted();
        const BenchSupport::AllocationDelta delta;
        board.Run(60.0f);
        Engine::PlayerPrefs::Store().WaitForCommits(); // the last autosave may still be writing
        // Read before the counters are set: adding a counter allocates.
        const long long allocations = delta.News();
        const long long mallocs = delta.Mallocs();
        const auto commits = Engine::PlayerPrefs::Store().TransactionsCommitted() - commitsBefore;
        state.counters["commits/minute"] = static_cast<double>(commits);
        state.counters["allocs/minute"] = static_cast<double>(allocations);
        state.counters["mallocs/minute"] = static_cast<double>(mallocs);
    }
    state.counters["racers"] = BusyBoard::Racers();
}
BENCHMARK(BM_RacingMinuteStoreCommits)->Iterations(1)->Unit(benchmark::kMillisecond);

// The busiest board with both boosts running: the speed-up count-down (a step every second that
// writes the seconds left to the store and redraws the dialog's and the HUD's time texts) and a
// multiplied-coin period (the HUD strip's once-a-second count-down, every lap multiplied). The
// UTC clock is held so that the period outlasts the measurement. Frames counted: all of them,
// once-a-second steps included.
void BM_BoardFrameWithBoosts(benchmark::State& state) {
    Engine::UtcClock::SetFixed(Engine::UtcClock::Now());
    BusyBoard board;
    SpeedUpManagerExtension::AddSpeedUP(static_cast<int>(GameConfig::MaxTimeSpeedUp));
    if (GameActionManager* actions = GameActionManager::InstanceLookup())
        actions->SetMultiRewardCoins(GameConfig::MaxTimeMultiRewardCoins);
    board.Run(5.0f); // every path of a step has run a few times
    const int secondsBefore = PlayerData::TotalTimeSpeedUp;
    BenchSupport::FrameAllocations allocations;
    for (auto _ : state)
        allocations.Measure([&] { board.Step(); });
    allocations.Report(state);
    state.counters["speed-up seconds counted"] =
        static_cast<double>(secondsBefore - PlayerData::TotalTimeSpeedUp);
    state.counters["multiplier"] = Contains::MultiRewardCoins;
    Engine::UtcClock::Reset();
}
// 30 s of frames: 30 steps of each count-down.
BENCHMARK(BM_BoardFrameWithBoosts)->Iterations(1800)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
