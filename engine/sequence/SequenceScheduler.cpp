/*
 * Holds each started coroutine in a slot and drives it from there. Start moves the coroutine out
 * of its Sequence and resumes it; Step asks IsWaitOver about the innermost coroutine's wait and,
 * when that is over, calls Resume. Finish is the one way a slot is given up, whether the sequence
 * ended, was stopped or lost its owner. Resumed code, conditions and destructors can call back
 * into the scheduler and grow m_Slots, so slots are indexed again after such calls.
 */
#include "engine/sequence/SequenceScheduler.h"

#include "engine/app/EngineLoop.h"
#include "engine/log/Debug.h"
#include "engine/scene/Object.h"

#include <exception>
#include <string>

namespace Engine {

namespace {

// Frame times are floats: sixty steps of 1/60 s must complete a one-second wait.
constexpr double kTimeEpsilon = 1e-6;

bool InsideFrame() {
    const EngineLoop* loop = EngineLoop::Current();
    return loop != nullptr && loop->InFrame();
}

// Rethrowing is how the stored exception's type is found, so that what() can be logged when there
// is one.
void LogEscapedException(const std::exception_ptr& exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        Debug::LogError(std::string("Timed sequence ended by an exception: ") + error.what());
    } catch (...) {
        Debug::LogError("Timed sequence ended by an exception of unknown type");
    }
}

} // namespace

// Slots hold bare coroutine handles, which do not destroy their frames when the vector goes.
SequenceScheduler::~SequenceScheduler() {
    StopEverything();
}

SequenceHandle SequenceScheduler::Start(ObjectKey owner, Sequence sequence) {
    Sequence::Handle root = sequence.Release();
    // An empty Sequence takes no slot and yields the null handle.
    if (!root) {
        return {};
    }
    std::uint32_t index;
    if (!m_FreeSlots.empty()) {
        index = m_FreeSlots.back();
        m_FreeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m_Slots.size());
        m_Slots.emplace_back();
    }
    Slot& slot = m_Slots[index];
    slot.root = root;
    slot.owner = owner;
    // With m_Frame at 7, a start inside a frame gives 8, so this frame's Step passes over it;
    // between frames it gives 7.
    slot.firstStep = (m_Stepping || InsideFrame()) ? m_Frame + 1 : m_Frame;
    slot.live = true;
    slot.running = false;
    slot.stopRequested = false;
    Sequence::promise_type& promise = root.promise();
    promise.root = &promise;
    promise.leaf = root;
    // Built before Resume, which may grow m_Slots and leave slot dangling. If the sequence ends in
    // that first run, the returned handle is already stale.
    const SequenceHandle handle{index, slot.generation};
    Resume(index);
    return handle;
}

bool SequenceScheduler::Stop(SequenceHandle handle) {
    Slot* slot = Find(handle);
    if (slot == nullptr || slot->stopRequested) {
        return false;
    }
    // A coroutine that is executing must not have its frame destroyed, so the request is only
    // noted and Resume acts on it once control returns. A second Stop in the meantime returns
    // false.
    if (slot->running) {
        slot->stopRequested = true;
    } else {
        Finish(handle.index);
    }
    return true;
}

int SequenceScheduler::StopAll(ObjectKey owner) {
    int stopped = 0;
    // Size and slot are read anew each pass, because destroying a frame can run destructors that
    // start sequences.
    for (std::uint32_t i = 0; i < m_Slots.size(); ++i) {
        const Slot& slot = m_Slots[i];
        if (slot.live && !slot.stopRequested && slot.owner == owner) {
            stopped += Stop(SequenceHandle{i, slot.generation}) ? 1 : 0;
        }
    }
    return stopped;
}

void SequenceScheduler::StopEverything() {
    for (std::uint32_t i = 0; i < m_Slots.size(); ++i) {
        const Slot& slot = m_Slots[i];
        if (slot.live && !slot.stopRequested) {
            Stop(SequenceHandle{i, slot.generation});
        }
    }
}

bool SequenceScheduler::IsRunning(SequenceHandle handle) const {
    const Slot* slot = Find(handle);
    return slot != nullptr && !slot->stopRequested;
}

std::size_t SequenceScheduler::RunningCount() const {
    std::size_t count = 0;
    for (const Slot& slot : m_Slots) {
        count += (slot.live && !slot.stopRequested) ? 1 : 0;
    }
    return count;
}

std::size_t SequenceScheduler::RunningCount(ObjectKey owner) const {
    std::size_t count = 0;
    for (const Slot& slot : m_Slots) {
        count += (slot.live && !slot.stopRequested && slot.owner == owner) ? 1 : 0;
    }
    return count;
}

