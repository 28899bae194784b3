/*
 * Drives a tween manager one frame time after another and checks values, callbacks and lifetimes
 * against exact frame counts. A test creates tweens on scene transforms, small target structs or
 * plain setters, steps the manager and reads the result back from the target. All but the last
 * test use the fixture's own manager; the last goes through whole engine frames. Targets and
 * captured variables are often locals, so a tween that would outlive their scope must be killed
 * before the manager is stepped again. With frames of 1/60 s, 30 steps make half a second.
 */
#include "../EngineFixture.h"

#include "engine/anim/IAlphaTarget.h"
#include "engine/anim/IColorTarget.h"
#include "engine/anim/IVolumeTarget.h"
#include "engine/anim/TimedSystems.h"
#include "engine/anim/TweenManager.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using Engine::Color;
using Engine::Ease;
using Engine::GameObject;
using Engine::LoopType;
using Engine::PathOptions;
using Engine::Transform;
using Engine::Tween;
using Engine::TweenHandle;
using Engine::TweenManager;
using Engine::Vector3;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A colour target that is a scene component, as sprites will be.
class TintedSprite : public Engine::Component, public Engine::IColorTarget {
public:
    // The fade test relies on these start values: red and green must still be 1 and 0.5 after the
    // alpha has gone.
    Color color{1.0f, 0.5f, 0.25f, 1.0f};
    Color GetTweenColor() const override { return color; }
    void SetTweenColor(const Color& c) override { color = c; }
};

struct Group : Engine::IAlphaTarget {
    float alpha = 1.0f;
    float GetTweenAlpha() const override { return alpha; }
    void SetTweenAlpha(float a) override { alpha = a; }
};

struct Player : Engine::IVolumeTarget {
    float volume = 0.0f;
    float GetTweenVolume() const override { return volume; }
    void SetTweenVolume(float v) override { volume = v; }
};

class TweenTest : public EngineFixture {
protected:
    // Hand-stepped: not registered with the frame loop.
    TweenManager tweens;

    // Passes the same time as scaled and unscaled time, as in a game running at normal speed.
    // Tests that need the two apart call Step on the manager directly.
    void StepTweens(int frames, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) {
            tweens.Step(dt, dt);
        }
    }
    Transform& MakeObject(const std::string& name = "Item") { return GameObject::Create(name)->transform(); }
};

// A tolerance of 0 asks for exact equality, which several tests use for end values and for a
// target that must not have moved.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what << " (x)";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what << " (y)";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what << " (z)";
}

} // namespace

// ---- kinds, end values and timing ------------------------------------------------------------

