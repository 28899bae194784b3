/*
 * Moves one value of a target from a start to an end over time, with delay, laps, easing and
 * callbacks. Advance takes in a step's time, has Startup read the start value on first movement,
 * counts finished laps and lets Apply write the eased value in the way m_Kind selects. Paths and
 * shakes keep their points in m_Waypoints, filled by BuildPath or BuildShake before the tween
 * runs. Callbacks go through Fire and may kill the tween, so the code tests m_Killed after them
 * before going on.
 */
#include "engine/anim/Tween.h"

#include "engine/anim/IAlphaTarget.h"
#include "engine/anim/IColorTarget.h"
#include "engine/anim/IVolumeTarget.h"
#include "engine/anim/TweenManager.h"
#include "engine/core/Random.h"
#include "engine/log/Debug.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

namespace Engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kRadToDeg = 180.0f / kPi;
constexpr float kDegToRad = kPi / 180.0f;
// Frame times are floats: a tween due after n frames must not slip to n + 1 by rounding.
constexpr double kTimeEpsilon = 1e-6;

// The four floats of m_From and m_To serve as a vector (first three), a colour (all four) or a
// single number (the first), depending on m_Kind.
Vector3 ToVector(const float (&v)[4]) {
    return {v[0], v[1], v[2]};
}

void FromVector(float (&v)[4], Vector3 value) {
    v[0] = value.x;
    v[1] = value.y;
    v[2] = value.z;
}

Color ToColor(const float (&v)[4]) {
    return {v[0], v[1], v[2], v[3]};
}

void FromColor(float (&v)[4], const Color& c) {
    v[0] = c.r;
    v[1] = c.g;
    v[2] = c.b;
    v[3] = c.a;
}

// Not clamped on purpose of the curves: Back and Elastic return values outside 0 to 1, and from 2
// to 4 at 1.1 this gives 4.2.
float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

} // namespace

// ---- settings --------------------------------------------------------------------------------

Tween* Tween::SetEase(Ease ease) {
    // Unset is resolved here, so a later change of the manager's default does not reach this
    // tween.
    m_Ease = ease == Ease::Unset ? (m_Manager ? m_Manager->DefaultEase() : Ease::OutQuad) : ease;
    // Clears the shape of an earlier ease, which would otherwise be read as this one's overshoot,
    // amplitude or flash count.
    m_Overshoot = Easing::kDefaultParameter;
    m_Period = 0.0f;
    return this;
}

Tween* Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    // Must come first: the short form resets overshoot and period, and would wipe the values set
    // below.
    SetEase(ease);
    m_Overshoot = overshootOrAmplitude;
    m_Period = period;
    return this;
}

Tween* Tween::SetDelay(float seconds) {
    // A delay only means something until the tween's time first runs (a Goto does not count).
    if (!m_Advanced) {
        // m_Delay keeps the length as it was set, while m_DelayRemaining is the part Advance
        // counts down.
        m_Cold->m_Delay = std::max(0.0f, seconds);
        m_DelayRemaining = m_Cold->m_Delay;
    }
    return this;
}

Tween* Tween::SetLoops(int loops, LoopType type) {
    // A negative number means endless and is stored as -1; 0 is raised to 1, so a tween plays at
    // least one lap.
    m_Loops = loops < 0 ? -1 : std::max(1, loops);
    m_LoopType = type;
    return this;
}

Tween* Tween::SetUpdate(bool unscaledTime) {
    m_Unscaled = unscaledTime;
    return this;
}

Tween* Tween::SetTimeScale(float scale) {
    // Negative scales become 0, so time can stand still but not run backwards.
    m_TimeScale = std::max(0.0f, scale);
    return this;
}

Tween* Tween::SetTarget(ObjectKey target) {
    m_Cold->m_Target = target.address;
    return this;
}

Tween* Tween::SetLink(ObjectKey owner) {
    // The address is kept beside the instance id; OwnersAlive goes by the id, since an address
    // alone cannot tell whether the object still exists.
    m_Cold->m_Link = owner.address;
    m_LinkId = owner.instanceId;
    return this;
}

Tween* Tween::OnStart(Callback callback) {
    m_Cold->m_OnStart = std::move(callback);
    return this;
}

