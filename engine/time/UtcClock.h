#pragma once
// The one source of "now" in UTC for the whole program. Timers that survive closing the app
// (offline earnings, wheel refill, daily reset) read it, so tests and scripts can move it.
#include <chrono>

namespace Engine {

class UtcClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // Current UTC moment: the system clock plus the accumulated offset, or the fixed moment.
    static TimePoint Now();

    // Test and script controls.
    static void Advance(std::chrono::seconds delta); // moves "now" forward (or back)
    static void SetFixed(TimePoint moment);          // freezes "now" at a moment
    static void Reset();                             // back to the system clock
};

} // namespace Engine
