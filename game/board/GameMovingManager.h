#pragma once
// The path runner of the race line: every racer runs laps on one closed Catmull-Rom path
// through the track's waypoints, each lap lasting its item's lap time divided by the speed
// factor (1, or 1.5 during a speed-up). Every completed lap is announced through LapCompleted;
// the earnings keeper pays it. The runner knows nothing of coins or of the board.
// One per scene (Singleton).
//
// _IMovingObject and _TweenObject are parallel: entry i of each is one racer and the handle of
// its lap animation. The waypoints are read once, when the manager wakes; an empty path is a
// configuration error that makes every registration fail with an exception.
//
// A new racer swells (scale 1.3 back to 1 in 0.25 s) and speeds up from a standstill to the
// current speed in 0.25 s. Racers restored at start-up begin at a random waypoint after a random
// wait of up to 0.5 s, so that they do not run as a block.
#include "engine/anim/TweenTypes.h"
#include "engine/core/MulticastDelegate.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Singleton.h"
#include "game/core/ItemNodeData.h"

#include <cstdint>
#include <vector>

namespace Engine {
class Transform;
}
class IMoving;

class GameMovingManager : public Singleton<GameMovingManager> {
public:
    static constexpr float kSpeedNormal = 1.0f;
    static constexpr float kSpeedUp = 1.5f;
    static constexpr float kSpeedChangeSeconds = 0.25f;
    static constexpr int kPathResolution = 20; // samples per path segment
    static constexpr float kRestoreMaxDelay = 0.5f;
    static constexpr float kRacerForwardAngle = 90.0f; // the pictures face +y

    GameMovingManager() = default;
    GameMovingManager(const GameMovingManager&) = delete;

    // Scene data.
    std::vector<Engine::Transform*> _TransformsPathMoving; // waypoints of the closed path, in order
    std::int32_t _StartIndexPoint = 0;                     // where a newly sent racer starts

    // A racer finished a lap: the definition of its item. Raised from the lap animation.
    Engine::MulticastDelegate<void(const ItemNodeData*)> LapCompleted;

    // Racers.
    // Starts the racer's laps (ignored when it already runs); indexPoint < 0: restored racer.
    void RegisterMoving(IMoving* racer, const ItemNodeData* definition, std::int32_t indexPoint, float time);
    // Stops its laps and forgets it; a racer that does not run is ignored.
    void UnRegisterMoving(IMoving* racer);
    bool IsMovingCars() const { return !_IMovingObject.empty(); }

    // Speed-up on or off: speed factor, trails, and every lap's speed within 0.25 s.
    void OnSpeedUp(bool on);

    // State (tests and tools).
    float GetSpeed() const { return _Speed; }
    bool IsSpeedUp() const { return _IsSpeedUp; }
    int GetMovingCount() const { return static_cast<int>(_IMovingObject.size()); }
    IMoving* GetMoving(int index) const;
    Engine::TweenHandle GetTween(int index) const;
    int IndexOf(const IMoving* racer) const;
    const std::vector<Engine::Vector3>& GetPositionPath() const { return _PositionPath; }

    void Awake() override;
    void OnDestroy() override;

private:
    void HandleSpeedUp(bool on);

    std::vector<Engine::TweenHandle> _TweenObject;
    std::vector<IMoving*> _IMovingObject;
    std::vector<Engine::Vector3> _PositionPath;
    float _Speed = kSpeedNormal;
    bool _IsSpeedUp = false;
};
