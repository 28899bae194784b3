#include "engine/time/UtcClock.h"

namespace Engine {

namespace {
std::chrono::seconds g_offset{0};
bool g_fixed = false;
UtcClock::TimePoint g_fixedMoment{};
} // namespace

UtcClock::TimePoint UtcClock::Now() {
    const TimePoint base = g_fixed ? g_fixedMoment : std::chrono::system_clock::now();
    return base + g_offset;
}

void UtcClock::Advance(std::chrono::seconds delta) {
    g_offset += delta;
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

} // namespace Engine