TEST_F(TweenTest, EveryTransformKindReachesItsEndExactlyAtItsDuration) {
    struct Case {
        std::string name;
        // make starts the tween under test, and read returns the property it drives, so one loop
        // can check positions, scales and the angle alike. start is the value expected after the
        // set-up in that loop; the case itself doesn't set it.
        std::function<Tween*(TweenManager&, Transform&)> make;
        std::function<Vector3(const Transform&)> read;
        Vector3 start;
        Vector3 end;
    };
    const std::vector<Case> cases = {
        {"Move",
         [](TweenManager& m, Transform& t) {
             return m.Move(t, {4, -2, 1}, 0.5f);
         },
         [](const Transform& t) { return t.position(); },
         {1, 1, 0},
         {4, -2, 1}},
        {"LocalMove",
         [](TweenManager& m, Transform& t) {
             return m.LocalMove(t, {-3, 5, 0}, 0.5f);
         },
         [](const Transform& t) { return t.localPosition(); },
         {1, 1, 0},
         {-3, 5, 0}},
        {"MoveX",
         [](TweenManager& m, Transform& t) { return m.MoveX(t, 7, 0.5f); },
         [](const Transform& t) { return t.position(); },
         {1, 1, 0},
         {7, 1, 0}},
        {"MoveY",
         [](TweenManager& m, Transform& t) { return m.MoveY(t, -7, 0.5f); },
         [](const Transform& t) { return t.position(); },
         {1, 1, 0},
         {1, -7, 0}},
        {"LocalMoveX",
         [](TweenManager& m, Transform& t) { return m.LocalMoveX(t, 3, 0.5f); },
         [](const Transform& t) { return t.localPosition(); },
         {1, 1, 0},
         {3, 1, 0}},
        {"LocalMoveY",
         [](TweenManager& m, Transform& t) { return m.LocalMoveY(t, 9, 0.5f); },
         [](const Transform& t) { return t.localPosition(); },
         {1, 1, 0},
         {1, 9, 0}},
        {"LocalMoveZ",
         [](TweenManager& m, Transform& t) { return m.LocalMoveZ(t, -1, 0.5f); },
         [](const Transform& t) { return t.localPosition(); },
         {1, 1, 0},
         {1, 1, -1}},
        {"LocalRotate",
         [](TweenManager& m, Transform& t) { return m.LocalRotate(t, 90, 0.5f); },
         [](const Transform& t) {
             // The angle is a single number; it travels in x so that ExpectNear can compare it
             // like the vectors.
             return Vector3{t.localAngle(), 0, 0};
         },
         {0, 0, 0},
         {90, 0, 0}},
        {"Scale",
         [](TweenManager& m, Transform& t) {
             return m.Scale(t, {2, 3, 1}, 0.5f);
         },
         [](const Transform& t) { return t.localScale(); },
         {1, 1, 1},
         {2, 3, 1}},
        {"ScaleUniform",
         [](TweenManager& m, Transform& t) { return m.Scale(t, 0.0f, 0.5f); },
         [](const Transform& t) { return t.localScale(); },
         {1, 1, 1},
         {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Transform& t = MakeObject(c.name);
        // Gives the position cases a start other than the origin, so an axis that should stay put
        // shows up if it is overwritten with 0. The object has no parent, so local and world
        // positions agree.
        t.SetLocalPosition({1, 1, 0});
        int completions = 0;
        c.make(tweens, t)->SetEase(Ease::Linear)->OnComplete([&completions] { ++completions; });
        StepTweens(15);
        ExpectNear(c.read(t), Vector3::Lerp(c.start, c.end, 0.5f), 1e-4f, c.name + " halfway after 0.25 s");
        StepTweens(14);
        EXPECT_EQ(completions, 0) << c.name << " is not complete one frame early";
        StepTweens(1);
        ExpectNear(c.read(t), c.end, 1e-5f, c.name + " at the end after 0.5 s");
        EXPECT_EQ(completions, 1) << c.name << " completes in the frame its duration is reached";
        EXPECT_FALSE(tweens.IsTweening(&t)) << c.name << " is gone after completing";
    }
}

TEST_F(TweenTest, EveryEaseShapesTheTweenAndEndsExactlyAtTheDuration) {
    // Walks the enumeration by number, so it depends on the eases from Linear to InOutFlash having
    // consecutive values; a new ease between them is tested without a change here.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutFlash); ++e) {
        const Ease ease = static_cast<Ease>(e);
        const std::string name = Engine::Easing::Name(ease);
        float value = -1.0f;
        int completions = 0;
        tweens.Float(0, 10, 0.5f, [&value](float v) { value = v; })
            ->SetEase(ease)
            ->OnComplete([&completions] { ++completions; });
        StepTweens(15);
        EXPECT_NEAR(value, 10.0f * Engine::Easing::Evaluate(ease, 0.5f), 1e-3f)
            << name << ": at half time the value follows the curve";
        StepTweens(14);
        EXPECT_EQ(completions, 0) << name << ": not complete one frame early";
        StepTweens(1);
        EXPECT_EQ(completions, 1) << name << ": complete after 0.5 s";
        EXPECT_FLOAT_EQ(value, 10.0f) << name << ": ends on the end value";
    }
}

TEST_F(TweenTest, WorldMoveUnderAParentAndLocalMoveDiffer) {
    Transform& parent = MakeObject("Parent");
    parent.SetLocalPosition({10, 0, 0});
    Transform& child = GameObject::Create("Child", &parent)->transform();
    // The child starts at world (10, 0, 0). Ending at world x 12 leaves it at local 12 - 10 = 2,
    // while the local move further down takes local x to 12, which is world 22.
    tweens.Move(child, {12, 0, 0}, 0.1f)->SetEase(Ease::Linear);
    StepTweens(6);
    ExpectNear(child.position(), {12, 0, 0}, 1e-5f, "world move ends at the world point");
    ExpectNear(child.localPosition(), {2, 0, 0}, 1e-5f, "which is 2 to the right of the parent");
    tweens.LocalMove(child, {12, 0, 0}, 0.1f)->SetEase(Ease::Linear);
    StepTweens(6);
    ExpectNear(child.localPosition(), {12, 0, 0}, 1e-5f, "local move ends at the local point");
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndSetEaseShapesTheValue) {
    float value = 0.0f;
    // No SetEase here, so the default applies: at t = 0.5 OutQuad is -0.5 * (0.5 - 2) = 0.75, or
    // 75 of 100.
    tweens.Float(0, 100, 1.0f, [&value](float v) { value = v; });
    StepTweens(30);
    EXPECT_NEAR(value, 75.0f, 1e-3f) << "OutQuad at half time gives three quarters";
    float back = 0.0f;
    tweens.Float(0, 1, 1.0f, [&back](float v) { back = v; })->SetEase(Ease::OutBack);
    StepTweens(45);
    EXPECT_GT(back, 1.0f) << "OutBack overshoots the end value at 0.75";
    float custom = 0.0f;
    // The second argument is the overshoot; at 0 the curve is t^3, and 0.5^3 is 0.125.
    tweens.Float(0, 1, 1.0f, [&custom](float v) { custom = v; })->SetEase(Ease::InBack, 0.0f);
    StepTweens(30);
    EXPECT_NEAR(custom, 0.125f, 1e-4f) << "InBack with overshoot 0 is cubic";
}

TEST_F(TweenTest, ColourOpacityAndVolumeFades) {
    GameObject* object = GameObject::Create("Sprite");
    auto* sprite = object->AddComponent<TintedSprite>();
    Color plain{0.2f, 0.4f, 0.6f, 1.0f};
    Group group;
    Player player;
    // Fade is overloaded for colour targets, plain colours, alpha targets and volume targets, and
    // takes its start from the target's current value.
    tweens.Fade(*sprite, 0.0f, 0.5f)->SetEase(Ease::Linear);
    tweens.Fade(plain, 0.5f, 0.5f)->SetEase(Ease::Linear);
    tweens.Fade(group, 0.25f, 0.5f)->SetEase(Ease::Linear);
    tweens.Fade(player, 0.6f, 0.5f)->SetEase(Ease::Linear);
    StepTweens(15);
    EXPECT_NEAR(sprite->color.a, 0.5f, 1e-4f) << "sprite alpha halfway";
    EXPECT_NEAR(group.alpha, 0.625f, 1e-4f) << "group alpha halfway";
    EXPECT_NEAR(player.volume, 0.3f, 1e-4f) << "volume halfway";
    StepTweens(15);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.0f) << "sprite faded out";
    EXPECT_FLOAT_EQ(sprite->color.r, 1.0f) << "a fade leaves the colour channels alone";
    EXPECT_FLOAT_EQ(sprite->color.g, 0.5f) << "a fade leaves the colour channels alone";
    EXPECT_FLOAT_EQ(plain.a, 0.5f) << "plain colour faded to half";
    EXPECT_FLOAT_EQ(plain.b, 0.6f) << "plain colour channels kept";
    EXPECT_FLOAT_EQ(group.alpha, 0.25f) << "group at its end alpha";
    EXPECT_FLOAT_EQ(player.volume, 0.6f) << "volume at its end";

    // The earlier fade left alpha at 0, so reaching 1 shows that this tween drives the fourth
    // channel as well.
    tweens.ColorTo(*sprite, Color{0, 0, 1, 1}, 0.5f)->SetEase(Ease::Linear);
    StepTweens(30);
    EXPECT_FLOAT_EQ(sprite->color.b, 1.0f) << "recoloured to blue";
    EXPECT_FLOAT_EQ(sprite->color.r, 0.0f) << "red channel gone";
    EXPECT_FLOAT_EQ(sprite->color.a, 1.0f) << "alpha tweened too";
}

