/*
 * Drives the fixture's loop by hand with chosen step lengths and reads the static Time values
 * afterwards. A time scale affects the steps taken after it is set, while unscaled time and the
 * frame count go on regardless of it.
 */
#include "../EngineFixture.h"

using Engine::Time;

namespace {
using FrameTime = EngineFixture;
} // namespace

TEST_F(FrameTime, ScaledAndUnscaledTimesFollowTheStepsAndTheScale) {
    loop->Step(0.1f);
    Time::SetTimeScale(0.0f);
    loop->Step(0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f) << "a zero scale freezes game time";
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f) << "unscaled time goes on";
    Time::SetTimeScale(2.0f);
    loop->Step(0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.2f);
    EXPECT_NEAR(Time::time(), 0.3f, 1e-6f) << "0.1 + 0 + 0.2";
    EXPECT_NEAR(Time::unscaledTime(), 0.3f, 1e-6f) << "three steps of 0.1";
    EXPECT_EQ(Time::frameCount(), 3);
    Time::SetTimeScale(-1.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f) << "a negative scale counts as 0";
}

TEST_F(FrameTime, SmoothedDeltaDampsASingleSlowFrame) {
    // Thirty equal frames let the smoothed value settle first, so the 0.5 s frame is a single
    // outlier. The upper bound of 0.25 checked below is half of that frame.
    for (int i = 0; i < 30; ++i)
        loop->Step(1.0f / 60.0f);
    loop->Step(0.5f);
    EXPECT_GT(Time::smoothDeltaTime(), 1.0f / 60.0f) << "the slow frame shows";
    EXPECT_LT(Time::smoothDeltaTime(), 0.25f) << "but only partly";
    for (int i = 0; i < 60; ++i)
        loop->Step(1.0f / 60.0f);
    EXPECT_NEAR(Time::smoothDeltaTime(), 1.0f / 60.0f, 1e-4f) << "and fades out";
}

TEST_F(FrameTime, TargetFrameRateIsARequestWithAPlatformDefault) {
    EXPECT_EQ(Time::targetFrameRate(), -1) << "the platform chooses by default";
    Time::SetTargetFrameRate(60);
    EXPECT_EQ(Time::targetFrameRate(), 60);
    Time::SetTargetFrameRate(0);
    EXPECT_EQ(Time::targetFrameRate(), -1) << "0 or less goes back to the default";
}
