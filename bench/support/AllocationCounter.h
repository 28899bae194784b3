#pragma once
// Every benchmark program replaces the global operator new with a counting one (this file's
// .cpp), so a steady-state path that allocates shows up as a counter above 0.
namespace BenchSupport {

// Heap allocations through operator new (any form) since the program started.
long long AllocationCount();

} // namespace BenchSupport