Tween* Tween::OnUpdate(Callback callback) {
    m_Cold->m_OnUpdate = std::move(callback);
    // Lets Advance skip the per-frame callback without looking into m_Cold. Passing an empty
    // callback clears it again.
    m_HasOnUpdate = !m_Cold->m_OnUpdate.IsEmpty();
    return this;
}

Tween* Tween::OnStepComplete(Callback callback) {
    m_Cold->m_OnStepComplete = std::move(callback);
    return this;
}

Tween* Tween::OnComplete(Callback callback) {
    m_Cold->m_OnComplete = std::move(callback);
    return this;
}

// ---- control ---------------------------------------------------------------------------------

void Tween::Kill(bool complete) {
    if (!IsActive()) {
        return;
    }
    // Callbacks run from here may kill more; nothing is recycled until they are done.
    TweenManager::DepthGuard guard(*m_Manager);
    // Completing writes the end value and fires the callbacks before retiring; the other branch
    // retires the tween from where it stands.
    if (complete) {
        CompleteNow(true);
    } else {
        m_Manager->Retire(*this);
    }
}

void Tween::Complete(bool withCallbacks) {
    if (IsActive()) {
        TweenManager::DepthGuard guard(*m_Manager);
        CompleteNow(withCallbacks);
    }
}

void Tween::Pause() {
    // Takes effect inside a running step as well: Advance tests the flag after each lap's callback
    // and then stops.
    m_Playing = false;
}

void Tween::Play() {
    m_Playing = true;
}

void Tween::TogglePause() {
    m_Playing = !m_Playing;
}

void Tween::Goto(float seconds, bool andPlay) {
    // Startup and Apply use the target's pointer, so a freed owner has to be ruled out first.
    if (!IsActive() || !OwnersAlive()) {
        return;
    }
    TweenManager::DepthGuard guard(*m_Manager);
    // Apply needs a start value, so it is read now. m_StartFired stays false, and OnStart still
    // fires when time first runs.
    if (!m_Started) {
        Startup();
        // Startup may call the user's getter, and that could have ended the tween.
        if (!IsActive()) {
            return;
        }
    }
    // A pending delay stays: the target shows the new place and waits there before moving.
    m_Elapsed = std::clamp(seconds, 0.0f, m_Duration);
    // The seconds count within the current lap. At 0.5 of a 2 second lap the fraction is 0.25, or
    // 0.75 on the way back of a yoyo.
    Apply(LoopFraction());
    m_Playing = andPlay;
}

void Tween::GotoWaypoint(int index, bool andPlay) {
    if (!IsActive() || (m_Kind != Kind::Path && m_Kind != Kind::LocalPath) || m_Cold->m_Waypoints.empty()) {
        return;
    }
    const int count = static_cast<int>(m_Cold->m_Waypoints.size());
    // Wraps in both directions: with 4 waypoints, 5 becomes 1 and -1 becomes (-1 + 4) % 4 = 3.
    index = ((index % count) + count) % count;
    // Waypoint i lies at sample i * m_Resolution of the length table: waypoint 2 at resolution 10
    // is entry 20. Its share of the whole length becomes the same share of the duration.
    const float fraction =
        m_Cold->m_PathLength > 0.0f
            ? m_Cold->m_Lengths[static_cast<std::size_t>(index * m_Cold->m_Resolution)] / m_Cold->m_PathLength
            : 0.0f;
    Goto(fraction * m_Duration, andPlay);
}

Vector3 Tween::PathPoint(float fraction) const {
    // PathSample takes the front waypoint without a check, so an empty path has to stop here.
    if (m_Cold->m_Waypoints.empty()) {
        return {};
    }
    return PathSample(fraction, nullptr);
}

// ---- manager side ----------------------------------------------------------------------------

