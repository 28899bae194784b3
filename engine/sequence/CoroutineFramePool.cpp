#include "engine/sequence/CoroutineFramePool.h"

#include <new>

namespace Engine {

namespace {

// Under AddressSanitizer frames go straight to the heap, so that a use of a destroyed frame is
// caught instead of landing in a recycled block.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooling = false;
#else
constexpr bool kPooling = true;
#endif

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 32; // up to 2 KiB

struct FreeBlock {
    FreeBlock* next;
};

struct ThreadLists {
    FreeBlock* heads[kClasses] = {};
    std::size_t cached = 0;

    ~ThreadLists() {
        for (FreeBlock*& head : heads) {
            while (head != nullptr) {
                FreeBlock* next = head->next;
                ::operator delete(static_cast<void*>(head));
                head = next;
            }
        }
    }
};

ThreadLists& Lists() {
    thread_local ThreadLists lists;
    return lists;
}

std::size_t ClassOf(std::size_t size) {
    return (size + kGranule - 1) / kGranule - 1;
}

} // namespace

void* CoroutineFramePool::Allocate(std::size_t size) {
    const std::size_t sizeClass = ClassOf(size);
    if (!kPooling || size == 0 || sizeClass >= kClasses) {
        return ::operator new(size);
    }
    ThreadLists& lists = Lists();
    if (FreeBlock* block = lists.heads[sizeClass]) {
        lists.heads[sizeClass] = block->next;
        --lists.cached;
        return block;
    }
    // Rounded up to the class so that any frame of the class fits the block when reused.
    return ::operator new((sizeClass + 1) * kGranule);
}

void CoroutineFramePool::Free(void* frame, std::size_t size) noexcept {
    if (frame == nullptr) {
        return;
    }
    const std::size_t sizeClass = ClassOf(size);
    if (!kPooling || size == 0 || sizeClass >= kClasses) {
        ::operator delete(frame);
        return;
    }
    ThreadLists& lists = Lists();
    auto* block = static_cast<FreeBlock*>(frame);
    block->next = lists.heads[sizeClass];
    lists.heads[sizeClass] = block;
    ++lists.cached;
}

std::size_t CoroutineFramePool::CachedCount() noexcept {
    return Lists().cached;
}

} // namespace Engine