TEST_F(TweenTest, ValueTweensFromGivenOrReadStart) {
    float value = 5.0f;
    // 15 steps of delay and 30 of tween make up the 45 steps below; halfway from 7 to 10 is 8.5.
    tweens.To([&value] { return value; }, [&value](float v) { value = v; }, 10.0f, 0.5f)
        ->SetEase(Ease::Linear)
        ->SetDelay(0.25f);
    value = 7.0f; // changed before the delay ends: the tween starts from here
    StepTweens(15);
    EXPECT_FLOAT_EQ(value, 7.0f) << "nothing moves during the delay";
    StepTweens(15);
    EXPECT_NEAR(value, 8.5f, 1e-4f) << "halfway from the value read when the delay ended";
    StepTweens(15);
    EXPECT_FLOAT_EQ(value, 10.0f) << "ends at 0.75 s: 0.25 s delay and 0.5 s duration";
}

TEST_F(TweenTest, DelayedMoveStartsWhereTheTargetIsWhenTheDelayEnds) {
    Transform& t = MakeObject();
    tweens.Move(t, {10, 0, 0}, 0.5f)->SetEase(Ease::Linear)->SetDelay(0.5f);
    StepTweens(10);
    t.SetPosition({4, 0, 0});
    // 20 steps use up the rest of the 30-step delay, and 15 more are half the move. A start value
    // taken when the tween was made would give 5 instead of 7.
    StepTweens(20 + 15);
    ExpectNear(t.position(), {7, 0, 0}, 1e-4f, "halfway from 4 to 10");
}

TEST_F(TweenTest, ZeroDurationCompletesOnTheFirstStepWithAllCallbacks) {
    Transform& t = MakeObject();
    std::vector<std::string> calls;
    tweens.Scale(t, 3.0f, 0.0f)
        ->OnStart([&] { calls.push_back("start"); })
        ->OnUpdate([&] { calls.push_back("update"); })
        ->OnStepComplete([&] { calls.push_back("step"); })
        ->OnComplete([&] { calls.push_back("complete"); });
    StepTweens(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "update", "step", "complete"})) << "in this order";
    ExpectNear(t.localScale(), {3, 3, 3}, 0.0f, "at its end value");
}

TEST_F(TweenTest, DelayedCallRunsAfterItsDelay) {
    int calls = 0;
    // 0.2 s are 12 frames, so the call falls in the twelfth step. The 60 further steps show that
    // it isn't repeated.
    tweens.DelayedCall(0.2f, [&calls] { ++calls; });
    StepTweens(11);
    EXPECT_EQ(calls, 0) << "not before 0.2 s";
    StepTweens(1);
    EXPECT_EQ(calls, 1) << "at 0.2 s";
    StepTweens(60);
    EXPECT_EQ(calls, 1) << "once";
}

// ---- loops and callbacks ---------------------------------------------------------------------

TEST_F(TweenTest, RestartLoopsCallStepCompleteEachLoopAndCompleteOnce) {
    Transform& t = MakeObject();
    std::vector<int> stepFrames;
    int completeFrame = -1;
    // Declared outside the loop because the callbacks capture it by reference: they record the
    // step during which they fire. The three loops of 0.25 s end in steps 15, 30 and 45.
    int frame = 0;
    tweens.LocalMoveX(t, 1.0f, 0.25f)
        ->SetEase(Ease::Linear)
        ->SetLoops(3)
        ->OnStepComplete([&] { stepFrames.push_back(frame); })
        ->OnComplete([&] { completeFrame = frame; });
    for (frame = 1; frame <= 60; ++frame) {
        tweens.Step(kFrame, kFrame);
    }
    EXPECT_EQ(stepFrames, (std::vector<int>{15, 30, 45})) << "a loop ends every 0.25 s";
    EXPECT_EQ(completeFrame, 45) << "complete after the third loop";
    EXPECT_FLOAT_EQ(t.localPosition().x, 1.0f) << "a restart loop ends on the end value";
}

