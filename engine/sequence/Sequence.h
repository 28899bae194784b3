#pragma once
// A timed sequence: a C++20 coroutine that runs a little per frame on the SequenceScheduler.
//
//   Sequence UIWheel::CountDown() {
//       while (IsUpdate) {
//           Tick();
//           co_await Wait(1.0f);
//       }
//   }
//   m_Handle = StartSequence(this, CountDown());
//
// A Sequence object owns a coroutine that has not started yet. It starts either when handed to
// the scheduler (which runs it at once up to its first wait) or when another sequence awaits
// it (`co_await LoadData();`), in which case it runs as a step of that sequence, and the outer
// one continues in the same frame when the inner one ends. Only the instructions of
// WaitInstructions.h and other Sequences can be awaited; anything else would resume the
// coroutine behind the scheduler's back and does not compile.
//
// An exception that leaves an inner sequence continues in the outer one at its co_await; one
// that leaves the outermost sequence ends it and is logged as an error.
//
// Lifetime: parameters are copied into the frame, but a lambda's captures stay in the lambda.
// Write sequences as member or free functions (as above); a temporary lambda with captures,
// `StartSequence(this, [this]() -> Sequence { ... }())`, dies before its first resume.
//
// Destroying a Sequence (or stopping it on the scheduler) destroys the coroutine frame with all
// its locals and any inner sequence it is waiting on. Frames come from a small per-thread pool,
// so that a sequence started after warm-up allocates nothing.
#include "engine/core/Delegate.h"
#include "engine/sequence/SequenceHandle.h"
#include "engine/sequence/WaitInstructions.h"

#include <coroutine>
#include <cstddef>
#include <exception>
#include <utility>

namespace Engine {

class SequenceScheduler;

class Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // Value semantics: move only; the destructor destroys a frame it still owns.
    Sequence() noexcept = default;
    Sequence(Sequence&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    // True while this object owns a coroutine (not yet handed to a scheduler).
    bool IsValid() const noexcept { return static_cast<bool>(m_Handle); }

    // What the scheduler keeps of a waiting sequence.
    enum class WaitKind : unsigned char { None, ScaledTime, Realtime, Frames, Condition, OtherSequence };

    struct promise_type {
        Sequence get_return_object() noexcept { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept { return FinalAwaiter{}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }

        // The awaitable instructions.
        struct WaitAwaiter {
            bool ready;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(Handle) const noexcept {}
            void await_resume() const noexcept {}
        };
        WaitAwaiter await_transform(WaitSeconds wait) noexcept;
        WaitAwaiter await_transform(WaitFrames wait) noexcept;
        WaitAwaiter await_transform(WaitCondition wait);
        WaitAwaiter await_transform(WaitSequence wait) noexcept;
        struct ChildAwaiter;
        ChildAwaiter await_transform(Sequence&& child) noexcept;
        template <typename T> void await_transform(T&&) = delete;

        // Frames come from the per-thread pool.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        // The current wait of this coroutine (meaningful while it is the innermost one).
        WaitKind waitKind = WaitKind::None;
        int waitFrames = 0;
        double waitRemaining = 0.0;
        Delegate<bool()> waitCondition;
        SequenceHandle waitOther;

        // Nesting: the awaiting coroutine, the outermost promise, and (on the outermost only)
        // the innermost coroutine, the one whose wait the scheduler checks.
        Handle parent;
        promise_type* root = this;
        Handle leaf;
        std::exception_ptr exception;
    };

private:
    friend class SequenceScheduler;
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    explicit Sequence(Handle handle) noexcept : m_Handle(handle) {}
    Handle Release() noexcept { return std::exchange(m_Handle, {}); }

    Handle m_Handle;
};

// Runs an inner sequence to its end as one step of the awaiting sequence.
struct Sequence::promise_type::ChildAwaiter {
    Sequence child;
    bool await_ready() const noexcept { return !child.m_Handle || child.m_Handle.done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
    void await_resume() const;
};

} // namespace Engine
