#pragma once
// One running tween: a value moving from a start to an end over a duration, shaped by an ease.
// Tweens are made by a TweenManager (Move, Scale, Fade, Float, ...), which steps them every
// frame and recycles them when they end. The settings chain:
//
//   manager.Scale(transform, 1.0f, 0.2f)->SetEase(Ease::OutBack)->SetDelay(0.1f)->OnComplete(done);
//
// Life: made -> (delay) -> started (the start value is read from the target now, so a move
// started with a delay begins wherever the target is when the delay is over) -> loops -> ended.
// A tween ends by completing its last loop, by Complete, or by Kill; then it is recycled.
// A Tween* is valid until the tween ends: keep a TweenHandle (Handle()) for anything that may
// outlive it, and look it up with TweenManager::Get.
//
// Time: each step advances a tween by the frame's scaled time (or unscaled, SetUpdate(true))
// times its own time scale, which may change at any time, also by another tween
// (TweenManager::TimeScale). Time left over at the end of a loop carries into the next, so n
// loops take exactly n times the duration divided by the time scale.
//
// Callbacks run on the main thread inside the manager's step. They may kill or complete any
// tween (this one included), start new ones (first stepped in the next frame) and destroy
// targets through the scene (which kills their tweens). An exception leaving a callback is
// logged and the frame goes on.
#include "engine/anim/Ease.h"
#include "engine/anim/TweenTypes.h"
#include "engine/core/Delegate.h"
#include "engine/core/ObjectKey.h"
#include "engine/core/Vector3.h"
#include "engine/render/Color.h"

#include <cstdint>
#include <vector>

namespace Engine {

class IAlphaTarget;
class IColorTarget;
class IVolumeTarget;
class Transform;
class TweenManager;

class alignas(64) Tween {
public:
    using Callback = Delegate<void()>;

    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Settings (each returns this tween, for chaining).
    Tween* SetEase(Ease ease);
    Tween* SetEase(Ease ease, float overshootOrAmplitude, float period = 0.0f);
    Tween* SetDelay(float seconds);                                // until the tween's time first runs
    Tween* SetLoops(int loops, LoopType type = LoopType::Restart); // -1: forever
    Tween* SetUpdate(bool unscaledTime);                           // true: ignores the time scale
    Tween* SetTimeScale(float scale);                              // negative counts as 0
    Tween* SetTarget(ObjectKey target);                            // what Kill/Complete(target) find
    Tween* SetLink(ObjectKey owner);                               // killed when the owner is freed

    // Callbacks (each replaces the previous one of its kind).
    Tween* OnStart(Callback callback);        // once, when the delay is over
    Tween* OnUpdate(Callback callback);       // after every step that changed the value
    Tween* OnStepComplete(Callback callback); // at the end of every loop, the last included
    Tween* OnComplete(Callback callback);     // once, at the end of the last loop or on Complete

    // Control.
    void Kill(bool complete = false); // complete: run to the end first (with callbacks)
    void Complete(bool withCallbacks = true);
    void Pause();
    void Play();
    void TogglePause();
    // Jumps within the current loop (seconds from its start) and shows the value there; then
    // plays (andPlay) or stays paused there. A delay not yet over still runs first.
    void Goto(float seconds, bool andPlay = false);
    // Path tweens: jumps to the moment the target passes waypoint index (wrapped), as Goto.
    void GotoWaypoint(int index, bool andPlay = false);

    // State.
    bool IsActive() const { return m_Active && !m_Killed; }
    bool IsPlaying() const { return IsActive() && m_Playing; }
    bool IsStarted() const { return m_Started; }
    TweenHandle Handle() const { return TweenHandle{m_Cold->m_Index, m_Cold->m_Generation}; }
    const void* Target() const { return m_Cold->m_Target; }
    float Duration() const { return m_Duration; }
    float Elapsed() const { return static_cast<float>(m_Elapsed); } // within the current loop
    float Delay() const { return m_Cold->m_Delay; }
    int Loops() const { return m_Loops; }
    int CompletedLoops() const { return m_CompletedLoops; }
    float TimeScale() const { return m_TimeScale; }
    bool IsUnscaled() const { return m_Unscaled; }
    Ease GetEase() const { return m_Ease; }

    // Path tweens: measured length, waypoint count, and the point at a fraction of the length.
    float PathLength() const { return m_Cold->m_PathLength; }
    int WaypointCount() const { return static_cast<int>(m_Cold->m_Waypoints.size()); }
    Vector3 PathPoint(float fraction) const;

private:
    friend class TweenManager;
    struct Cold;