void SequenceScheduler::Step(float scaledDeltaTime, float unscaledDeltaTime) {
    struct SteppingFlag {
        SequenceScheduler& scheduler;
        bool previous;
        explicit SteppingFlag(SequenceScheduler& s) : scheduler(s), previous(s.m_Stepping) {
            s.m_Stepping = true;
        }
        // Counts the Step on the way out, so everything started during it compares against the old
        // m_Frame.
        ~SteppingFlag() {
            scheduler.m_Stepping = previous;
            ++scheduler.m_Frame;
        }
    } flag(*this);
    // Slots may be added while stepping; those wait for the next Step (firstStep).
    for (std::uint32_t i = 0; i < m_Slots.size(); ++i) {
        Slot& slot = m_Slots[i];
        if (!slot.live || slot.running || slot.stopRequested || slot.firstStep > m_Frame) {
            continue;
        }
        // A sequence of a freed scene object would resume into freed memory: it ends here.
        if (slot.owner.instanceId != 0 &&
            Object::FindObjectFromInstanceID(slot.owner.instanceId) == nullptr) {
            Finish(i);
            continue;
        }
        // Remembered because the slot's index alone does not identify the sequence after the
        // condition has run: the slot may have been freed and reused under a new generation.
        const std::uint32_t generation = slot.generation;
        bool over;
        try {
            over = IsWaitOver(slot.root.promise(), scaledDeltaTime, unscaledDeltaTime);
        } catch (...) {
            // A throwing condition ends its sequence like an exception inside it.
            LogEscapedException(std::current_exception());
            if (m_Slots[i].live && m_Slots[i].generation == generation) {
                Finish(i);
            }
            continue;
        }
        // The condition may have stopped this very sequence.
        if (!over || !m_Slots[i].live || m_Slots[i].generation != generation) {
            continue;
        }
        if (m_Slots[i].stopRequested) {
            Finish(i);
            continue;
        }
        Resume(i);
    }
}

SequenceScheduler::Slot* SequenceScheduler::Find(SequenceHandle handle) {
    if (handle.IsNull() || handle.index >= m_Slots.size()) {
        return nullptr;
    }
    Slot& slot = m_Slots[handle.index];
    // A handle with generation 4 finds nothing once its slot has moved on to 5. A slot with a stop
    // requested is still found, so callers test that themselves.
    return (slot.live && slot.generation == handle.generation) ? &slot : nullptr;
}

const SequenceScheduler::Slot* SequenceScheduler::Find(SequenceHandle handle) const {
    return const_cast<SequenceScheduler*>(this)->Find(handle);
}

bool SequenceScheduler::IsWaitOver(Sequence::promise_type& root, float scaledDeltaTime,
                                   float unscaledDeltaTime) {
    // Only the innermost coroutine's wait counts; the outer ones are suspended until it ends.
    Sequence::promise_type& wait = root.leaf.promise();
    switch (wait.waitKind) {
    case Sequence::WaitKind::None:
        return true;
    case Sequence::WaitKind::ScaledTime:
        // A 1 s wait with steps of 0.4 goes 0.6, 0.2, -0.2 and ends at the third. The overshoot is
        // dropped, as the next wait sets its own time.
        wait.waitRemaining -= scaledDeltaTime;
        return wait.waitRemaining <= kTimeEpsilon;
    case Sequence::WaitKind::Realtime:
        wait.waitRemaining -= unscaledDeltaTime;
        return wait.waitRemaining <= kTimeEpsilon;
    case Sequence::WaitKind::Frames:
        return --wait.waitFrames <= 0;
    case Sequence::WaitKind::Condition:
        return wait.waitCondition.IsEmpty() || wait.waitCondition();
    case Sequence::WaitKind::OtherSequence:
        // A stale handle or a requested stop counts as over. If the other sequence ended earlier
        // in this same Step, the waiting one continues in it too.
        return !IsRunning(wait.waitOther);
    }
    return true;
}

void SequenceScheduler::Resume(std::uint32_t index) {
    const std::uint32_t generation = m_Slots[index].generation;
    Sequence::Handle root = m_Slots[index].root;
    Sequence::Handle leaf = root.promise().leaf;
    Sequence::promise_type& waiting = leaf.promise();
    waiting.waitKind = Sequence::WaitKind::None;
    waiting.waitCondition.Reset(); // a condition's captures end with its wait
    // Makes Stop defer and Step skip this slot while its coroutine is on the stack.
    m_Slots[index].running = true;
    leaf.resume();
    // The slot vector may have grown while the sequence ran: index again.
    Slot& slot = m_Slots[index];
    if (!slot.live || slot.generation != generation) {
        return;
    }
    slot.running = false;
    // The root is asked, not the leaf: the inner frame may be gone by now, and an inner sequence
    // that ended has already handed control to its parent.
    if (root.done() || slot.stopRequested) {
        Finish(index);
    }
}

void SequenceScheduler::Finish(std::uint32_t index) {
    Slot& slot = m_Slots[index];
    Sequence::Handle root = slot.root;
    slot.root = {};
    slot.owner = {};
    slot.live = false;
    slot.running = false;
    slot.stopRequested = false;
    // Makes all handles to the ended sequence stale. Wrapping goes to 1 because generation 0 names
    // nothing.
    slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
    m_FreeSlots.push_back(index);
    // Must come before the destroy, since the exception is stored in the frame. A sequence stopped
    // midway is not done and logs nothing.
    if (root.done() && root.promise().exception) {
        LogEscapedException(root.promise().exception);
    }
    // Last, because destroying the frame runs destructors of the sequence's locals, which may
    // start or stop sequences on this scheduler.
    root.destroy();
}

} // namespace Engine
