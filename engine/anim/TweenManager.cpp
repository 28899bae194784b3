/*
 * Makes tweens, finds them by target or handle, steps them and recycles them. The factory methods
 * take a tween from a block pool through Spawn, fill in its end value and target, and leave it in
 * m_Running for Step to advance. Ending a tween is split in two: Retire marks it and makes its
 * handles stale, and Compact later takes it out of m_Running and returns it to m_Free. While
 * m_Depth is above zero no compaction starts, so loops that run callbacks can walk m_Running by
 * index although tweens end or are added meanwhile.
 */
#include "engine/anim/TweenManager.h"

#include "engine/anim/IAlphaTarget.h"
#include "engine/anim/IColorTarget.h"
#include "engine/anim/IVolumeTarget.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

namespace {

// Leaves v[3] as it was; vector tweens use the first three values.
void SetVector(float (&v)[4], Vector3 value) {
    v[0] = value.x;
    v[1] = value.y;
    v[2] = value.z;
}

void SetColor(float (&v)[4], const Color& c) {
    v[0] = c.r;
    v[1] = c.g;
    v[2] = c.b;
    v[3] = c.a;
}

} // namespace

// Nested guards merely count down; the outermost one recycles. Compact is repeated because
// destroying a callback's captures can retire further tweens, which sets m_HasRetired again.
TweenManager::DepthGuard::~DepthGuard() {
    if (--manager.m_Depth == 0) {
        while (manager.m_HasRetired) {
            manager.Compact();
        }
    }
}

// ---- transform tweens ------------------------------------------------------------------------

Tween* TweenManager::Move(Transform& transform, Vector3 end, float duration) {
    Tween* tween = SpawnOnTransform(Tween::Kind::Position, transform, duration);
    SetVector(tween->m_To, end);
    return tween;
}

Tween* TweenManager::LocalMove(Transform& transform, Vector3 end, float duration) {
    Tween* tween = SpawnOnTransform(Tween::Kind::LocalPosition, transform, duration);
    SetVector(tween->m_To, end);
    return tween;
}

Tween* TweenManager::SpawnAxis(Tween::Kind kind, Transform& transform, int axis, float end, float duration) {
    Tween* tween = SpawnOnTransform(kind, transform, duration);
    tween->m_Axis = axis;
    // The end value goes in slot 0 whatever the axis is: MoveY(t, 5, 1) gives m_Axis 1 and m_To[0]
    // 5, not m_To[1].
    tween->m_To[0] = end;
    return tween;
}

Tween* TweenManager::MoveX(Transform& transform, float end, float duration) {
    return SpawnAxis(Tween::Kind::PositionAxis, transform, 0, end, duration);
}

Tween* TweenManager::MoveY(Transform& transform, float end, float duration) {
    return SpawnAxis(Tween::Kind::PositionAxis, transform, 1, end, duration);
}

Tween* TweenManager::LocalMoveX(Transform& transform, float end, float duration) {
    return SpawnAxis(Tween::Kind::LocalPositionAxis, transform, 0, end, duration);
}

Tween* TweenManager::LocalMoveY(Transform& transform, float end, float duration) {
    return SpawnAxis(Tween::Kind::LocalPositionAxis, transform, 1, end, duration);
}

Tween* TweenManager::LocalMoveZ(Transform& transform, float end, float duration) {
    return SpawnAxis(Tween::Kind::LocalPositionAxis, transform, 2, end, duration);
}

Tween* TweenManager::LocalRotate(Transform& transform, float endDegrees, float duration) {
    Tween* tween = SpawnOnTransform(Tween::Kind::LocalAngle, transform, duration);
    tween->m_To[0] = endDegrees;
    return tween;
}

Tween* TweenManager::Scale(Transform& transform, Vector3 end, float duration) {
    Tween* tween = SpawnOnTransform(Tween::Kind::Scale, transform, duration);
    SetVector(tween->m_To, end);
    return tween;
}