TEST_F(TweenTest, YoyoAndIncrementalLoops) {
    float yoyo = 0.0f;
    float incremental = 0.0f;
    tweens.Float(0, 10, 0.5f, [&yoyo](float v) { yoyo = v; })
        ->SetEase(Ease::Linear)
        ->SetLoops(2, LoopType::Yoyo);
    tweens.Float(0, 10, 0.5f, [&incremental](float v) { incremental = v; })
        ->SetEase(Ease::Linear)
        ->SetLoops(3, LoopType::Incremental);
    // 45 steps are 0.75 s, one and a half loops. Yoyo has gone up to 10 and half the way back; the
    // incremental tween kept the 10 from its first loop and now runs from 10 to 20.
    StepTweens(45);
    EXPECT_NEAR(yoyo, 5.0f, 1e-3f) << "yoyo halfway back in its second loop";
    EXPECT_NEAR(incremental, 15.0f, 1e-3f) << "incremental halfway through its second loop";
    // Another 45 steps bring the incremental tween to its third end at 1.5 s; yoyo ended after 60
    // steps and has kept its last value.
    StepTweens(45);
    EXPECT_FLOAT_EQ(yoyo, 0.0f) << "two yoyo loops end where they began";
    EXPECT_FLOAT_EQ(incremental, 30.0f) << "three incremental loops end at three times the change";
}

TEST_F(TweenTest, InfiniteLoopsRunUntilKilled) {
    int loops = 0;
    bool completed = false;
    Tween* tween = tweens.Float(0, 1, 0.1f, [](float) {})
                       ->SetLoops(-1)
                       ->OnStepComplete([&loops] { ++loops; })
                       ->OnComplete([&completed] { completed = true; });
    // A handle can still be asked about after the tween has ended. The raw pointer can't be used
    // that way, because the pool reuses its tweens.
    const TweenHandle handle = tween->Handle();
    StepTweens(600);
    EXPECT_EQ(loops, 100) << "ten seconds of 0.1 s loops";
    EXPECT_TRUE(tweens.IsActive(handle)) << "still running";
    EXPECT_TRUE(tweens.Kill(handle)) << "killed by handle";
    EXPECT_FALSE(completed) << "killing does not complete";
    EXPECT_FALSE(tweens.IsActive(handle)) << "the handle is stale";
}

TEST_F(TweenTest, TimeScaleAndUnscaledTime) {
    float fast = 0.0f;
    float unscaled = 0.0f;
    float scaled = 0.0f;
    // Three tweens of equal length that differ in their clock: fast runs at double speed on game
    // time, unscaled follows the second argument of Step, and scaled follows the first.
    tweens.Float(0, 1, 1.0f, [&fast](float v) { fast = v; })->SetEase(Ease::Linear)->SetTimeScale(2.0f);
    tweens.Float(0, 1, 1.0f, [&unscaled](float v) { unscaled = v; })->SetEase(Ease::Linear)->SetUpdate(true);
    tweens.Float(0, 1, 1.0f, [&scaled](float v) { scaled = v; })->SetEase(Ease::Linear);
    for (int i = 0; i < 15; ++i) {
        tweens.Step(kFrame, kFrame);
    }
    for (int i = 0; i < 15; ++i) {
        tweens.Step(0.0f, kFrame); // the game's time scale at 0
    }
    EXPECT_NEAR(fast, 0.5f, 1e-4f) << "time scale 2: a quarter second of game time is half the tween";
    EXPECT_NEAR(scaled, 0.25f, 1e-4f) << "scaled tween stood still while the time scale was 0";
    EXPECT_NEAR(unscaled, 0.5f, 1e-4f) << "unscaled tween ran on";
}

TEST_F(TweenTest, TimeScaleOfATweenCanItselfBeTweened) {
    float value = 0.0f;
    // 10 units in 10 s make the value equal to the seconds played, so it can be read as the
    // integral of the time scale.
    Tween* tween = tweens.Float(0, 10, 10.0f, [&value](float v) { value = v; })->SetEase(Ease::Linear);
    tween->SetTimeScale(0.0f);
    tweens.TimeScale(*tween, 1.0f, 1.0f)->SetEase(Ease::Linear);
    StepTweens(60);
    // The scale rose linearly 0 -> 1 over one second: about half a second of progress.
    EXPECT_NEAR(value, 0.5f, 0.02f) << "progress is the integral of the rising time scale";
    EXPECT_FLOAT_EQ(tween->TimeScale(), 1.0f) << "the time scale reached its end";
    StepTweens(60);
    EXPECT_NEAR(value, 1.5f, 0.02f) << "then one unit per second";
}

TEST_F(TweenTest, TimeScaleTweenEndsWithItsTarget) {
    Tween* tween = tweens.Float(0, 1, 10.0f, [](float) {});
    // After the 12 steps below the driver has used a fifth of its 1 s, so if it is gone, that is
    // because its target was killed and not because it finished.
    Tween* driver = tweens.TimeScale(*tween, 2.0f, 1.0f);
    const TweenHandle driverHandle = driver->Handle();
    StepTweens(10);
    tween->Kill();
    StepTweens(2);
    EXPECT_FALSE(tweens.IsActive(driverHandle)) << "the driver of a killed tween ends too";
}

