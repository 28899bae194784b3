#include "engine/time/UtcClock.h"

#include <gtest/gtest.h>

using Engine::UtcClock;

TEST(UtcClockTest, AdvanceMovesAFixedMomentByExactlyTheDelta) {
    const auto start = UtcClock::TimePoint{std::chrono::seconds{1'800'000'000}};
    UtcClock::SetFixed(start);
    UtcClock::Advance(std::chrono::seconds{3600});
    EXPECT_EQ(UtcClock::Now(), start + std::chrono::seconds{3600}) << "an hour after the fixed moment";
    UtcClock::Reset();
    EXPECT_LT(UtcClock::Now() - std::chrono::system_clock::now(), std::chrono::seconds{1})
        << "after Reset the system clock is back";
}