Tween* TweenManager::Scale(Transform& transform, float end, float duration) {
    return Scale(transform, Vector3{end, end, end}, duration);
}

Tween* TweenManager::Path(Transform& transform, std::span<const Vector3> waypoints, float duration,
                          const PathOptions& options) {
    // Checked before the spawn, so that a throw leaves no half-built tween in m_Running.
    if (waypoints.empty()) {
        throw std::invalid_argument("Path tween: the path has no waypoints");
    }
    Tween* tween = SpawnOnTransform(Tween::Kind::Path, transform, duration);
    tween->BuildPath(waypoints.data(), static_cast<int>(waypoints.size()), options);
    return tween;
}

Tween* TweenManager::LocalPath(Transform& transform, std::span<const Vector3> waypoints, float duration,
                               const PathOptions& options) {
    if (waypoints.empty()) {
        throw std::invalid_argument("Path tween: the path has no waypoints");
    }
    Tween* tween = SpawnOnTransform(Tween::Kind::LocalPath, transform, duration);
    tween->BuildPath(waypoints.data(), static_cast<int>(waypoints.size()), options);
    return tween;
}

Tween* TweenManager::ShakeScale(Transform& transform, float duration, float strength, int vibrato,
                                float randomness, bool fadeOut) {
    Tween* tween = SpawnOnTransform(Tween::Kind::ShakeScale, transform, duration);
    // Replaces the default ease Spawn has just set; a SetEase chained by the caller still wins, as
    // it comes later.
    tween->m_Ease = Ease::Linear; // the shake has its own shape
    tween->BuildShake(duration, strength, vibrato, randomness, fadeOut);
    return tween;
}

Tween* TweenManager::ShakePosition(Transform& transform, float duration, float strength, int vibrato,
                                   float randomness, bool fadeOut) {
    Tween* tween = SpawnOnTransform(Tween::Kind::ShakePosition, transform, duration);
    tween->m_Ease = Ease::Linear;
    tween->BuildShake(duration, strength, vibrato, randomness, fadeOut);
    return tween;
}

// ---- colour, opacity, volume -----------------------------------------------------------------

namespace {

// A target that is also a scene object (a sprite component) is checked like a transform's
// game object: its tweens end when it is freed.
template <typename T> int SceneObjectId(const T& target) {
    // The cast goes by the object's real type, so T need not derive from Object. A result of 0
    // means there is no scene object to check, and Step then skips the lifetime test for this
    // target.
    const auto* object = dynamic_cast<const Object*>(&target);
    return object != nullptr ? object->GetInstanceID() : 0;
}

} // namespace

Tween* TweenManager::ColorTo(IColorTarget& target, const Color& end, float duration) {
    Tween* tween = Spawn(Tween::Kind::Color, &target, duration);
    tween->m_Object.color = &target;
    tween->m_OwnerId = SceneObjectId(target);
    SetColor(tween->m_To, end);
    return tween;
}

Tween* TweenManager::Fade(IColorTarget& target, float endAlpha, float duration) {
    Tween* tween = Spawn(Tween::Kind::ColorAlpha, &target, duration);
    tween->m_Object.color = &target;
    tween->m_OwnerId = SceneObjectId(target);
    // A lone alpha is a single value and sits in slot 0, not in slot 3 where SetColor puts the
    // alpha of a whole colour.
    tween->m_To[0] = endAlpha;
    return tween;
}

// A plain Color has no instance id, so m_OwnerId stays 0 and Step can't notice that it is gone.
// The caller must keep the colour alive for as long as the tween runs, or kill the tween first, by
// the colour's address or through SetLink.
Tween* TweenManager::ColorTo(Color& value, const Color& end, float duration) {
    Tween* tween = Spawn(Tween::Kind::ColorValue, &value, duration);
    tween->m_Object.colorValue = &value;
    SetColor(tween->m_To, end);
    return tween;
}

Tween* TweenManager::Fade(Color& value, float endAlpha, float duration) {
    Tween* tween = Spawn(Tween::Kind::ColorValueAlpha, &value, duration);
    tween->m_Object.colorValue = &value;
    tween->m_To[0] = endAlpha;
    return tween;
}