// ---- paths -----------------------------------------------------------------------------------

namespace {

// Corners of an 8 by 4 rectangle, counter-clockwise from the bottom left. The path is closed, so
// the last point leads back to the first.
const Vector3 kTrack[] = {{-4, -2, 0}, {4, -2, 0}, {4, 2, 0}, {-4, 2, 0}};

// Measures to the nearest sample, not to the segments between samples, so a racer that passes a
// point exactly can still show a gap of about half a frame's travel; the caller allows for that.
// With no samples the result is 1e9, which fails the caller's comparison.
float DistanceToPolyline(const std::vector<Vector3>& samples, Vector3 point) {
    float best = 1e9f;
    for (const Vector3& s : samples) {
        best = std::min(best, Vector3::Distance(s, point));
    }
    return best;
}

} // namespace

TEST_F(TweenTest, ClosedPathLapTakesItsDurationDividedByTheTimeScale) {
    for (float speed : {1.0f, 1.5f}) {
        Transform& racer = MakeObject("Racer");
        racer.SetLocalPosition(kTrack[0]);
        PathOptions options;
        options.resolution = 20;
        options.orientToPath = true;
        std::vector<int> lapFrames;
        int frame = 0;
        const float lapTime = 3.0f;
        Tween* lap = tweens.LocalPath(racer, kTrack, lapTime, options)
                         ->SetEase(Ease::Linear)
                         ->SetLoops(-1)
                         ->SetTimeScale(speed)
                         ->OnStepComplete([&] { lapFrames.push_back(frame); });
        std::vector<Vector3> samples;
        // 720 steps are 12 s: four laps of 3 s at speed 1 and six laps of 2 s at speed 1.5.
        for (frame = 1; frame <= 60 * 12; ++frame) {
            tweens.Step(kFrame, kFrame);
            samples.push_back(racer.localPosition());
        }
        const double framesPerLap = lapTime / speed * 60.0;
        ASSERT_GE(lapFrames.size(), 3u) << "several laps at speed " << speed;
        for (std::size_t i = 0; i < lapFrames.size(); ++i) {
            const double exact = framesPerLap * static_cast<double>(i + 1);
            // Laps are compared with their exact end counted from the start, so time lost at a
            // loop end would add up and show in later laps.
            EXPECT_LE(std::abs(lapFrames[i] - exact), 1.0)
                << "lap " << i + 1 << " at speed " << speed << " ends within one frame of " << exact;
        }
        for (const Vector3& waypoint : kTrack) {
            // The rectangle is 24 units round, so a 3 s lap covers about 8 units per second, or 8
            // / 60 per frame. That is scaled by the speed and given 10 % of slack.
            EXPECT_LT(DistanceToPolyline(samples, waypoint), 8.0f / 60.0f * speed * 1.1f)
                << "the racer passes waypoint (" << waypoint.x << ", " << waypoint.y << ") at speed "
                << speed;
        }
        // The lap loops without end and its callback captures locals of this round, so it has to
        // stop before they go out of scope.
        lap->Kill();
    }
}

TEST_F(TweenTest, PathGoesExactlyThroughWaypointsAndFacesAlongIt) {
    Transform& racer = MakeObject("Racer");
    PathOptions options;
    options.resolution = 20;
    options.orientToPath = true;
    Tween* lap = tweens.LocalPath(racer, kTrack, 4.0f, options)->SetEase(Ease::Linear)->SetLoops(-1);
    // No step lies between the jump and the check, so GotoWaypoint has to move the racer itself.
    for (int i = 0; i < 4; ++i) {
        lap->GotoWaypoint(i);
        ExpectNear(racer.localPosition(), kTrack[i], 1e-4f, "GotoWaypoint(" + std::to_string(i) + ")");
    }
    // A quarter of the way along the bottom edge (from (-4,-2) to (4,-2)) the track heads
    // right; halfway up the right edge it heads straight up.
    lap->GotoWaypoint(0, true);
    // 20 steps of a 240-step lap are a twelfth of it, about 2 of the 24 units, which keeps the
    // racer well away from the next corner.
    StepTweens(20);
    EXPECT_NEAR(racer.localAngle(), 0.0f, 15.0f) << "heading right along the bottom edge";
    lap->GotoWaypoint(1, true);
    StepTweens(20);
    EXPECT_NEAR(racer.localAngle(), 90.0f, 15.0f) << "heading up along the right edge";
    lap->GotoWaypoint(5); // wraps to 1
    ExpectNear(racer.localPosition(), kTrack[1], 1e-4f, "waypoint indices wrap");
    StepTweens(10);
    ExpectNear(racer.localPosition(), kTrack[1], 0.0f, "without andPlay the lap stays paused there");
    EXPECT_FALSE(lap->IsPlaying()) << "paused";
}

