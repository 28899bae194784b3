// Posting one game action to 10 listeners: the game-action bus (key look-up by the action's key
// text included) against libsigc++ 3 emitting to 10 slots, all with 10 member-function listeners
// and the bool payload the interaction switches carry. The bus passes the bool as it is; sigc++
// is measured with the bool and, as a fixed point of reference, with a `const std::any&` holding
// it. Every case reports heap allocations per post, counted by the replaced global operator new
// of bench/support; the bus must stay at 0.
#include "engine/app/EngineLoop.h"
#include "bench/support/AllocationCounter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/core/ActionEventDispatcher.h"
#include "game/core/ActionManagerExtension.h"

#include <benchmark/benchmark.h>
#include <sigc++/sigc++.h>

#include <any>
#include <atomic>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using Action = ActionEnums::ActionID;

constexpr int kListeners = 10;
constexpr Action kAction = Action::SetStateInteractGame;

// What a listener does with the action: read the payload, touch its own state.
struct Receiver : sigc::trackable {
    long long count = 0;
    void On(bool on) { count += on ? 1 : 0; }
    void OnAny(const std::any& param) { count += *std::any_cast<bool>(&param) ? 1 : 0; }
};

void ReportAllocations(benchmark::State& state, long long before) {
    const long long allocations = BenchSupport::AllocationCount() - before;
    state.counters["allocs_per_post"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

// A scene holding the dispatcher, as the game scene does; listeners on every other action too,
// so that the look-up works in a filled table.
template <std::size_t I> void RegisterOther(ActionEventDispatcher* bus, std::vector<Receiver>& others) {
    constexpr Action id = static_cast<Action>(I);
    if constexpr (id != kAction) {
        if constexpr (std::is_same_v<ActionPayload_t<id>, bool>)
            bus->RegisterEvent<id>(&others[I], &Receiver::On);
        else
            bus->RegisterEvent<id>([](const auto&...) {});
    }
}
template <std::size_t... I>
void RegisterOthers(ActionEventDispatcher* bus, std::vector<Receiver>& others, std::index_sequence<I...>) {
    (RegisterOther<I + 1>(bus, others), ...);
}

struct BusScene {
    Engine::EngineLoop loop;
    ActionEventDispatcher* bus = nullptr;
    std::vector<Receiver> others = std::vector<Receiver>(ActionEnums::ActionString.size());

    BusScene() {
        Engine::Time::UseVirtualClock(true);
        bus = Engine::GameObject::Create("Dispatcher")->AddComponent<ActionEventDispatcher>();
        RegisterOthers(bus, others, std::make_index_sequence<ActionEnums::ActionString.size() - 1>{});
    }
    ~BusScene() { Engine::SceneManager::Reset(); }
};

void BM_ActionEventDispatcher_Post10(benchmark::State& state) {
    BusScene scene;
    std::vector<Receiver> receivers(kListeners);
    for (Receiver& r : receivers)
        scene.bus->RegisterEvent<kAction>(&r, &Receiver::On);
    const bool payload = true;
    scene.bus->PostEvent<kAction>(payload); // warm-up
    const long long before = BenchSupport::AllocationCount();
    for (auto _ : state) {
        scene.bus->PostEvent<kAction>(payload);
        benchmark::ClobberMemory();
    }
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(receivers.front().count);
}
BENCHMARK(BM_ActionEventDispatcher_Post10);

// The same through the static front every game part uses (scene-singleton look-up included).
void BM_ActionManagerExtension_Post10(benchmark::State& state) {
    BusScene scene;
    std::vector<Receiver> receivers(kListeners);
    for (Receiver& r : receivers)
        ActionManagerExtension::RegisterActionEvent<kAction>(&r, &Receiver::On);
    const bool payload = true;
    ActionManagerExtension::PostActionEvent<kAction>(nullptr, payload);
    const long long before = BenchSupport::AllocationCount();
    for (auto _ : state) {
        ActionManagerExtension::PostActionEvent<kAction>(nullptr, payload);
        benchmark::ClobberMemory();
    }
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(receivers.front().count);
}
BENCHMARK(BM_ActionManagerExtension_Post10);

void BM_SigCpp3_Emit10Bool(benchmark::State& state) {
    std::vector<Receiver> receivers(kListeners);
    sigc::signal<void(bool)> signal;
    for (Receiver& r : receivers)
        signal.connect(sigc::mem_fun(r, &Receiver::On));
    const bool payload = true;
    signal.emit(payload);
    const long long before = BenchSupport::AllocationCount();
    for (auto _ : state) {
        signal.emit(payload);
        benchmark::ClobberMemory();
    }
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(receivers.front().count);
}
BENCHMARK(BM_SigCpp3_Emit10Bool);

void BM_SigCpp3_Emit10(benchmark::State& state) {
    std::vector<Receiver> receivers(kListeners);
    sigc::signal<void(const std::any&)> signal;
    for (Receiver& r : receivers)
        signal.connect(sigc::mem_fun(r, &Receiver::OnAny));
    const std::any payload = true;
    signal.emit(payload);
    const long long before = BenchSupport::AllocationCount();
    for (auto _ : state) {
        signal.emit(payload);
        benchmark::ClobberMemory();
    }
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(receivers.front().count);
}
BENCHMARK(BM_SigCpp3_Emit10);

} // namespace

BENCHMARK_MAIN();