Tween* TweenManager::Fade(IAlphaTarget& target, float endAlpha, float duration) {
    Tween* tween = Spawn(Tween::Kind::Alpha, &target, duration);
    tween->m_Object.alpha = &target;
    tween->m_OwnerId = SceneObjectId(target);
    tween->m_To[0] = endAlpha;
    return tween;
}

Tween* TweenManager::Fade(IVolumeTarget& target, float endVolume, float duration) {
    Tween* tween = Spawn(Tween::Kind::Volume, &target, duration);
    tween->m_Object.volume = &target;
    tween->m_OwnerId = SceneObjectId(target);
    tween->m_To[0] = endVolume;
    return tween;
}

// ---- values ----------------------------------------------------------------------------------

Tween* TweenManager::Float(float from, float to, float duration, Delegate<void(float)> setter) {
    // The setter's target becomes the tween's target, so Kill(target) finds value tweens by the
    // object they write to. It has to be read here, before the setter is moved from.
    Tween* tween = Spawn(Tween::Kind::Float, setter.Target(), duration);
    tween->m_From[0] = from;
    tween->m_To[0] = to;
    tween->m_HasFrom = true;
    tween->m_Setter = std::move(setter);
    return tween;
}

Tween* TweenManager::To(Delegate<float()> getter, Delegate<void(float)> setter, float end, float duration) {
    Tween* tween = Spawn(Tween::Kind::FloatTo, setter.Target(), duration);
    tween->m_To[0] = end;
    tween->m_Cold->m_Getter = std::move(getter);
    tween->m_Setter = std::move(setter);
    return tween;
}

// Makes a second tween that drives the time scale of the first. It takes over the target, owner
// and owner id, so killing by that target or owner ends both, and so does the freeing of the
// owner.
Tween* TweenManager::TimeScale(Tween& tween, float end, float duration) {
    Tween* driver = Spawn(Tween::Kind::TimeScale, nullptr, duration);
    driver->m_Cold->m_Target = tween.m_Cold->m_Target;
    driver->m_Cold->m_Owner = tween.m_Cold->m_Owner;
    driver->m_OwnerId = tween.m_OwnerId;
    // A handle and not a pointer: the driven tween may end first, and its slot may then be reused
    // for another tween.
    driver->m_Cold->m_TimeScaleTarget = tween.Handle();
    driver->m_To[0] = end;
    return driver;
}

Tween* TweenManager::DelayedCall(float delay, Tween::Callback callback, bool unscaledTime) {
    // The delay is the tween's duration, and the callback is its OnComplete. Completing the tween
    // early with callbacks therefore makes the call at once, setting another OnComplete replaces
    // it, and a time scale of 0.5 turns a delay of 2 s into 4 s.
    Tween* tween = Spawn(Tween::Kind::Callback, callback.Target(), std::max(0.0f, delay));
    tween->m_Ease = Ease::Linear;
    tween->m_Unscaled = unscaledTime;
    tween->m_Cold->m_OnComplete = std::move(callback);
    return tween;
}

// ---- by target -------------------------------------------------------------------------------

int TweenManager::Kill(ObjectKey target, bool complete) {
    // No target names nothing: value tweens without one are not all one target's.
    if (!target) {
        return 0;
    }
    // Completion runs callbacks, so it goes through Complete, which holds a guard. The plain kill
    // below runs none while it walks: Retire sets marks and leaves m_Running alone.
    if (complete) {
        return Complete(target, true);
    }
    int killed = 0;
    for (Tween* tween : m_Running) {
        if (tween->IsActive() && tween->m_Cold->m_Target == target.address) {
            Retire(*tween);
            ++killed;
        }
    }
    // Does what the guard's destructor does, but at once when no step or completion is under way.
    // Otherwise the outermost guard recycles these tweens later.
    while (m_Depth == 0 && m_HasRetired) {
        Compact();
    }
    return killed;
}