TEST_F(TweenTest, RestoredRacerJumpsToAWaypointAndStartsAfterADelay) {
    // Either order of jump and delay: the racer shows the waypoint and waits before moving.
    for (bool delayFirst : {false, true}) {
        Transform& racer = MakeObject("Racer");
        int starts = 0;
        Tween* lap = tweens.LocalPath(racer, kTrack, 4.0f)->SetEase(Ease::Linear)->SetLoops(-1);
        lap->OnStart([&starts] { ++starts; });
        if (delayFirst) {
            lap->SetDelay(0.25f);
            lap->GotoWaypoint(2, true);
        } else {
            lap->GotoWaypoint(2, true);
            lap->SetDelay(0.25f);
        }
        StepTweens(14);
        ExpectNear(racer.localPosition(), kTrack[2], 1e-4f, "still on waypoint 2 during the delay");
        EXPECT_EQ(starts, 0) << "not started during the delay";
        StepTweens(2); // the delay ends with the 15th step; the 16th moves
        EXPECT_GT(Vector3::Distance(racer.localPosition(), kTrack[2]), 0.01f) << "moving after the delay";
        EXPECT_EQ(starts, 1) << "OnStart once the delay is over";
        lap->Kill();
    }
}

TEST_F(TweenTest, PathSpeedIsEvenAlongTheLap) {
    Transform& racer = MakeObject("Racer");
    PathOptions options;
    options.resolution = 20;
    tweens.LocalPath(racer, kTrack, 4.0f, options)->SetEase(Ease::Linear)->SetLoops(-1);
    Vector3 previous = racer.localPosition();
    float shortest = 1e9f;
    float longest = 0.0f;
    // 240 steps are one whole 4 s lap, so straights and corners are both measured; an even share
    // is about 0.1 units per step.
    for (int i = 0; i < 240; ++i) {
        tweens.Step(kFrame, kFrame);
        const float moved = Vector3::Distance(previous, racer.localPosition());
        previous = racer.localPosition();
        if (i > 0) { // the first step starts from wherever the object stood
            shortest = std::min(shortest, moved);
            longest = std::max(longest, moved);
        }
    }
    EXPECT_LT(longest / shortest, 1.1f) << "steps along the path differ by less than 10 % (constant speed)";
}

TEST_F(TweenTest, EmptyPathIsRefused) {
    Transform& racer = MakeObject("Racer");
    EXPECT_THROW(tweens.LocalPath(racer, std::span<const Vector3>(), 1.0f), std::invalid_argument)
        << "a path needs waypoints";
}

// ---- shakes ----------------------------------------------------------------------------------

TEST_F(TweenTest, ShakeScaleStaysWithinStrengthAndEndsOnTheStartScale) {
    // Shakes draw from the shared random generator; a fixed seed makes a failure repeatable.
    Engine::Random::Seed(7);
    Transform& marker = MakeObject("EndLine");
    tweens.ShakeScale(marker, 0.6f, 0.2f, 10, 90.0f, true);
    float largest = 0.0f;
    bool moved = false;
    for (int i = 0; i < 36; ++i) {
        StepTweens(1);
        const Vector3 offset = marker.localScale() - Vector3::one();
        largest = std::max(largest, offset.magnitude());
        // Without this, a shake that does nothing would pass the other checks.
        moved = moved || offset.magnitude() > 0.01f;
        EXPECT_FLOAT_EQ(marker.localScale().z, 1.0f) << "the shake stays in the x-y plane";
    }
    EXPECT_TRUE(moved) << "the scale shook";
    EXPECT_LE(largest, 0.2f + 1e-5f) << "never beyond the strength";
    ExpectNear(marker.localScale(), Vector3::one(), 0.0f, "back on the start scale at the end");
    EXPECT_FALSE(tweens.IsTweening(&marker)) << "the shake ended after 0.6 s";
}

TEST_F(TweenTest, ShakeIsReproducibleWithTheSameSeed) {
    auto run = [this](std::uint32_t seed) {
        Engine::Random::Seed(seed);
        Transform& t = MakeObject("Shaken");
        tweens.ShakePosition(t, 0.5f, 1.0f, 20, 45.0f, false);
        // Stops in mid-shake, 7 steps into 30, where the position still depends on the random
        // numbers drawn.
        StepTweens(7);
        return t.localPosition();
    };
    const Vector3 first = run(3);
    const Vector3 again = run(3);
    ExpectNear(first, again, 0.0f, "the same seed shakes the same way");
}

// ---- kill, complete, targets -----------------------------------------------------------------

TEST_F(TweenTest, CompleteByTargetJumpsToTheEndWithOrWithoutCallbacks) {
    Transform& t = MakeObject();
    int completions = 0;
    tweens.Scale(t, 2.0f, 1.0f)->OnComplete([&completions] { ++completions; });
    // The delay of 3 s is far from over after 10 steps, so this tween has not started when
    // Complete reaches it.
    tweens.LocalMoveX(t, 5.0f, 1.0f)->SetDelay(3.0f)->OnComplete([&completions] { ++completions; });
    StepTweens(10);
    EXPECT_EQ(tweens.Complete(&t), 2) << "both tweens of the transform completed";
    EXPECT_EQ(completions, 2) << "with their completion callbacks";
    ExpectNear(t.localScale(), {2, 2, 2}, 0.0f, "scale at its end");
    EXPECT_FLOAT_EQ(t.localPosition().x, 5.0f) << "even the delayed move jumped to its end";
    // The two completed tweens are gone, so the next Complete finds just this one.
    tweens.Scale(t, 1.0f, 1.0f)->OnComplete([&completions] { ++completions; });
    EXPECT_EQ(tweens.Complete(&t, false), 1) << "completed without callbacks";
    EXPECT_EQ(completions, 2) << "no callback this time";
    ExpectNear(t.localScale(), {1, 1, 1}, 0.0f, "but at its end value");
}