void Tween::Reset() {
    // Puts back the defaults so that nothing of an earlier use shows through. A field added to the
    // class needs its line here too.
    m_Duration = 0.0f;
    m_Elapsed = 0.0;
    m_DelayRemaining = 0.0;
    m_TimeScale = 1.0f;
    m_Overshoot = Easing::kDefaultParameter;
    m_Period = 0.0f;
    m_Loops = 1;
    m_CompletedLoops = 0;
    m_Kind = Kind::Callback;
    m_Ease = Ease::Unset;
    m_LoopType = LoopType::Restart;
    m_Axis = 0;
    m_Active = false;
    m_Killed = false;
    // A fresh tween plays without a call to Play.
    m_Playing = true;
    m_Started = false;
    m_StartFired = false;
    m_Advanced = false;
    m_Unscaled = false;
    m_HasFrom = false;
    m_Orient = false;
    m_HasOnUpdate = false;
    std::fill(std::begin(m_From), std::end(m_From), 0.0f);
    std::fill(std::begin(m_To), std::end(m_To), 0.0f);
    m_Object.none = nullptr;
    m_Cold->m_TimeScaleTarget = {};
    // Resetting the callables also lets go of what they captured, instead of holding it until the
    // tween is used again.
    m_Setter.Reset();
    m_Cold->m_Getter.Reset();
    m_Cold->m_Target = nullptr;
    m_Cold->m_Link = nullptr;
    m_Cold->m_Owner = nullptr;
    m_LinkId = 0;
    m_OwnerId = 0;
    m_Cold->m_Delay = 0.0f;
    // Clearing keeps the vectors' capacity, so a later path or shake of the same size needs no new
    // memory.
    m_Cold->m_Waypoints.clear();
    m_Cold->m_Lengths.clear();
    m_Cold->m_PathLength = 0.0f;
    m_Cold->m_ForwardAngle = 0.0f;
    m_Cold->m_Resolution = 10;
    m_Cold->m_Closed = true;
    m_Cold->m_OnStart.Reset();
    m_Cold->m_OnUpdate.Reset();
    m_Cold->m_OnStepComplete.Reset();
    m_Cold->m_OnComplete.Reset();
}

void Tween::Advance(float deltaTime) {
    // The tween's own scale applies to the delay as well as to the movement. The sum is kept in
    // double so that many small steps add up with little rounding.
    double dt = static_cast<double>(deltaTime) * static_cast<double>(m_TimeScale);
    if (m_DelayRemaining > 0.0) {
        m_DelayRemaining -= dt;
        if (m_DelayRemaining > kTimeEpsilon) {
            return;
        }
        // A delay of 0.05 with steps of 0.02 leaves 0.03, 0.01 and then -0.01, so the third step
        // already moves the tween by 0.01. A rest within the tolerance counts as zero.
        dt = std::max(0.0, -m_DelayRemaining); // what is left of this step after the delay
        m_DelayRemaining = 0.0;
    }
    m_Advanced = true;
    if (!m_Started) {
        // Reading the start value after the delay means that changes made to the target while
        // waiting are taken into account.
        Startup();
    }
    if (!m_StartFired) {
        // Set before the call, so that a Complete from inside OnStart does not fire it a second
        // time.
        m_StartFired = true;
        Fire(&Tween::Cold::m_OnStart);
        if (m_Killed) {
            return;
        }
    }
    // Without this, an endless tween of no length would satisfy the loop below for ever.
    if (static_cast<double>(m_Duration) <= kTimeEpsilon) {
        m_Loops = 1; // nothing to repeat: the first step ends it, with every callback
    }
    m_Elapsed += dt;
    // A long step can finish several laps. With duration 0.5, three loops and 1.2 elapsed, two
    // laps are taken off, 0.2 remains, and Apply gets 0.4 of the third lap.
    while (m_Elapsed >= static_cast<double>(m_Duration) - kTimeEpsilon) {
        // With -1 loops this stays false, so the tween goes on until something ends it.
        const bool last = m_Loops >= 0 && m_CompletedLoops + 1 >= m_Loops;
        if (last) {
            m_Elapsed = m_Duration;
            ++m_CompletedLoops;
            // The last lap writes the end value first and then fires OnUpdate, OnStepComplete and
            // OnComplete in that order, so the callbacks find the target in its final place.
            // Whichever one kills the tween cuts off those after it.
            ApplyEnd();
            if (m_Killed) {
                return;
            }
            Fire(&Tween::Cold::m_OnUpdate);
            if (m_Killed) {
                return;
            }
            Fire(&Tween::Cold::m_OnStepComplete);
            if (m_Killed) {
                return;
            }
            Fire(&Tween::Cold::m_OnComplete);
            // A callback that killed the tween has already retired it; this keeps that from
            // happening twice.
            if (!m_Killed) {
                m_Manager->Retire(*this);
            }
            return;
        }
        // Carries the surplus into the next lap. The tolerance can end a lap slightly early, and
        // the maximum keeps the result from going below 0.
        m_Elapsed = std::max(0.0, m_Elapsed - static_cast<double>(m_Duration));
        ++m_CompletedLoops;
        if (m_LoopType == LoopType::Incremental) {
            ShiftIncremental();
        }
        Fire(&Tween::Cold::m_OnStepComplete);
        // When the callback paused the tween, the surplus time stays in m_Elapsed for the next
        // step.
        if (m_Killed || !m_Playing) {
            return;
        }
    }
    Apply(LoopFraction());
    // The setter run by Apply may have killed the tween, and so may a time-scale target that is
    // gone.
    if (m_HasOnUpdate && !m_Killed) {
        Fire(&Tween::Cold::m_OnUpdate);
    }
}

