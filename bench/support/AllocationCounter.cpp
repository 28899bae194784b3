/*
 * Counts heap allocations by replacing the global operator new and delete and the C heap functions
 * with versions that add to a counter and forward to glibc. A call to operator new goes through
 * CountedNew or CountedAlignedNew into the interposed malloc or aligned_alloc below, so one new
 * raises both the new count and the malloc count. Each count exists twice, as a thread-local for
 * the calling thread and as a relaxed atomic for the process. Freeing leaves the counts alone.
 */
#include "bench/support/AllocationCounter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

// glibc's own entry points, which the interposed C heap functions below forward to.
extern "C" {
// Forwarding has to use these names: a call to plain malloc from inside the replacement would come
// straight back to it and recurse without end.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);
}

namespace {
std::atomic<long long> g_News{0};
std::atomic<long long> g_Mallocs{0};
// Plain thread-locals of the executable: static TLS, set up before any code of the thread runs,
// so the allocator may touch them from its first call on.
thread_local long long t_News = 0;
thread_local long long t_Mallocs = 0;

// Runs inside malloc itself, so it must not allocate; an increment and an atomic add need no heap.
// It counts before the forward, so a call that then fails is counted too.
void CountMalloc() {
    ++t_Mallocs;
    g_Mallocs.fetch_add(1, std::memory_order_relaxed);
}

void CountNew() {
    ++t_News;
    g_News.fetch_add(1, std::memory_order_relaxed);
}

void* CountedNew(std::size_t size) {
    CountNew();
    // malloc(0) may return null, which would read as out of memory here, so a size of 0 asks for 1
    // byte.
    if (void* p = std::malloc(size != 0 ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}

void* CountedAlignedNew(std::size_t size, std::align_val_t alignment) {
    CountNew();
    // With size 20 and alignment 16 the rounding gives (20 + 15) / 16 * 16 = 32; size 0 counts as
    // 1 and gives 16.
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = ((size != 0 ? size : 1) + align - 1) / align * align;
    if (void* p = std::aligned_alloc(align, rounded)) {
        return p;
    }
    throw std::bad_alloc();
}
} // namespace

long long BenchSupport::AllocationCount() {
    return t_News;
}

long long BenchSupport::MallocCount() {
    return t_Mallocs;
}

long long BenchSupport::ProcessAllocationCount() {
    return g_News.load(std::memory_order_relaxed);
}

long long BenchSupport::ProcessMallocCount() {
    return g_Mallocs.load(std::memory_order_relaxed);
}

// ---- the C heap, interposed for the whole process ---------------------------------------------

extern "C" {
void* malloc(std::size_t size) {
    CountMalloc();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    CountMalloc();
    // Both factors go on separately, which leaves the overflow check of their product to glibc.
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
    CountMalloc();
    return __libc_realloc(p, size);
}
void free(void* p) {
    __libc_free(p);
}
void* memalign(std::size_t alignment, std::size_t size) {
    CountMalloc();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    CountMalloc();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    CountMalloc();
    // The alignment must be a power of two and at least the size of a pointer: 24 & 23 = 16 is
    // refused, 32 & 31 = 0 passes. Errors come back as the result, and out is written only on
    // success.
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) {
        return EINVAL;
    }
    void* p = __libc_memalign(alignment, size);
    if (p == nullptr) {
        return ENOMEM;
    }
    *out = p;
    return 0;
}
}

// ---- operator new and delete, every form ------------------------------------------------------

// Never inlined, so GCC does not see malloc meet operator delete and warn of a mismatch that the
// pair does not have.
[[gnu::noinline]] void* operator new(std::size_t size) {
    return CountedNew(size);
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
    return CountedNew(size);
}
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // The function is noexcept, so a bad_alloc that got out would end the program; it becomes the
    // null that nothrow callers test for.
    try {
        return CountedNew(size);
    } catch (...) {
        return nullptr;
    }
}
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return CountedNew(size);
    } catch (...) {
        return nullptr;
    }
}
[[gnu::noinline]] void* operator new(std::size_t size, std::align_val_t alignment) {
    return CountedAlignedNew(size, alignment);
}
[[gnu::noinline]] void* operator new[](std::size_t size, std::align_val_t alignment) {
    return CountedAlignedNew(size, alignment);
}
[[gnu::noinline]] void* operator new(std::size_t size, std::align_val_t alignment,
                                     const std::nothrow_t&) noexcept {
    try {
        return CountedAlignedNew(size, alignment);
    } catch (...) {
        return nullptr;
    }
}
[[gnu::noinline]] void* operator new[](std::size_t size, std::align_val_t alignment,
                                       const std::nothrow_t&) noexcept {
    try {
        return CountedAlignedNew(size, alignment);
    } catch (...) {
        return nullptr;
    }
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    // Plain and aligned blocks alike come from glibc's heap, whose free takes both, so the delete
    // forms can ignore size and alignment.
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
[[gnu::noinline]] void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
