#pragma once
// Recycles coroutine frames of timed sequences so that starting a sequence after warm-up does
// not reach the heap. Frames are grouped in size classes of 64 bytes up to 2 KiB; larger frames
// go straight to the heap. Each thread keeps its own lists (sequences live on the main thread),
// released when the thread ends. Blocks are never returned to the heap before that: the pool
// only ever holds as many frames as were alive at the same time. Under AddressSanitizer the
// pool is bypassed so that a use of a destroyed frame is reported.
#include <cstddef>

namespace Engine {

class CoroutineFramePool {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* frame, std::size_t size) noexcept;

    // Frames held for reuse on this thread (for tests and measurements).
    static std::size_t CachedCount() noexcept;
};

} // namespace Engine
