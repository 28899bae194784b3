/*
 * Keeps pending calls in one flat list, where each entry counts down its remaining time and Step
 * runs those that come due. Firing, cancelling and losing the owner only clear an entry's live
 * flag and raise m_HasDead; Settle erases such entries once no Step is on the stack, so callbacks
 * can schedule and cancel while the loop walks the list by index. m_Frame is compared with an
 * entry's firstStep so that it is not charged for time before it was made.
 */
#include "engine/sequence/InvokeScheduler.h"

#include "engine/app/EngineLoop.h"
#include "engine/scene/Object.h"

namespace Engine {

namespace {

// A remainder of up to a microsecond counts as elapsed; otherwise rounding in the summed float
// times could delay a call by a whole frame.
constexpr double kTimeEpsilon = 1e-6;

bool InsideFrame() {
    const EngineLoop* loop = EngineLoop::Current();
    return loop != nullptr && loop->InFrame();
}

} // namespace

void InvokeScheduler::Invoke(ObjectKey owner, Callback callback, float delay) {
    InvokeRepeating(owner, std::move(callback), delay, 0.0f);
}

void InvokeScheduler::InvokeRepeating(ObjectKey owner, Callback callback, float delay, float rate) {
    if (callback.IsEmpty()) {
        return;
    }
    Entry entry;
    entry.callback = std::move(callback);
    entry.owner = owner;
    entry.remaining = delay;
    entry.rate = rate;
    // With m_Frame at 7, an entry made inside a frame gets 8, so this frame's Step, still running
    // as 7, skips it. One made between frames gets 7 and is counted by the next Step.
    entry.firstStep = (m_Depth > 0 || InsideFrame()) ? m_Frame + 1 : m_Frame;
    // While stepping, appending may move the entries; Step re-indexes after each callback and
    // runs callbacks from locals.
    m_Entries.push_back(std::move(entry));
}

int InvokeScheduler::CancelInvoke(ObjectKey owner) {
    int cancelled = 0;
    for (Entry& entry : m_Entries) {
        if (entry.live && entry.owner == owner) {
            entry.live = false;
            ++cancelled;
        }
    }
    m_HasDead = m_HasDead || cancelled > 0;
    // During a Step the erasing is left to the guard there, because removing entries now would
    // shift those its loop has yet to reach.
    if (m_Depth == 0) {
        Settle();
    }
    return cancelled;
}

int InvokeScheduler::CancelInvoke(ObjectKey owner, const Callback& callback) {
    int cancelled = 0;
    for (Entry& entry : m_Entries) {
        if (entry.live && entry.owner == owner && entry.callback == callback) {
            entry.live = false;
            ++cancelled;
        }
    }
    m_HasDead = m_HasDead || cancelled > 0;
    if (m_Depth == 0) {
        Settle();
    }
    return cancelled;
}

void InvokeScheduler::CancelAll() {
    for (Entry& entry : m_Entries) {
        entry.live = false;
    }
    m_HasDead = !m_Entries.empty();
    if (m_Depth == 0) {
        Settle();
    }
}

bool InvokeScheduler::IsInvoking(ObjectKey owner) const {
    for (const Entry& entry : m_Entries) {
        if (entry.live && entry.owner == owner) {
            return true;
        }
    }
    return false;
}

bool InvokeScheduler::IsInvoking(ObjectKey owner, const Callback& callback) const {
    for (const Entry& entry : m_Entries) {
        if (entry.live && entry.owner == owner && entry.callback == callback) {
            return true;
        }
    }
    return false;
}

std::size_t InvokeScheduler::PendingCount() const {
    std::size_t count = 0;
    for (const Entry& entry : m_Entries) {
        count += entry.live ? 1 : 0;
    }
    return count;
}

void InvokeScheduler::Step(float scaledDeltaTime) {
    struct DepthGuard {
        InvokeScheduler& scheduler;
        explicit DepthGuard(InvokeScheduler& s) : scheduler(s) { ++scheduler.m_Depth; }
        // Runs even when a callback throws, so m_Depth cannot stay raised and hold back Settle.
        ~DepthGuard() {
            if (--scheduler.m_Depth == 0) {
                ++scheduler.m_Frame;
                scheduler.Settle();
            }
        }
    } guard(*this);
    const std::size_t count = m_Entries.size(); // later entries were made during this Step
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = m_Entries[i];
        if (!entry.live || entry.firstStep > m_Frame) {
            continue;
        }
        // The owner was freed: its invocations go with it, unheard.
        if (entry.owner.instanceId != 0 &&
            Object::FindObjectFromInstanceID(entry.owner.instanceId) == nullptr) {
            entry.live = false;
            m_HasDead = true;
            continue;
        }
        entry.remaining -= scaledDeltaTime;
        if (entry.remaining > kTimeEpsilon) {
            continue;
        }
        // The callback may append entries (moving this one) or cancel its own, so it runs from
        // a local: moved out of a one-shot entry, copied from a repeating one.
        if (entry.rate > 0.0f) {
            // Rearmed before the call, since entry may dangle after it. At rate 0.5, a remainder
            // of -0.2 becomes 0.3. A Step fires an entry at most once, even if its time spans
            // several periods.
            entry.remaining += entry.rate;
            Callback callback = entry.callback;
            callback();
        } else {
            // Cleared first, so inside its own callback a one-shot no longer counts as invoking or
            // as something to cancel.
            entry.live = false;
            m_HasDead = true;
            Callback callback = std::move(entry.callback);
            callback();
        }
    }
}

void InvokeScheduler::Settle() {
    if (m_HasDead) {
        std::erase_if(m_Entries, [](const Entry& entry) { return !entry.live; });
        m_HasDead = false;
    }
}

} // namespace Engine
