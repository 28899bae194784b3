#pragma once
// Every benchmark program links this counter (its .cpp), so a steady-state path that allocates
// shows up as a counter above 0. Two counts:
//   - AllocationCount: every form of the global operator new (plain, array, aligned, nothrow);
//   - MallocCount: every call of the C heap (malloc, calloc, realloc, the aligned forms) from
//     anywhere in the process, C libraries included (SDL, SQLite, cairo), through an interposed
//     malloc. operator new allocates through malloc, so MallocCount includes AllocationCount;
//     the difference is what C code allocated.
// Both count the calling thread's allocations, so a frame measured on the main thread is not
// charged with what a worker (the store's writer, the art renderers) allocates meanwhile; the
// Process* counts add up every thread.
namespace BenchSupport {

// Heap allocations through operator new (any form) by this thread since it started.
long long AllocationCount();
// Calls of the C heap's allocating functions by this thread since it started (see above).
long long MallocCount();
// The same over every thread of the process.
long long ProcessAllocationCount();
long long ProcessMallocCount();

// This thread's counts between its construction (or Restart) and now, read without allocating.
class AllocationDelta {
public:
    AllocationDelta() { Restart(); }
    void Restart() {
        m_News = AllocationCount();
        m_Mallocs = MallocCount();
    }
    long long News() const { return AllocationCount() - m_News; }
    long long Mallocs() const { return MallocCount() - m_Mallocs; }
    // Allocations of C code: heap calls that did not come from operator new.
    long long CMallocs() const { return Mallocs() - News(); }

private:
    long long m_News = 0;
    long long m_Mallocs = 0;
};

} // namespace BenchSupport