TEST_F(TweenTest, CompletionCallbacksThatStartTweensOnTheSameTargetKeepThemRunning) {
    // The music player's pattern: completing a fade-out starts the next track's fade-in.
    Player music;
    music.volume = 0.6f;
    // The callback runs inside Complete and adds a tween on the very target being completed.
    // Complete must leave that one alone: otherwise the volume would jump straight back to 0.6 and
    // the count would be 2.
    tweens.Fade(music, 0.0f, 0.5f)->OnComplete([this, &music] {
        tweens.Fade(music, 0.6f, 0.5f)->SetEase(Ease::Linear);
    });
    StepTweens(5);
    EXPECT_EQ(tweens.Complete(&music), 1) << "only the running fade-out was completed";
    EXPECT_FLOAT_EQ(music.volume, 0.0f) << "the fade-out ended at 0";
    EXPECT_TRUE(tweens.IsTweening(&music)) << "the fade-in it started runs";
    StepTweens(15);
    EXPECT_NEAR(music.volume, 0.3f, 1e-4f) << "the fade-in is halfway";
}

TEST_F(TweenTest, KillByTargetLeavesOtherTargetsAlone) {
    Group a;
    Group b;
    tweens.Fade(a, 0.0f, 1.0f);
    tweens.Fade(a, 0.5f, 1.0f);
    tweens.Fade(b, 0.0f, 1.0f)->SetEase(Ease::Linear);
    EXPECT_EQ(tweens.TweenCount(&a), 2) << "two tweens on a";
    EXPECT_EQ(tweens.Kill(&a), 2) << "both killed";
    // A value tween has no target object, and the null Kill below must not match it. It is one of
    // the two left at the end, beside the fade of b.
    tweens.Float(0, 1, 1.0f, [](float) {});
    EXPECT_EQ(tweens.Kill(nullptr), 0) << "a null target names no tween, not the target-less ones";
    StepTweens(30);
    EXPECT_FLOAT_EQ(a.alpha, 1.0f) << "a untouched after the kill";
    EXPECT_NEAR(b.alpha, 0.5f, 1e-4f) << "b ran on";
    EXPECT_EQ(tweens.ActiveCount(), 2u) << "b's fade and the value tween still run";
}

TEST_F(TweenTest, TargetIsTheCompleteObjectWhicheverBaseNamesIt) {
    GameObject* object = GameObject::Create("Sprite");
    auto* sprite = object->AddComponent<TintedSprite>();
    // TintedSprite has two bases, so a pointer to its colour interface can hold another address
    // than one to its component part. The manager has to trace both to the same object for the
    // lookups below to match.
    tweens.Fade(*static_cast<Engine::IColorTarget*>(sprite), 0.0f, 1.0f);
    EXPECT_TRUE(tweens.IsTweening(sprite)) << "found through the component pointer";
    EXPECT_EQ(tweens.Kill(static_cast<Engine::Component*>(sprite)), 1) << "killed through another base";
}

TEST_F(TweenTest, KillInsideCallbacksIsSafe) {
    Transform& t = MakeObject();
    int laterUpdates = 0;
    int ownSteps = 0;
    // The first kills itself at its first loop end; the second kills every tween of the target.
    Tween* self = tweens.LocalMoveX(t, 1.0f, 0.1f)->SetLoops(-1);
    // Captures its own pointer, which is valid here because the tween is still running while its
    // callback is called.
    self->OnStepComplete([&ownSteps, self] {
        ++ownSteps;
        self->Kill();
    });
    // Completes in step 6 and kills the third tween during that same step, so the manager has to
    // cope with tweens that end while it is stepping them.
    tweens.Scale(t, 2.0f, 0.1f)->OnComplete([this, &t] { tweens.Kill(&t); });
    tweens.LocalMoveY(t, 5.0f, 1.0f)->OnUpdate([&laterUpdates] { ++laterUpdates; });
    StepTweens(6);
    EXPECT_EQ(ownSteps, 1) << "the self-killing tween stopped after its first loop";
    // Read instead of a fixed number, because it depends on the step order whether the third tween
    // was updated once more in step 6.
    const int updatesAtKill = laterUpdates;
    StepTweens(30);
    EXPECT_EQ(laterUpdates, updatesAtKill) << "the tween killed from another's callback never updated again";
    EXPECT_EQ(tweens.ActiveCount(), 0u) << "nothing runs";
}

TEST_F(TweenTest, CallbacksStartingManyTweensDuringAStepAreStable) {
    Transform& t = MakeObject();
    int started = 0;
    int finished = 0;
    tweens.Scale(t, 2.0f, 0.1f)->OnComplete([&] {
        for (int i = 0; i < 600; ++i) { // beyond two pool blocks: the pool grows mid-step
            ++started;
            // With no delay the call could be due at once; running it in the step that created it
            // would break the count of 0 checked below.
            tweens.DelayedCall(0.0f, [&finished] { ++finished; });
        }
    });
    StepTweens(6);
    EXPECT_EQ(started, 600) << "the callback ran once";
    EXPECT_EQ(finished, 0) << "tweens made during a step wait for the next";
    StepTweens(1);
    EXPECT_EQ(finished, 600) << "all ran in the next step";
}

