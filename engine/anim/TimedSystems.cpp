/*
 * Owns one scheduler each for invocations, sequences and tweens, and keeps track of which instance
 * the free functions reach. Instances form a stack through m_Previous: the constructor puts itself
 * on top and the destructor hands back to the one before. The free functions look up Current on
 * each call and pass the request on, and Current builds or re-registers the default instance when
 * needed.
 */
#include "engine/anim/TimedSystems.h"

#include "engine/app/FrameSystem.h"

namespace Engine {

namespace {

// A function-local static is ready at its first use, even when that comes from another file's
// static initialisation.
TimedSystems*& Installed() {
    static TimedSystems* installed = nullptr;
    return installed;
}

} // namespace

TimedSystems::TimedSystems(bool registerFrameSystems) : m_Previous(Installed()) {
    // m_Previous was read in the initialiser list; this assignment must come after it, or the
    // instance would name itself as its predecessor.
    Installed() = this;
    if (registerFrameSystems) {
        Register();
    }
}

TimedSystems::~TimedSystems() {
    // The frame systems refer to the members, so they are taken out before those are stopped and
    // destroyed.
    Unregister();
    if (Installed() == this) {
        Installed() = m_Previous;
    }
    // Sequences first: their frames' locals may still kill tweens or cancel invocations.
    m_Sequences.StopEverything();
    m_Invokes.CancelAll();
    m_Tweens.KillAll();
}

void TimedSystems::Step(float scaledDeltaTime, float unscaledDeltaTime) {
    // The same order as the registered systems, so an invocation that starts a tween sees it
    // stepped within this call.
    m_Invokes.Step(scaledDeltaTime);
    m_Sequences.Step(scaledDeltaTime, unscaledDeltaTime);
    m_Tweens.Step(scaledDeltaTime, unscaledDeltaTime);
}

void TimedSystems::ReleaseOwner(ObjectKey owner) {
    if (!owner) {
        return;
    }
    m_Sequences.StopAll(owner);
    m_Invokes.CancelInvoke(owner);
    m_Tweens.KillOwned(owner);
}

TimedSystems& TimedSystems::Current() {
    if (TimedSystems* installed = Installed()) {
        // The default instance comes back after FrameSystems::Clear (tests clear between cases).
        if (installed->m_IsDefault && !FrameSystems::IsRegistered(installed->m_Tweens)) {
            installed->Register();
        }
        return *installed;
    }
    static TimedSystems fallback;
    fallback.m_IsDefault = true;
    if (Installed() == nullptr) {
        Installed() = &fallback; // made earlier, then uninstalled by a test's instance going away
    }
    // The tween manager stands for all three services, since Register adds them together. Right
    // after construction this is already true.
    if (!FrameSystems::IsRegistered(fallback.m_Tweens)) {
        fallback.Register();
    }
    return fallback;
}

void TimedSystems::Register() {
    FrameSystems::Register(m_Invokes, FramePhase::Update, kInvokeOrder);
    FrameSystems::Register(m_Sequences, FramePhase::Update, kSequenceOrder);
    FrameSystems::Register(m_Tweens, FramePhase::Update, kTweenOrder);
    m_Registered = true;
}

void TimedSystems::Unregister() {
    // An instance made for stepping by hand was not registered and has nothing to take out.
    if (!m_Registered) {
        return;
    }
    FrameSystems::Unregister(m_Invokes);
    FrameSystems::Unregister(m_Sequences);
    FrameSystems::Unregister(m_Tweens);
    m_Registered = false;
}

TweenManager& Tweens() {
    return TimedSystems::Current().Tweens();
}

// ---- fronts of the schedulers ----------------------------------------------------------------

SequenceHandle StartSequence(ObjectKey owner, Sequence sequence) {
    return TimedSystems::Current().Sequences().Start(owner, std::move(sequence));
}

bool StopSequence(SequenceHandle handle) {
    // The handle is looked up in the instance that is current now, which need not be the one that
    // started the sequence.
    return TimedSystems::Current().Sequences().Stop(handle);
}

int StopAllSequences(ObjectKey owner) {
    return TimedSystems::Current().Sequences().StopAll(owner);
}

bool IsSequenceRunning(SequenceHandle handle) {
    return TimedSystems::Current().Sequences().IsRunning(handle);
}

void Invoke(ObjectKey owner, InvokeScheduler::Callback callback, float delay) {
    TimedSystems::Current().Invokes().Invoke(owner, std::move(callback), delay);
}

void InvokeRepeating(ObjectKey owner, InvokeScheduler::Callback callback, float delay, float rate) {
    TimedSystems::Current().Invokes().InvokeRepeating(owner, std::move(callback), delay, rate);
}

int CancelInvoke(ObjectKey owner) {
    return TimedSystems::Current().Invokes().CancelInvoke(owner);
}

int CancelInvoke(ObjectKey owner, const InvokeScheduler::Callback& callback) {
    return TimedSystems::Current().Invokes().CancelInvoke(owner, callback);
}

bool IsInvoking(ObjectKey owner) {
    return TimedSystems::Current().Invokes().IsInvoking(owner);
}

} // namespace Engine
