#include "engine/time/UtcClock.h"

namespace Engine {

namespace {
std::chrono::seconds g_offset{0};
bool g_fixed = false;
UtcClock::TimePoint g_fixedMoment{};
} // namespace

UtcClock::TimePoint UtcClock::Now() {
    const TimePoint base = g_fixed ? g_fixedMoment : std::chrono::system_clock::now();
    // A fixed moment may lie near either end of the range; the sum saturates there.
    if (g_offset > std::chrono::seconds::zero() && base > TimePoint::max() - g_offset)
        return TimePoint::max();
    if (g_offset < std::chrono::seconds::zero() && base < TimePoint::min() - g_offset)
        return TimePoint::min();
    return base + g_offset;
}

bool UtcClock::Advance(std::chrono::seconds delta) {
    // The offset stays within +-MaxOffset, so these differences cannot overflow, whatever delta is.
    if (delta > MaxOffset - g_offset) {
        g_offset = MaxOffset;
        return false;
    }
    if (delta < -MaxOffset - g_offset) {
        g_offset = -MaxOffset;
        return false;
    }
    g_offset += delta;
    return true;
}

void UtcClock::SetFixed(TimePoint moment) {
    g_fixed = true;
    g_fixedMoment = moment;
    g_offset = std::chrono::seconds{0};
}

void UtcClock::Reset() {
    g_fixed = false;
    g_offset = std::chrono::seconds{0};
}

std::chrono::seconds UtcClock::Offset() {
    return g_offset;
}

} // namespace Engine