void Tween::CompleteNow(bool withCallbacks) {
    if (!OwnersAlive()) {
        m_Manager->Retire(*this); // its target went with a freed object: nothing to complete
        return;
    }
    if (!m_Started) {
        Startup();
    }
    // The start is marked as done even without callbacks; with them, OnStart comes before
    // OnComplete although no time has run.
    if (!m_StartFired) {
        m_StartFired = true;
        if (withCallbacks) {
            Fire(&Tween::Cold::m_OnStart);
        }
        if (m_Killed) {
            return;
        }
    }
    m_DelayRemaining = 0.0;
    // The lap count decides at which end a yoyo stops. Four loops end at the start value; an
    // endless one counts the current lap as finished and ends on the side it was heading for.
    if (m_Loops > 0) {
        m_CompletedLoops = m_Loops;
    } else {
        ++m_CompletedLoops;
    }
    m_Elapsed = m_Duration;
    ApplyEnd();
    // Unlike the normal end in Advance, this fires neither OnUpdate nor OnStepComplete.
    if (withCallbacks) {
        Fire(&Tween::Cold::m_OnComplete);
    }
    if (!m_Killed) {
        m_Manager->Retire(*this);
    }
}

void Tween::Startup() {
    m_Started = true;
    // A start value that is already set is kept and the target is not read.
    if (m_HasFrom) {
        return;
    }
    switch (m_Kind) {
    // These kinds take nothing from the target: a path has its waypoints, and a Float tween's
    // start is not read here.
    case Kind::Callback:
    case Kind::Float:
    case Kind::Path:
    case Kind::LocalPath:
        break;
    case Kind::FloatTo:
        // Without a getter the tween starts from 0.
        m_From[0] = m_Cold->m_Getter ? m_Cold->m_Getter() : 0.0f;
        break;
    case Kind::Position:
        FromVector(m_From, m_Object.transform->position());
        break;
    case Kind::LocalPosition:
        FromVector(m_From, m_Object.transform->localPosition());
        break;
    case Kind::PositionAxis: {
        const Vector3 p = m_Object.transform->position();
        // Axis 0 is x, 1 is y and any other value z; Apply uses the same mapping.
        m_From[0] = m_Axis == 0 ? p.x : (m_Axis == 1 ? p.y : p.z);
        break;
    }
    case Kind::LocalPositionAxis: {
        const Vector3 p = m_Object.transform->localPosition();
        m_From[0] = m_Axis == 0 ? p.x : (m_Axis == 1 ? p.y : p.z);
        break;
    }
    case Kind::LocalAngle:
        m_From[0] = m_Object.transform->localAngle();
        break;
    case Kind::Scale:
    // A shake has no end value. What is read here is the rest value to which Apply adds its
    // offsets.
    case Kind::ShakeScale:
        FromVector(m_From, m_Object.transform->localScale());
        break;
    case Kind::ShakePosition:
        FromVector(m_From, m_Object.transform->localPosition());
        break;
    case Kind::Color:
        FromColor(m_From, m_Object.color->GetTweenColor());
        break;
    case Kind::ColorAlpha:
        m_From[0] = m_Object.color->GetTweenColor().a;
        break;
    case Kind::ColorValue:
        FromColor(m_From, *m_Object.colorValue);
        break;
    case Kind::ColorValueAlpha:
        m_From[0] = m_Object.colorValue->a;
        break;
    case Kind::Alpha:
        m_From[0] = m_Object.alpha->GetTweenAlpha();
        break;
    case Kind::Volume:
        m_From[0] = m_Object.volume->GetTweenVolume();
        break;
    case Kind::TimeScale:
        // If the other tween is already gone there is nothing to read, and the first Apply retires
        // this one.
        if (Tween* other = m_Manager->Get(m_Cold->m_TimeScaleTarget)) {
            m_From[0] = other->m_TimeScale;
        }
        break;
    }
    m_HasFrom = true;
}

