#pragma once
// The one source of "now" in UTC for the whole program. Timers that survive closing the app
// (offline earnings, wheel refill, daily reset) read it, so tests and scripts can move it.
//
// The moment is a 64-bit count of nanoseconds, which ends in 2262. The offset that Advance
// builds up is therefore bounded by MaxOffset (a century either way): moves past it stop at
// the bound, so that no number of small moves can carry "now" out of the representable range.
#include <chrono>

namespace Engine {

class UtcClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // The largest total offset, either way: 100 years of 366 days.
    static constexpr std::chrono::seconds MaxOffset{100LL * 366 * 86400};

    // Current UTC moment: the system clock plus the accumulated offset, or the fixed moment.
    static TimePoint Now();

    // Test and script controls.
    // Moves "now" forward (or back); false when the move was cut at +-MaxOffset.
    static bool Advance(std::chrono::seconds delta);
    static void SetFixed(TimePoint moment); // freezes "now" at a moment
    static void Reset();                    // back to the system clock
    static std::chrono::seconds Offset();   // the offset built up since SetFixed or Reset
};

} // namespace Engine