    enum class Kind : unsigned char {
        Callback, // a delayed call: nothing moves
        Float,    // from/to given, setter
        FloatTo,  // start read from the getter
        Position,
        LocalPosition,
        PositionAxis,
        LocalPositionAxis,
        LocalAngle,
        Scale,
        Path,
        LocalPath,
        ShakeScale,
        ShakePosition,
        Color,
        ColorAlpha,
        ColorValue,
        ColorValueAlpha,
        Alpha,
        Volume,
        TimeScale,
    };

    Tween() = default;

    // Manager side.
    void Reset();
    void Advance(float deltaTime);
    void CompleteNow(bool withCallbacks);
    void Startup();
    void Apply(float linearFraction);
    void ApplyEnd();
    float LoopFraction() const;
    void ShiftIncremental();
    void Fire(Callback Cold::*which);
    void BuildPath(const Vector3* waypoints, int count, const PathOptions& options);
    void BuildShake(float duration, float strength, int vibrato, float randomness, bool fadeOut);
    Vector3 ShakeOffset(float fraction) const;
    Vector3 CatmullRom(int segment, float u, Vector3* tangent) const;
    Vector3 PathSample(float fraction, Vector3* tangent) const;
    bool OwnersAlive() const;

    // Layout. A step reads the first two cache lines only: the times, counts and switches with
    // the target in the first, the start and end values and a setter's call in the second. What
    // a step never reads (paths, getters, callbacks, identity) lives in a Cold record of the
    // manager's parallel block, so the manager walks 192 bytes per tween instead of the whole.
    // Sums of frame times are kept in double so that n frames of 1/60 s reach n/60 s exactly
    // enough for a tween to end in the frame its duration is due.
    struct Cold {
        Delegate<float()> m_Getter;
        TweenHandle m_TimeScaleTarget;

        // Identity.
        const void* m_Target = nullptr;
        const void* m_Link = nullptr;  // SetLink
        const void* m_Owner = nullptr; // the game object of a transform target
        std::uint32_t m_Index = 0;
        std::uint32_t m_Generation = 1;
        float m_Delay = 0.0f;

        // Paths and shakes (capacity kept across reuse).
        std::vector<Vector3> m_Waypoints; // path waypoints, or shake offsets
        std::vector<float> m_Lengths;     // cumulative length at every sample of the path
        float m_PathLength = 0.0f;
        float m_ForwardAngle = 0.0f;
        int m_Resolution = 10;
        bool m_Closed = true;

        // Callbacks.
        Callback m_OnStart;
        Callback m_OnUpdate;
        Callback m_OnStepComplete;
        Callback m_OnComplete;
    };

    double m_Elapsed = 0.0;
    double m_DelayRemaining = 0.0;
    float m_Duration = 0.0f;
    float m_TimeScale = 1.0f;
    float m_Overshoot = Easing::kDefaultParameter;
    float m_Period = 0.0f;
    int m_Loops = 1;
    int m_CompletedLoops = 0;
    int m_OwnerId = 0; // instance ids of the scene objects among target, owner and link:
    int m_LinkId = 0;  // checked each step before the target is touched
    Kind m_Kind = Kind::Callback;
    Ease m_Ease = Ease::Unset;
    LoopType m_LoopType = LoopType::Restart;
    unsigned char m_Axis = 0; // 0 x, 1 y, 2 z for the axis moves
    bool m_Active : 1 = false;
    bool m_Killed : 1 = false;
    bool m_Playing : 1 = true;
    bool m_Started : 1 = false;
    bool m_Unscaled : 1 = false;
    bool m_HasFrom : 1 = false; // the start value was given, not read from the target
    bool m_Orient : 1 = false;
    bool m_HasOnUpdate : 1 = false; // spares the step a look at the cold record
    bool m_StartFired : 1 = false;  // OnStart ran (start values may have been read earlier by Goto)
    bool m_Advanced : 1 = false;    // the tween's time has started to run: SetDelay is over
    union {
        Transform* transform;
        IColorTarget* color;
        IAlphaTarget* alpha;
        IVolumeTarget* volume;
        Engine::Color* colorValue;
        void* none;
    } m_Object{nullptr};

    // Values. Vectors use x, y, z; colours all four; single values the first.
    float m_From[4] = {};
    float m_To[4] = {};
    Delegate<void(float)> m_Setter;

    TweenManager* m_Manager = nullptr;
    Cold* m_Cold = nullptr; // never null once the manager handed the tween out
};

} // namespace Engine