int TweenManager::Complete(ObjectKey target, bool withCallbacks) {
    if (!target) {
        return 0;
    }
    DepthGuard guard(*this);
    int completed = 0;
    // Only the tweens running now: what the completion callbacks start keeps running.
    const std::size_t count = m_Running.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween* tween = m_Running[i];
        // Tested when the tween is reached, not beforehand: a callback of an earlier tween may
        // have killed this one, which is then neither completed nor counted.
        if (tween->IsActive() && tween->m_Cold->m_Target == target.address) {
            tween->CompleteNow(withCallbacks);
            ++completed;
        }
    }
    return completed;
}

bool TweenManager::IsTweening(ObjectKey target) const {
    return TweenCount(target) > 0;
}

int TweenManager::TweenCount(ObjectKey target) const {
    if (!target) {
        return 0;
    }
    int count = 0;
    for (const Tween* tween : m_Running) {
        count += (tween->IsActive() && tween->m_Cold->m_Target == target.address) ? 1 : 0;
    }
    return count;
}

// Wider than Kill, which compares m_Target alone. A transform tween is made with the Transform as
// target and its game object as m_Owner, so passing the game object finds it here. A tween that
// matches in several ways counts once.
int TweenManager::KillOwned(ObjectKey owner) {
    // Tweens without a link or owner hold null there, so a null address would match them.
    if (!owner) {
        return 0;
    }
    int killed = 0;
    for (Tween* tween : m_Running) {
        if (tween->IsActive() &&
            (tween->m_Cold->m_Target == owner.address || tween->m_Cold->m_Link == owner.address ||
             tween->m_Cold->m_Owner == owner.address)) {
            Retire(*tween);
            ++killed;
        }
    }
    while (m_Depth == 0 && m_HasRetired) {
        Compact();
    }
    return killed;
}

int TweenManager::KillAll(bool complete) {
    DepthGuard guard(*this);
    int killed = 0;
    const std::size_t count = m_Running.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween* tween = m_Running[i];
        if (!tween->IsActive()) {
            continue;
        }
        if (complete) {
            tween->CompleteNow(true);
        } else {
            Retire(*tween);
        }
        ++killed;
    }
    return killed;
}

// ---- by handle -------------------------------------------------------------------------------

Tween* TweenManager::Get(TweenHandle handle) const {
    if (handle.IsNull()) {
        return nullptr;
    }
    // Undoes the numbering of Spawn. With blocks of 100, say, index 205 is slot 5 of block 2.
    const std::size_t block = handle.index / kBlockSize;
    if (block >= m_Blocks.size()) {
        return nullptr;
    }
    Tween& tween = m_Blocks[block][handle.index % kBlockSize];
    // The generation rejects handles to an earlier use of the slot. The active test rejects slots
    // lying in the free list, whose generation could still match.
    return (tween.IsActive() && tween.m_Cold->m_Generation == handle.generation) ? &tween : nullptr;
}

bool TweenManager::Kill(TweenHandle handle, bool complete) {
    Tween* tween = Get(handle);
    if (tween == nullptr) {
        return false;
    }
    // Keeps the tween from being recycled while Kill is still working on it, even if a completion
    // callback kills tweens itself.
    DepthGuard guard(*this);
    tween->Kill(complete);
    return true;
}

std::size_t TweenManager::ActiveCount() const {
    std::size_t count = 0;
    for (const Tween* tween : m_Running) {
        // Retired tweens stay in m_Running until the next compaction, so its size would count too
        // many.
        count += tween->IsActive() ? 1 : 0;
    }
    return count;
}

// ---- stepping --------------------------------------------------------------------------------

