#pragma once
// Small value types shared by Tween and TweenManager: the handle that names a tween safely
// across frames, the loop kinds, and the options of path tweens.
#include <cstdint>

namespace Engine {

// Names one tween. Tweens are recycled when they end; a handle of an ended tween is stale and
// every look-up by it yields nothing (a recycled tween carries a new generation).
struct TweenHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0; // 0: names nothing

    bool IsNull() const { return generation == 0; }
    explicit operator bool() const { return generation != 0; }
    bool operator==(const TweenHandle&) const = default;
};

enum class LoopType : unsigned char {
    Restart,     // every loop runs from the start value to the end value
    Yoyo,        // every other loop runs backwards
    Incremental, // every loop continues from where the last one ended (value tweens and moves)
};

// How a path tween moves along its waypoints.
struct PathOptions {
    // The last waypoint joins the first; one loop is one lap.
    bool closed = true;
    // Samples per segment for measuring the path: the speed along the path is constant to
    // within this resolution. The path always passes exactly through the waypoints.
    int resolution = 10;
    // Turn the object (about z) so that its forward direction follows the path.
    bool orientToPath = false;
    // Angle of the object's forward direction in its own frame, degrees: 0 is +x, 90 is +y.
    float forwardAngle = 0.0f;
};

} // namespace Engine
