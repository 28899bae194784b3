#pragma once
// A racer as the path runner sees it: it joins the race (at a waypoint, or at a random one
// after a short random wait for a racer restored at start-up), leaves it, and shows or hides
// its speed-up trail.
namespace Engine {
class Transform;
}

class IMoving {
public:
    virtual ~IMoving() = default;

    // Joins the race at waypoint indexPoint (< 0: a random waypoint after a random wait).
    virtual void Register(int indexPoint) = 0;
    virtual void Stop() = 0;
    // Leaves the race (lap animation, earning).
    virtual void UnRegister() = 0;
    // Speed-up trail.
    virtual void EnableFx() = 0;
    virtual void DisableFx() = 0;
    virtual Engine::Transform* GetTransform() = 0;
};