TEST_F(TweenTest, CallbackDestroyingTheTargetEndsItsOtherTweens) {
    GameObject* object = GameObject::Create("Coin");
    Transform& t = object->transform();
    int laterSteps = 0;
    // Outside a frame the scene frees at once, so the second tween's target is gone memory.
    tweens.Scale(t, 0.0f, 0.1f)->OnComplete([object] { Engine::Object::Destroy(object); });
    tweens.LocalMoveX(t, 3.0f, 1.0f)->OnUpdate([&laterSteps] { ++laterSteps; })->SetLoops(-1);
    // Its first loop also ends in step 6, so two callbacks want to destroy the same object in one
    // step. The first destroys it, and the other tween has to end before its callback runs on the
    // freed object.
    tweens.LocalMoveY(t, 3.0f, 0.1f)->SetLoops(-1)->OnStepComplete([object] {
        Engine::Object::Destroy(object);
    });
    // No step has run yet, so this is 0 and the limit below is the six steps up to the
    // destruction.
    const int before = laterSteps;
    StepTweens(12);
    EXPECT_LE(laterSteps - before, 6)
        << "the other tween stopped with the freed target (ASan checks the access)";
    EXPECT_EQ(tweens.ActiveCount(), 0u) << "every tween of the freed object ended";
}

TEST_F(TweenTest, FreedSceneObjectsEndTheirTweens) {
    GameObject* object = GameObject::Create("Item");
    auto* sprite = object->AddComponent<TintedSprite>();
    tweens.Move(object->transform(), {1, 1, 0}, 1.0f);
    tweens.Fade(*sprite, 0.0f, 1.0f);
    StepTweens(2);
    Engine::Object::Destroy(object); // freed at once outside a frame
    StepTweens(2);
    EXPECT_EQ(tweens.ActiveCount(), 0u) << "transform and component tweens of the freed object ended";
}

TEST_F(TweenTest, KillOwnedTakesTransformTweensOfTheGameObject) {
    GameObject* object = GameObject::Create("Item");
    Group unrelated;
    tweens.Move(object->transform(), {1, 1, 0}, 1.0f);
    tweens.Scale(object->transform(), 2.0f, 1.0f);
    // The group isn't a scene object, so SetLink is what ties this fade to the game object; the
    // fade without a link has to survive KillOwned.
    tweens.Fade(unrelated, 0.0f, 1.0f)->SetLink(object);
    tweens.Fade(unrelated, 0.5f, 1.0f);
    EXPECT_EQ(tweens.KillOwned(object), 3) << "the two transform tweens and the linked fade";
    EXPECT_EQ(tweens.ActiveCount(), 1u) << "the unlinked fade runs on";
}

TEST_F(TweenTest, PoolIsReusedAndStaleHandlesFindNothing) {
    float sink = 0.0f;
    auto burst = [&] {
        // Tweens of 0.05 s last 3 frames, so the 4 steps below end the whole burst and free its
        // places in the pool.
        for (int i = 0; i < 1000; ++i) {
            tweens.Float(0, 1, 0.05f, [&sink](float v) { sink = v; });
        }
        StepTweens(4);
    };
    burst();
    // Taken after a first burst, which has grown the pool to what 1000 tweens need.
    const std::size_t capacity = tweens.CapacityCount();
    TweenHandle stale = tweens.Float(0, 1, 0.05f, [](float) {})->Handle();
    StepTweens(4);
    // Five more bursts start 5000 tweens, so the ended tween's place is very likely taken again,
    // and Get must tell by more than the place that the handle is old.
    for (int round = 0; round < 5; ++round) {
        burst();
    }
    EXPECT_EQ(tweens.CapacityCount(), capacity) << "later bursts reuse the pool without growing it";
    EXPECT_EQ(tweens.Get(stale), nullptr) << "the handle of an ended tween finds nothing even after reuse";
    EXPECT_EQ(tweens.ActiveCount(), 0u) << "all ended";
}

TEST_F(TweenTest, CallbackExceptionsAreLoggedAndTheFrameGoesOn) {
    LogCapture log;
    int after = 0;
    tweens.DelayedCall(0.0f, [] { throw std::runtime_error("callback broke"); });
    // Created after the throwing call, so it shows that an exception doesn't cut the step short
    // for the tweens behind it.
    tweens.DelayedCall(0.0f, [&after] { ++after; });
    StepTweens(1);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "callback broke")) << "the failure is logged";
    EXPECT_EQ(after, 1) << "the next tween's callback still ran";
}

// ---- inside the frame loop -------------------------------------------------------------------

using TweenInFrameLoop = EngineFixture;

TEST_F(TweenInFrameLoop, RegisteredManagerStepsWithFramesAndDestroyedObjectsLoseTheirTweens) {
    // Supplies the manager behind Engine::Tweens(), so it has to exist before that is used. It is
    // a local and is destroyed before TearDown clears the frame systems.
    Engine::TimedSystems systems;
    GameObject* object = GameObject::Create("Box");
    // 12 frames at the default 1/60 s make 0.2 s. OutBack goes past -3 on the way, so the check
    // shows that it settles on the end value.
    Engine::Tweens().LocalMoveY(object->transform(), -3.0f, 0.2f)->SetEase(Ease::OutBack);
    Step(12);
    EXPECT_FLOAT_EQ(object->transform().localPosition().y, -3.0f) << "landed after 0.2 s of frames";
    Engine::Tweens().Scale(object->transform(), 0.0f, 1.0f);
    Step(1);
    Engine::Object::Destroy(object);
    Step(2);
    EXPECT_EQ(systems.Tweens().ActiveCount(), 0u) << "the freed object's tween ended";
}