float Tween::LoopFraction() const {
    // A duration of 0 would divide by zero, so it counts as finished.
    float fraction = m_Duration > 0.0f ? static_cast<float>(m_Elapsed / m_Duration) : 1.0f;
    // Every second lap of a yoyo runs backwards: with one lap done, 0.25 becomes 0.75. The flip
    // comes before the easing, so the way back retraces the same curve.
    if (m_LoopType == LoopType::Yoyo && (m_CompletedLoops % 2) == 1) {
        fraction = 1.0f - fraction;
    }
    return fraction;
}

void Tween::ApplyEnd() {
    // A yoyo with an even number of loops ends where it began.
    const bool backwards =
        m_LoopType == LoopType::Yoyo && m_CompletedLoops > 0 && (m_CompletedLoops % 2) == 0;
    // Relies on m_CompletedLoops already including the lap that just ended; Advance and
    // CompleteNow both count it before they call.
    Apply(backwards ? 0.0f : 1.0f);
}

void Tween::Apply(float linearFraction) {
    // The eased value can lie outside 0 to 1, so the branches below must cope with overshoot.
    const float t = Easing::Evaluate(m_Ease, linearFraction, m_Overshoot, m_Period);
    switch (m_Kind) {
    case Kind::Callback:
        break;
    case Kind::Float:
    case Kind::FloatTo:
        if (m_Setter) {
            m_Setter(Lerp(m_From[0], m_To[0], t));
        }
        break;
    case Kind::Position:
        m_Object.transform->SetPosition(Vector3::Lerp(ToVector(m_From), ToVector(m_To), t));
        break;
    case Kind::LocalPosition:
        m_Object.transform->SetLocalPosition(Vector3::Lerp(ToVector(m_From), ToVector(m_To), t));
        break;
    case Kind::PositionAxis:
    case Kind::LocalPositionAxis: {
        const bool local = m_Kind == Kind::LocalPositionAxis;
        // The current position is read on each call and one component replaced, so separate tweens
        // can drive x and y of the same transform.
        Vector3 p = local ? m_Object.transform->localPosition() : m_Object.transform->position();
        const float value = Lerp(m_From[0], m_To[0], t);
        (m_Axis == 0 ? p.x : (m_Axis == 1 ? p.y : p.z)) = value;
        if (local) {
            m_Object.transform->SetLocalPosition(p);
        } else {
            m_Object.transform->SetPosition(p);
        }
        break;
    }
    case Kind::LocalAngle:
        m_Object.transform->SetLocalAngle(Lerp(m_From[0], m_To[0], t));
        break;
    case Kind::Scale:
        m_Object.transform->SetLocalScale(Vector3::Lerp(ToVector(m_From), ToVector(m_To), t));
        break;
    case Kind::Path:
    case Kind::LocalPath: {
        Vector3 tangent;
        // The tangent is worked out only when the object has to turn with the path.
        const Vector3 point = PathSample(t, m_Orient ? &tangent : nullptr);
        const bool local = m_Kind == Kind::LocalPath;
        if (local) {
            m_Object.transform->SetLocalPosition(point);
        } else {
            m_Object.transform->SetPosition(point);
        }
        // A zero tangent has no direction, so the object keeps the angle it had.
        if (m_Orient && (tangent.x != 0.0f || tangent.y != 0.0f)) {
            // A tangent of (1, 1) is 45 degrees; with a forward angle of 90, for art that points
            // up, the object is turned to -45.
            const float angle = std::atan2(tangent.y, tangent.x) * kRadToDeg - m_Cold->m_ForwardAngle;
            if (local) {
                m_Object.transform->SetLocalAngle(angle);
            } else {
                m_Object.transform->SetAngle(angle);
            }
        }
        break;
    }
    case Kind::ShakeScale:
        m_Object.transform->SetLocalScale(ToVector(m_From) + ShakeOffset(t));
        break;
    case Kind::ShakePosition:
        m_Object.transform->SetLocalPosition(ToVector(m_From) + ShakeOffset(t));
        break;
    case Kind::Color:
        m_Object.color->SetTweenColor(ToColor(m_From).Mix(ToColor(m_To), t));
        break;
    case Kind::ColorAlpha: {
        // Reads the colour afresh so that red, green and blue set by others in the meantime
        // survive the fade.
        Color c = m_Object.color->GetTweenColor();
        c.a = Lerp(m_From[0], m_To[0], t);
        m_Object.color->SetTweenColor(c);
        break;
    }
    case Kind::ColorValue:
        *m_Object.colorValue = ToColor(m_From).Mix(ToColor(m_To), t);
        break;
    case Kind::ColorValueAlpha:
        m_Object.colorValue->a = Lerp(m_From[0], m_To[0], t);
        break;
    case Kind::Alpha:
        m_Object.alpha->SetTweenAlpha(Lerp(m_From[0], m_To[0], t));
        break;
    case Kind::Volume:
        m_Object.volume->SetTweenVolume(Lerp(m_From[0], m_To[0], t));
        break;
    case Kind::TimeScale:
        if (Tween* other = m_Manager->Get(m_Cold->m_TimeScaleTarget)) {
            // The same lower limit as in SetTimeScale, needed because an overshooting ease could
            // go below 0.
            other->m_TimeScale = std::max(0.0f, Lerp(m_From[0], m_To[0], t));
        } else {
            m_Manager->Retire(*this); // the other tween ended: nothing left to drive
        }
        break;
    }
}

