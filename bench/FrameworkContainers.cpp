// The framework containers on the per-frame paths: one event record cycle, one ring-queue hand
// over, one listener slot taken and freed, one stack push and pop. Each reports the heap
// allocations it made per iteration once warm ("allocs"), which must stay 0.
#include "framework/stl/TBetterList.h"
#include "bench/support/AllocationCounter.h"
#include "framework/stl/TPooledList.h"
#include "framework/util/IClear.h"
#include "framework/util/TEventArgs.h"
#include "framework/util/ThreadSafeQueue_SPSC.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

struct ResultArgs : Kestrel::Framework::Utility::IClear {
    int Code = 0;
    int SdkCode = 0;
    // Both codes go back to 0, since the 1 that the benchmark loop writes into Code would
    // otherwise stay in a record that is used again.
    void Clear() override { Code = SdkCode = 0; }
};

struct Listener {
    int id = 0;
};

// Takes the count read before the loop and must run after it. kAvgIterations divides the
// difference by the iterations, so 5 allocations over 1,000 passes show as 0.005.
void ReportAllocations(benchmark::State& state, long before) {
    state.counters["allocs"] = benchmark::Counter(
        static_cast<double>(BenchSupport::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

} // namespace

static void BM_EventRecordCycle(benchmark::State& state) {
    using Pool = Kestrel::Framework::Utility::TEventArgs<ResultArgs>;
    // One record is made and handed back before the count is read, so the cost of first use stays
    // out of the figure.
    Pool::Recycle(Pool::AutoCreate());
    const long before = BenchSupport::AllocationCount();
    for (auto _ : state) {
        auto args = Pool::AutoCreate();
        args->Code = 1;
        benchmark::DoNotOptimize(args.get());
        // The move gives the record up to the pool, so args must not be touched after this.
        Pool::Recycle(std::move(args));
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_EventRecordCycle);

static void BM_RingQueueHandOver(benchmark::State& state) {
    Kestrel::Framework::Utility::ThreadSafeQueue_SPSC<int> queue(256);
    const long before = BenchSupport::AllocationCount();
    int item = 0;
    for (auto _ : state) {
        // Both ends run on this one thread, so the queue never holds more than one item and no
        // contention is measured.
        queue.TryEnqueue(item);
        queue.TryDequeue(item);
        benchmark::DoNotOptimize(item);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_RingQueueHandOver);

static void BM_PooledListSlotCycle(benchmark::State& state) {
    Kestrel::Framework::STL::TPooledList<Listener*> list;
    Listener listeners[3];
    list.Add(&listeners[0]);
    list.Add(&listeners[1]);
    const long before = BenchSupport::AllocationCount();
    for (auto _ : state) {
        const int slot = list.AddItem(&listeners[2]);
        benchmark::DoNotOptimize(slot);
        // Frees exactly the slot AddItem returned; without it the list would gain an entry per
        // pass.
        list.RemoveAt(slot);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_PooledListSlotCycle);

static void BM_BetterListPushPop(benchmark::State& state) {
    Kestrel::Framework::STL::TBetterList<int> list;
    // The first push happens before the count is read, and Clear leaves the list empty, so each
    // pass goes from no entries to one and back.
    list.Push(0);
    list.Clear();
    const long before = BenchSupport::AllocationCount();
    for (auto _ : state) {
        list.Push(7);
        benchmark::DoNotOptimize(list.Pop());
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_BetterListPushPop);

BENCHMARK_MAIN();
