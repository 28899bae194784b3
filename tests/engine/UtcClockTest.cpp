/*
 * Checks a UTC clock that can be pinned to a moment and shifted by an offset, mainly at the limits
 * where the arithmetic could overflow. The tests pin a moment, move it with Advance and compare
 * Now with an exact value. Pinned moment and offset are static state, so each test calls Reset to
 * give the system clock back to the tests after it.
 */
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

TEST(UtcClockTest, TheOffsetStopsAtItsBoundHoweverManyMovesAddUp) {
    const auto start = UtcClock::TimePoint{std::chrono::seconds{1'800'000'000}};
    UtcClock::SetFixed(start);
    const std::chrono::seconds tenYears{10LL * 366 * 86400};
    int accepted = 0;
    for (int i = 0; i < 24; ++i) // 240 years: past 2262, the end of the nanosecond clock
        accepted += UtcClock::Advance(tenYears) ? 1 : 0;
    // Ten moves add up to 36600 days; the eleventh would reach 40260 and is cut at MaxOffset, so
    // Advance returns false for the rest of the loop.
    EXPECT_EQ(accepted, 10) << "ten moves of ten years fit in the century of offset; the rest are cut";
    EXPECT_EQ(UtcClock::Offset(), UtcClock::MaxOffset) << "the offset stays at its bound";
    EXPECT_EQ(UtcClock::Now(), start + UtcClock::MaxOffset) << "now is a century on, not wrapped round";
    EXPECT_FALSE(UtcClock::Advance(std::chrono::seconds::max())) << "a huge move is cut, not overflowed";
    EXPECT_EQ(UtcClock::Offset(), UtcClock::MaxOffset);
    EXPECT_FALSE(UtcClock::Advance(std::chrono::seconds::min())) << "and so is a huge move back";
    EXPECT_EQ(UtcClock::Offset(), -UtcClock::MaxOffset) << "back to the lower bound";
    EXPECT_TRUE(UtcClock::Advance(std::chrono::seconds{60})) << "moves inside the bound are taken";
    EXPECT_EQ(UtcClock::Now(), start - UtcClock::MaxOffset + std::chrono::seconds{60});
    UtcClock::Reset();
}

TEST(UtcClockTest, AFixedMomentNearTheEndOfTheRangeSaturates) {
    UtcClock::SetFixed(UtcClock::TimePoint::max() - std::chrono::hours{1});
    UtcClock::Advance(std::chrono::hours{24});
    EXPECT_EQ(UtcClock::Now(), UtcClock::TimePoint::max()) << "now stops at the last moment";
    UtcClock::SetFixed(UtcClock::TimePoint::min() + std::chrono::hours{1});
    // The minimum is reached only if SetFixed dropped the 24 hours from above: kept, they would
    // cancel this move and leave now an hour after the minimum.
    UtcClock::Advance(-std::chrono::hours{24});
    EXPECT_EQ(UtcClock::Now(), UtcClock::TimePoint::min()) << "and at the first";
    UtcClock::Reset();
}