void TweenManager::Step(float scaledDeltaTime, float unscaledDeltaTime) {
    DepthGuard guard(*this);
    // Tweens made by callbacks are appended behind `count` and wait for the next frame.
    const std::size_t count = m_Running.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Fetched anew by index, since a callback that makes a tween may reallocate m_Running.
        Tween* tween = m_Running[i];
        if (tween->m_Killed || !tween->m_Playing) {
            continue;
        }
        // A tween of a freed scene object would write into freed memory: it ends unseen.
        if ((tween->m_OwnerId | tween->m_LinkId) != 0 && !tween->OwnersAlive()) {
            Retire(*tween);
            continue;
        }
        tween->Advance(tween->m_Unscaled ? unscaledDeltaTime : scaledDeltaTime);
    }
}

// ---- pool ------------------------------------------------------------------------------------

Tween* TweenManager::Spawn(Tween::Kind kind, ObjectKey target, float duration) {
    if (m_Free.empty()) {
        const auto base = static_cast<std::uint32_t>(m_Blocks.size() * kBlockSize);
        m_Blocks.emplace_back(new Tween[kBlockSize]);
        m_ColdBlocks.emplace_back(new Tween::Cold[kBlockSize]);
        Tween* block = m_Blocks.back().get();
        Tween::Cold* cold = m_ColdBlocks.back().get();
        m_Free.reserve(m_Free.size() + kBlockSize);
        // Handed out from the front of the block first, so neighbours in time are neighbours in
        // memory.
        for (std::size_t i = kBlockSize; i-- > 0;) {
            block[i].m_Cold = &cold[i];
            cold[i].m_Index = base + static_cast<std::uint32_t>(i);
            m_Free.push_back(&block[i]);
        }
    }
    Tween* tween = m_Free.back();
    m_Free.pop_back();
    tween->m_Manager = this;
    tween->m_Kind = kind;
    tween->m_Cold->m_Target = target.address;
    tween->m_Duration = std::max(0.0f, duration);
    tween->m_Ease = m_DefaultEase;
    tween->m_Active = true;
    m_Running.push_back(tween);
    return tween;
}

Tween* TweenManager::SpawnOnTransform(Tween::Kind kind, Transform& transform, float duration) {
    Tween* tween = Spawn(kind, &transform, duration);
    tween->m_Object.transform = &transform;
    // The game object serves twice: its address lets KillOwned find the tween, and its instance id
    // lets Step see that it has been freed.
    const ObjectKey owner(transform.gameObject());
    tween->m_Cold->m_Owner = owner.address;
    tween->m_OwnerId = owner.instanceId;
    return tween;
}

// Ends a tween without running callbacks or touching m_Running, so callers may retire while they
// walk the list. A second call does nothing.
void TweenManager::Retire(Tween& tween) {
    if (tween.m_Killed) {
        return;
    }
    tween.m_Killed = true;
    // Stale from now on: handles to it find nothing, even before it is recycled.
    tween.m_Cold->m_Generation =
        tween.m_Cold->m_Generation == UINT32_MAX ? 1 : tween.m_Cold->m_Generation + 1;
    m_HasRetired = true;
}

// Closes the gaps in place and keeps the order: A, B (killed), C becomes A, C. Callers start it at
// depth 0 and repeat it while m_HasRetired is set.
void TweenManager::Compact() {
    // Resetting a tween destroys its callbacks' captures, whose destructors may kill or make
    // tweens: those wait for the next pass (killed) or are kept (made, appended behind i).
    ++m_Depth;
    // Cleared before the walk, not after. If a destructor run at i = 5 kills the tween at i = 2,
    // that one has already been kept, and the flag set anew brings the pass that removes it.
    m_HasRetired = false;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_Running.size(); ++i) {
        Tween* tween = m_Running[i];
        if (tween->m_Killed) {
            // Carried across the Reset so that the value Retire raised survives; falling back to
            // an old number could make stale handles match again.
            const std::uint32_t generation = tween->m_Cold->m_Generation;
            tween->Reset();
            tween->m_Cold->m_Generation = generation;
            // Freed after the Reset, so a tween made by a destructor during it can't be given this
            // half-cleared slot.
            m_Free.push_back(tween);
        } else {
            m_Running[kept++] = tween;
        }
    }
    m_Running.resize(kept);
    --m_Depth;
}

} // namespace Engine
