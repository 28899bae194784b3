#include "bench/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long long> g_Allocations{0};

void* CountedAllocation(std::size_t size) {
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size != 0 ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
} // namespace

long long BenchSupport::AllocationCount() {
    return g_Allocations.load(std::memory_order_relaxed);
}

// Never inlined, so GCC does not see malloc meet operator delete and warn of a mismatch that the
// pair does not have.
[[gnu::noinline]] void* operator new(std::size_t size) {
    return CountedAllocation(size);
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
    return CountedAllocation(size);
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
