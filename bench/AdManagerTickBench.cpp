// The ad manager's per-frame tick (retry service, strategy timers, the real-time guards) in the
// offline version with a cool-down and the banner budget counting down: the steady state must
// make 0 heap allocations per frame, counted by the replaced global operator new.
#include "ads/AdManager.h"
#include "ads/StrategyManager.h"
#include "bench/support/AllocationCounter.h"
#include "engine/app/EngineLoop.h"
#include "engine/net/HttpClient.h"
#include "engine/resources/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/sequence/SequenceScheduler.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "framework/setting/DefineConfigMgr.h"
#include "login/SceneLoader.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace {

using Kestrel::Framework::Setting::DefineConfigMgr;

// Long enough to run for minutes of frames, short enough that a frame's step still counts in
// float seconds.
constexpr int kBudgetSeconds = 3000;

// The offline version, as the packaged switches set it at start-up.
bool UseOfflineVersion(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir / "XML");
    std::ofstream(dir / "XML" / "DefineConfig.xml")
        << R"(<config><define name="SupportOfflineVersion" value="true"/></config>)";
    Engine::Application::SetDataPathOverride(dir);
    Engine::HttpClient client;
    DefineConfigMgr::Instance().SetHttpClient(&client);
    Engine::SequenceScheduler scheduler;
    const Engine::SequenceHandle handle = scheduler.Start(nullptr, DefineConfigMgr::Instance().LoadData());
    for (int frame = 0; frame < 100000 && scheduler.IsRunning(handle); ++frame) {
        client.Poll();
        scheduler.Step(0.016f, 0.016f);
    }
    DefineConfigMgr::Instance().SetHttpClient(nullptr);
    return DefineConfigMgr::SupportOfflineVersion();
}

void BM_AdManager_TickWithCoolDownAndBannerBudget(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "mr-bench-admanager";
    std::filesystem::remove_all(dir);
    Engine::PlayerPrefs::Open(dir / "save");
    if (!UseOfflineVersion(dir / "data")) {
        state.SkipWithError("the offline switch did not load");
        return;
    }
    Engine::Time::UseVirtualClock(true);
    Engine::EngineLoop loop;
    Kestrel::Framework::Update::UpdateBindAccountData account;
    account.bannerLife = kBudgetSeconds;
    account.rvInterval = 90;
    account.account = Kestrel::Framework::Update::Account{};
    account.account->account = "bench";
    account.account->state = 1;
    SceneLoader::gameUpdateAccountData = account;

    AdManager* ads = Engine::GameObject::Create("AdManager")->AddComponent<AdManager>();
    StrategyManager& strategy = StrategyManager::Instance();
    strategy.ResetBannerLife();
    strategy.SetCool(kBudgetSeconds, AdCoolType::Ad);
    loop.Step(1.0f / 60.0f); // Start, and a frame time for the tick
    for (int warm = 0; warm < 1000; ++warm)
        ads->Update();
    if (!strategy.IsAdCool() || !strategy.AdBannerEnable()) {
        state.SkipWithError("the cool-down and the banner budget must be running");
        return;
    }
    long long rearmAllocations = 0;
    long long rearms = 0;
    const long long before = BenchSupport::AllocationCount();
    for (auto _ : state) {
        ads->Update();
        benchmark::ClobberMemory();
        if (!strategy.IsAdCool() || !strategy.AdBannerEnable()) {
            // Both ran out (about once per 180,000 frames): start them again, off the clock and
            // out of the count (SetCool flushes the store).
            state.PauseTiming();
            const long long mark = BenchSupport::AllocationCount();
            strategy.SetCool(kBudgetSeconds, AdCoolType::Ad);
            strategy.ResetBannerLife();
            rearmAllocations += BenchSupport::AllocationCount() - mark;
            ++rearms;
            state.ResumeTiming();
        }
    }
    const long long allocations = BenchSupport::AllocationCount() - before - rearmAllocations;
    state.counters["allocs_per_tick"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["rearms"] = static_cast<double>(rearms);
    Engine::PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AdManager_TickWithCoolDownAndBannerBudget);

} // namespace

BENCHMARK_MAIN();
