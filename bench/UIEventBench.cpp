// Raising one UI event to 10 listeners: the framework's bus against libsigc++ 3 and
// Boost.Signals2 doing the same work (10 member-function slots, one `const std::any&` payload
// holding a pointer, as the SDK results are raised). Every case reports heap allocations per
// raise, counted by the replaced global operator new below; the bus must stay at 0.
#include "framework/event/UIEventManager.h"
#include "bench/support/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <boost/signals2/signal.hpp>
#include <sigc++/sigc++.h>

#include <any>
#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

using Kestrel::Framework::Event::UIEventManager;

constexpr int kListeners = 10;
constexpr int kEventId = 1004;

// What a listener does with the event: read the payload, touch its own state.
struct Receiver : sigc::trackable {
    long long sum = 0;
    void On(const std::any& param) { sum += *std::any_cast<int*>(param); }
};

struct Payload {
    int value = 3;
    std::any boxed{&value};
};

void ReportAllocations(benchmark::State& state, long long before) {
    const long long allocations = BenchSupport::AllocationCount() - before;
    state.counters["allocs_per_raise"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

void BM_UIEventManager_Raise10(benchmark::State& state) {
    std::vector<Receiver> receivers(kListeners);
    UIEventManager& bus = UIEventManager::Instance();
    for (Receiver& r : receivers)
        bus.AddEventListener(kEventId, &r, &Receiver::On);
    Payload payload;
    bus.RaiseUIEvent(kEventId, payload.boxed); // warm-up
    const long long before = BenchSupport::AllocationCount();
    for (auto _ : state) {
        bus.RaiseUIEvent(kEventId, payload.boxed);
        benchmark::ClobberMemory();
    }
    ReportAllocations(state, before);
    for (Receiver& r : receivers)
        bus.RemoveEventListener(kEventId, &r, &Receiver::On);
    benchmark::DoNotOptimize(receivers.front().sum);
}
BENCHMARK(BM_UIEventManager_Raise10);

void BM_SigCpp3_Emit10(benchmark::State& state) {
    std::vector<Receiver> receivers(kListeners);
    sigc::signal<void(const std::any&)> signal;
    for (Receiver& r : receivers)
        signal.connect(sigc::mem_fun(r, &Receiver::On));
    Payload payload;
    signal.emit(payload.boxed);
    const long long before = BenchSupport::AllocationCount();
    for (auto _ : state) {
        signal.emit(payload.boxed);
        benchmark::ClobberMemory();
    }
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(receivers.front().sum);
}
BENCHMARK(BM_SigCpp3_Emit10);

void BM_BoostSignals2_Emit10(benchmark::State& state) {
    std::vector<Receiver> receivers(kListeners);
    boost::signals2::signal<void(const std::any&)> signal;
    for (Receiver& r : receivers)
        signal.connect([&r](const std::any& param) { r.On(param); });
    Payload payload;
    signal(payload.boxed);
    const long long before = BenchSupport::AllocationCount();
    for (auto _ : state) {
        signal(payload.boxed);
        benchmark::ClobberMemory();
    }
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(receivers.front().sum);
}
BENCHMARK(BM_BoostSignals2_Emit10);

// The asynchronous path end to end on one thread: queue one event, pump it to 10 listeners.
void BM_UIEventManager_AsyncRaiseAndPump10(benchmark::State& state) {
    std::vector<Receiver> receivers(kListeners);
    UIEventManager& bus = UIEventManager::Instance();
    for (Receiver& r : receivers)
        bus.AddEventListener(kEventId, &r, &Receiver::On);
    Payload payload;
    bus.RaiseAsyncEvent(kEventId, payload.boxed);
    bus.OnUpdate(0.f); // warms the record pool
    const long long before = BenchSupport::AllocationCount();
    for (auto _ : state) {
        bus.RaiseAsyncEvent(kEventId, payload.boxed);
        bus.OnUpdate(0.f);
        benchmark::ClobberMemory();
    }
    ReportAllocations(state, before);
    for (Receiver& r : receivers)
        bus.RemoveEventListener(kEventId, &r, &Receiver::On);
    benchmark::DoNotOptimize(receivers.front().sum);
}
BENCHMARK(BM_UIEventManager_AsyncRaiseAndPump10);

} // namespace

BENCHMARK_MAIN();