bool Tween::OwnersAlive() const {
    // An id of 0 means no such owner and passes. The others are looked up by id, because the
    // stored pointer would dangle once the object is freed.
    return (m_OwnerId == 0 || Object::FindObjectFromInstanceID(m_OwnerId) != nullptr) &&
           (m_LinkId == 0 || Object::FindObjectFromInstanceID(m_LinkId) != nullptr);
}

void Tween::ShiftIncremental() {
    switch (m_Kind) {
    case Kind::Float:
    case Kind::FloatTo:
    case Kind::PositionAxis:
    case Kind::LocalPositionAxis:
    case Kind::LocalAngle:
    case Kind::Alpha:
    case Kind::Volume: {
        // Moves the whole range on by its own length: 0 to 10 becomes 10 to 20, then 20 to 30. The
        // new start equals the old end, so there is no jump between laps.
        const float delta = m_To[0] - m_From[0];
        m_From[0] = m_To[0];
        m_To[0] += delta;
        break;
    }
    case Kind::Position:
    case Kind::LocalPosition:
    case Kind::Scale:
        for (int i = 0; i < 3; ++i) {
            const float delta = m_To[i] - m_From[i];
            m_From[i] = m_To[i];
            m_To[i] += delta;
        }
        break;
    default:
        break; // paths, shakes, colours and time scales restart instead
    }
}

void Tween::Fire(Callback Cold::*which) {
    // The slot is emptied by the move below, and an empty slot afterwards means the callback did
    // not set a new one. This relies on a moved-from Callback reading as empty.
    Callback& slot = m_Cold->*which;
    if (slot.IsEmpty()) {
        return;
    }
    // Run from a local: the callback may replace itself. It is put back unless replaced.
    Callback running = std::move(slot);
    // An exception is logged and goes no further, so the steps after the callback still run.
    try {
        running();
    } catch (const std::exception& error) {
        Debug::LogError(std::string("Tween callback failed: ") + error.what());
    } catch (...) {
        Debug::LogError("Tween callback failed with an exception of unknown type");
    }
    if (slot.IsEmpty()) {
        slot = std::move(running);
    }
    // Outside a frame the scene frees at once: a callback may just have freed the target.
    if ((m_OwnerId | m_LinkId) != 0 && !m_Killed && !OwnersAlive()) {
        m_Manager->Retire(*this);
    }
}

