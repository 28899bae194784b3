/*
 * Connects co_await to the scheduler: each await_transform records the wait in the coroutine's
 * promise and suspends, leaving the scheduler to decide when to resume. Awaiting another sequence
 * links its promise to the awaiting one and moves the root's leaf inward; FinalAwaiter moves it
 * back out when the inner one ends.
 */
#include "engine/sequence/Sequence.h"

#include "engine/sequence/CoroutineFramePool.h"

namespace Engine {

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (m_Handle) {
            m_Handle.destroy();
        }
        m_Handle = std::exchange(other.m_Handle, {});
    }
    return *this;
}

Sequence::~Sequence() {
    if (m_Handle) {
        m_Handle.destroy();
    }
}

Sequence::promise_type::WaitAwaiter Sequence::promise_type::await_transform(WaitSeconds wait) noexcept {
    waitKind = wait.realtime ? WaitKind::Realtime : WaitKind::ScaledTime;
    waitRemaining = wait.seconds;
    return WaitAwaiter{false};
}

Sequence::promise_type::WaitAwaiter Sequence::promise_type::await_transform(WaitFrames wait) noexcept {
    waitKind = WaitKind::Frames;
    // At least 1, as the scheduler decrements before it compares: 1 ends at the first check, 3 at
    // the third.
    waitFrames = wait.frames < 1 ? 1 : wait.frames;
    return WaitAwaiter{false};
}

Sequence::promise_type::WaitAwaiter Sequence::promise_type::await_transform(WaitCondition wait) {
    // Tested at once, so a condition that already holds continues without suspending.
    if (wait.condition.IsEmpty() || wait.condition()) {
        waitKind = WaitKind::None;
        return WaitAwaiter{true};
    }
    waitKind = WaitKind::Condition;
    waitCondition = std::move(wait.condition);
    return WaitAwaiter{false};
}

Sequence::promise_type::WaitAwaiter Sequence::promise_type::await_transform(WaitSequence wait) noexcept {
    waitKind = WaitKind::OtherSequence;
    waitOther = wait.handle;
    // Whether the other one still runs is the scheduler's knowledge: it decides next frame.
    return WaitAwaiter{wait.handle.IsNull()};
}

Sequence::promise_type::ChildAwaiter Sequence::promise_type::await_transform(Sequence&& child) noexcept {
    return ChildAwaiter{std::move(child)};
}

void* Sequence::promise_type::operator new(std::size_t size) {
    return CoroutineFramePool::Allocate(size);
}

// The size must match the one allocated, because it selects the free list: 200 bytes belongs to
// the 256-byte class both times.
void Sequence::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    CoroutineFramePool::Free(frame, size);
}

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& promise = finished.promise();
    if (promise.parent) {
        // Set before control passes to the parent, or the scheduler would go on checking the
        // finished coroutine's wait.
        promise.root->leaf = promise.parent;
        return promise.parent;
    }
    // The outermost sequence stays suspended at its end and control returns to the scheduler's
    // resume call, which can still read its exception.
    return std::noop_coroutine();
}

std::coroutine_handle<> Sequence::promise_type::ChildAwaiter::await_suspend(Handle awaiting) noexcept {
    promise_type& inner = child.m_Handle.promise();
    inner.parent = awaiting;
    inner.root = awaiting.promise().root;
    inner.root->leaf = child.m_Handle;
    // Returning the handle starts the child directly, within the same resume of the outer
    // sequence.
    return child.m_Handle;
}

void Sequence::promise_type::ChildAwaiter::await_resume() const {
    if (child.m_Handle && child.m_Handle.promise().exception) {
        std::rethrow_exception(child.m_Handle.promise().exception);
    }
}

} // namespace Engine
