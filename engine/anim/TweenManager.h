#pragma once
// Makes, steps and recycles tweens (Tween.h). One manager is registered as a frame system and
// stepped once per frame after the timed sequences; tests make their own and step it by hand.
//
// Targets and owners are known by the address of their complete object (ObjectKey). Tweens of a
// Transform are owned by its GameObject, and tweens of a colour, opacity or volume target that
// is itself a scene object (a component) by that object: once it is freed they end unseen (each
// step checks before touching the target). Other targets (plain colours, values behind
// setters) must outlive their tweens or kill them (Kill(target)) before they go.
//
// Kill and Complete by target act on the tweens running when they are called; tweens that the
// completion callbacks start keep running. Tweens made during a step are first stepped in the
// next frame.
//
// Memory: tweens live in blocks of kBlockSize (with a parallel block of their cold parts) that
// are never freed or moved while the manager lives, so a Tween* stays valid memory; ended tweens
// return to a free list. After warm-up, making a tween and stepping allocate nothing (paths and
// shakes reuse their buffers).
#include "engine/anim/Tween.h"
#include "engine/app/FrameSystem.h"
#include "engine/core/Delegate.h"
#include "engine/core/ObjectKey.h"
#include "engine/core/Vector3.h"
#include "engine/render/Color.h"

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace Engine {

class IAlphaTarget;
class IColorTarget;
class IVolumeTarget;
class Transform;

class TweenManager final : public IFrameSystem {
public:
    static constexpr std::size_t kBlockSize = 256;

    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;
    ~TweenManager() override = default;

    // Transform tweens (target: the transform; owner: its game object).
    Tween* Move(Transform& transform, Vector3 end, float duration);      // world position
    Tween* LocalMove(Transform& transform, Vector3 end, float duration); // local position
    Tween* MoveX(Transform& transform, float end, float duration);
    Tween* MoveY(Transform& transform, float end, float duration);
    Tween* LocalMoveX(Transform& transform, float end, float duration);
    Tween* LocalMoveY(Transform& transform, float end, float duration);
    Tween* LocalMoveZ(Transform& transform, float end, float duration);
    Tween* LocalRotate(Transform& transform, float endDegrees, float duration);
    Tween* Scale(Transform& transform, Vector3 end, float duration); // local scale
    Tween* Scale(Transform& transform, float end, float duration);   // uniform
    // Along waypoints in world or local coordinates, starting at waypoint 0; one loop of a
    // closed path is one lap. Throws std::invalid_argument for an empty path.
    Tween* Path(Transform& transform, std::span<const Vector3> waypoints, float duration,
                const PathOptions& options = {});
    Tween* LocalPath(Transform& transform, std::span<const Vector3> waypoints, float duration,
                     const PathOptions& options = {});
    // Shakes in the x-y plane around the value at start, ending exactly on it: vibrato shakes
    // per second, each turned from the opposite of the last by up to randomness degrees (0..180),
    // of strength fading to nothing when fadeOut. Random directions come from Engine::Random.
    Tween* ShakeScale(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);
    Tween* ShakePosition(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                         float randomness = 90.0f, bool fadeOut = true);

    // Colour, opacity and volume.
    Tween* ColorTo(IColorTarget& target, const Color& end, float duration);
    Tween* Fade(IColorTarget& target, float endAlpha, float duration); // alpha only
    Tween* ColorTo(Color& value, const Color& end, float duration);
    Tween* Fade(Color& value, float endAlpha, float duration);
    Tween* Fade(IAlphaTarget& target, float endAlpha, float duration);
    Tween* Fade(IVolumeTarget& target, float endVolume, float duration);

    // Values (target: the setter's object for a member delegate, else none; SetTarget to name
    // one).
    Tween* Float(float from, float to, float duration, Delegate<void(float)> setter);
    Tween* To(Delegate<float()> getter, Delegate<void(float)> setter, float end, float duration);
    // The time scale of another tween (target: the other tween's target). Ends when it does.
    Tween* TimeScale(Tween& tween, float end, float duration);
    // A call after a delay, as a tween (killed and completed like one).
    Tween* DelayedCall(float delay, Tween::Callback callback, bool unscaledTime = false);

    // By target: what Kill/Complete/IsTweening find. Each returns how many tweens it affected;
    // a null target names none.
    int Kill(ObjectKey target, bool complete = false);
    int Complete(ObjectKey target, bool withCallbacks = true);
    bool IsTweening(ObjectKey target) const;
    int TweenCount(ObjectKey target) const;
    // Everything of an owner: tweens whose target, link or transform's game object it is.
    int KillOwned(ObjectKey owner);
    int KillAll(bool complete = false);

    // By handle.
    Tween* Get(TweenHandle handle) const; // nullptr when stale
    bool IsActive(TweenHandle handle) const { return Get(handle) != nullptr; }
    bool Kill(TweenHandle handle, bool complete = false);

    // Settings of new tweens.
    Ease DefaultEase() const { return m_DefaultEase; }
    void SetDefaultEase(Ease ease) { m_DefaultEase = ease == Ease::Unset ? Ease::OutQuad : ease; }

    // Counts (tests and measurements).
    std::size_t ActiveCount() const;
    std::size_t CapacityCount() const { return m_Blocks.size() * kBlockSize; }

    // Once per frame with the frame's scaled and unscaled times in seconds.
    void Step(float scaledDeltaTime, float unscaledDeltaTime);
    void Tick(float scaledDt, float unscaledDt) override { Step(scaledDt, unscaledDt); }

private:
    friend class Tween;

    Tween* Spawn(Tween::Kind kind, ObjectKey target, float duration);
    Tween* SpawnOnTransform(Tween::Kind kind, Transform& transform, float duration);
    // A move of one axis (0 x, 1 y, 2 z) of the position or local position.
    Tween* SpawnAxis(Tween::Kind kind, Transform& transform, int axis, float end, float duration);
    void Retire(Tween& tween); // marks killed; recycled when no step or completion runs
    void Compact();

    struct DepthGuard {
        TweenManager& manager;
        explicit DepthGuard(TweenManager& m) : manager(m) { ++manager.m_Depth; }
        ~DepthGuard();
    };

    std::vector<std::unique_ptr<Tween[]>> m_Blocks;
    std::vector<std::unique_ptr<Tween::Cold[]>> m_ColdBlocks; // parallel to m_Blocks
    std::vector<Tween*> m_Free;
    std::vector<Tween*> m_Running; // in order of making; killed ones until Compact
    Ease m_DefaultEase = Ease::OutQuad;
    int m_Depth = 0;
    bool m_HasRetired = false;
};

} // namespace Engine