void Tween::BuildPath(const Vector3* waypoints, int count, const PathOptions& options) {
    m_Cold->m_Waypoints.assign(waypoints, waypoints + count);
    m_Cold->m_Closed = options.closed;
    m_Cold->m_Resolution = std::max(1, options.resolution);
    m_Orient = options.orientToPath;
    m_Cold->m_ForwardAngle = options.forwardAngle;
    // A closed path has one more segment, from the last waypoint back to the first: four waypoints
    // make four segments closed and three open.
    const int segments = count < 2 ? 0 : (m_Cold->m_Closed ? count : count - 1);
    m_Cold->m_Lengths.clear();
    m_Cold->m_Lengths.reserve(static_cast<std::size_t>(segments * m_Cold->m_Resolution + 1));
    // Entry k holds the length from the start to sample k, so the table begins with 0 and does not
    // decrease. PathSample's binary search depends on that order.
    m_Cold->m_Lengths.push_back(0.0f);
    float total = 0.0f;
    for (int segment = 0; segment < segments; ++segment) {
        Vector3 previous = m_Cold->m_Waypoints[static_cast<std::size_t>(segment)];
        for (int step = 1; step <= m_Cold->m_Resolution; ++step) {
            const Vector3 point = CatmullRom(
                segment, static_cast<float>(step) / static_cast<float>(m_Cold->m_Resolution), nullptr);
            // Straight chords between samples stand in for the arc, so a higher resolution gives a
            // closer length.
            total += Vector3::Distance(previous, point);
            m_Cold->m_Lengths.push_back(total);
            previous = point;
        }
    }
    // A closed path of one waypoint, or waypoints all in one place, has no length: the lap is
    // then spent standing on waypoint 0 (and waypoint look-ups index the table safely).
    if (m_Cold->m_Lengths.size() < static_cast<std::size_t>(count * m_Cold->m_Resolution + 1)) {
        // An open path is filled up as well: four waypoints at resolution 10 give 31 entries,
        // padded to 41 with the total. PathSample leaves the padding out of its search.
        m_Cold->m_Lengths.resize(static_cast<std::size_t>(count * m_Cold->m_Resolution + 1), total);
    }
    m_Cold->m_PathLength = total;
}

Vector3 Tween::CatmullRom(int segment, float u, Vector3* tangent) const {
    const int count = static_cast<int>(m_Cold->m_Waypoints.size());
    auto at = [&](int i) {
        // The curve needs a neighbour on both sides of the segment. A closed path wraps around for
        // it, an open one repeats its end point. The waypoint list must not be empty.
        if (m_Cold->m_Closed) {
            i = ((i % count) + count) % count;
        } else {
            i = std::clamp(i, 0, count - 1);
        }
        return m_Cold->m_Waypoints[static_cast<std::size_t>(i)];
    };
    const Vector3 p0 = at(segment - 1);
    const Vector3 p1 = at(segment);
    const Vector3 p2 = at(segment + 1);
    const Vector3 p3 = at(segment + 2);
    // Uniform Catmull-Rom: passes through p1 at u = 0 and p2 at u = 1.
    const Vector3 a = p1 * 2.0f;
    const Vector3 b = p2 - p0;
    const Vector3 c = p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3;
    const Vector3 d = (p1 - p2) * 3.0f + p3 - p0;
    // This is the derivative of the polynomial below. Its length varies along the curve, and Apply
    // uses just its direction.
    if (tangent != nullptr) {
        *tangent = (b + c * (2.0f * u) + d * (3.0f * u * u)) * 0.5f;
    }
    // At u = 1 the four terms add up to p2 * 2, which is why the sum is halved.
    return (a + b * u + c * (u * u) + d * (u * u * u)) * 0.5f;
}

Vector3 Tween::PathSample(float fraction, Vector3* tangent) const {
    const int count = static_cast<int>(m_Cold->m_Waypoints.size());
    const int segments = count < 2 ? 0 : (m_Cold->m_Closed ? count : count - 1);
    if (segments == 0 || m_Cold->m_PathLength <= 0.0f) {
        if (tangent != nullptr) {
            *tangent = {};
        }
        return m_Cold->m_Waypoints.front();
    }
    // The clamp holds an overshooting ease at the ends of the path instead of running past them.
    const float distance = std::clamp(fraction, 0.0f, 1.0f) * m_Cold->m_PathLength;
    const int samples = segments * m_Cold->m_Resolution;
    // The sample interval holding the distance, then the curve parameter inside it.
    const auto begin = m_Cold->m_Lengths.begin();
    const auto end = begin + samples + 1;
    // Finds the last entry not above the distance. With lengths 0, 2, 5, 9 and distance 6 the
    // search stops at 9, so k = 2, the interval is 4 long and 1 of it is used: within = 0.25.
    int k = static_cast<int>(std::upper_bound(begin, end, distance) - begin) - 1;
    // At the full length the search runs off the end; the clamp brings it back to the last
    // interval.
    k = std::clamp(k, 0, samples - 1);
    const float from = m_Cold->m_Lengths[static_cast<std::size_t>(k)];
    const float span = m_Cold->m_Lengths[static_cast<std::size_t>(k + 1)] - from;
    const float wanted = distance - from;
    // Samples in the same place make an interval of no length, which must not become a divisor.
    float within = span > 0.0f ? std::clamp(wanted / span, 0.0f, 1.0f) : 0.0f;
    // Sample 23 at resolution 10 is segment 2, starting at u = 0.3.
    const int segment = k / m_Cold->m_Resolution;
    const float step = 1.0f / static_cast<float>(m_Cold->m_Resolution);
    const float u0 = static_cast<float>(k % m_Cold->m_Resolution) * step;
    // The curve's speed varies inside a sample interval: one secant step on the chord length
    // from the interval's start evens it out.
    if (within > 0.0f && within < 1.0f) {
        const Vector3 start = CatmullRom(segment, u0, nullptr);
        const float chord = Vector3::Distance(start, CatmullRom(segment, u0 + within * step, nullptr));
        if (chord > 0.0f) {
            // If the guess of 0.5 covers a chord of 0.8 where 1 was wanted, it is raised to 0.5 *
            // 1 / 0.8 = 0.625.
            within = std::clamp(within * wanted / chord, 0.0f, 1.0f);
        }
    }
    return CatmullRom(segment, u0 + within * step, tangent);
}

void Tween::BuildShake(float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    // One point per shake, the fraction cut off: vibrato 10 over 0.5 seconds gives 5. At least two
    // are needed, one swing and the return.
    const int count = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    m_Cold->m_Waypoints.clear();
    m_Cold->m_Waypoints.reserve(static_cast<std::size_t>(count));
    float angle = Random::Range(0.0f, 360.0f);
    for (int i = 0; i < count - 1; ++i) {
        if (i > 0) {
            // Swings to the opposite side, give or take the randomness: 0 shakes along one line,
            // 180 allows any direction.
            angle = angle - 180.0f + Random::Range(-randomness, randomness);
        }
        // With 5 points and fading, strength 1 gives swings of 1, 0.8, 0.6 and 0.4 before the
        // closing zero.
        const float power =
            fadeOut ? strength * static_cast<float>(count - i) / static_cast<float>(count) : strength;
        m_Cold->m_Waypoints.push_back(
            Vector3{std::cos(angle * kDegToRad) * power, std::sin(angle * kDegToRad) * power, 0.0f});
    }
    m_Cold->m_Waypoints.push_back(Vector3{}); // the last shake returns to the start value
}

Vector3 Tween::ShakeOffset(float fraction) const {
    // Straight runs: from no offset to the first shake, then shake to shake, the last being 0.
    const int count = static_cast<int>(m_Cold->m_Waypoints.size());
    if (count == 0) {
        return {};
    }
    // With 5 points, fraction 0.5 is position 2.5: halfway from point 1 to point 2.
    const float position = std::clamp(fraction, 0.0f, 1.0f) * static_cast<float>(count);
    // At fraction 1 the position equals the count; capped to the last point, within becomes 1 and
    // the offset is exactly that point, zero.
    const int index = std::min(static_cast<int>(position), count - 1);
    const float within = position - static_cast<float>(index);
    const Vector3 from = index == 0 ? Vector3{} : m_Cold->m_Waypoints[static_cast<std::size_t>(index - 1)];
    return Vector3::Lerp(from, m_Cold->m_Waypoints[static_cast<std::size_t>(index)], within);
}

} // namespace Engine
