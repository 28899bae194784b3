/*
 * Checks an InvokeScheduler, which runs callbacks after a delay, by stepping it by hand at a
 * sixtieth of a second and comparing in which step they ran. The plain tests own their scheduler,
 * use an address as the owner to cancel by, and let callbacks write to test locals. The last two
 * run the engine's frame loop instead: a component schedules from its Start through a free
 * function, and a local TimedSystems holds the scheduler that receives it.
 */
#include "../EngineFixture.h"

#include "engine/anim/TimedSystems.h"
#include "engine/scene/GameObject.h"
#include "engine/sequence/InvokeScheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Engine::InvokeScheduler;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Target {
    int calls = 0;
    void Fire() { ++calls; }
    void Other() { calls += 100; }
};

// Looks at calls only after a step, so the smallest result is 1, even if the callback ran earlier.
// calls is a reference because the callback changes it while this loop runs. A callback that never
// fires gives -1 after limit steps, so the test fails instead of hanging.
int StepsUntilCalled(InvokeScheduler& scheduler, const int& calls, float dt = kFrame, int limit = 10000) {
    for (int steps = 1; steps <= limit; ++steps) {
        scheduler.Step(dt);
        if (calls > 0) {
            return steps;
        }
    }
    return -1;
}

} // namespace

TEST(InvokeSchedulerTest, FiresOnceAfterTheDelayOfScaledTime) {
    struct Case {
        float delay;
        int steps;
    };
    // Steps are the delay times 60, so 0.1 s gives 6. Zero and negative delays are both expected
    // by the first step.
    const Case cases[] = {{0.1f, 6}, {1.0f, 60}, {0.0f, 1}, {-2.0f, 1}};
    for (const Case& c : cases) {
        InvokeScheduler scheduler;
        Target target;
        scheduler.Invoke(&target, {&target, &Target::Fire}, c.delay);
        EXPECT_EQ(StepsUntilCalled(scheduler, target.calls), c.steps)
            << "a delay of " << c.delay << " s fires in step " << c.steps;
        for (int i = 0; i < 120; ++i) {
            scheduler.Step(kFrame);
        }
        EXPECT_EQ(target.calls, 1) << "a one-shot invocation fires once";
        EXPECT_FALSE(scheduler.IsInvoking(&target)) << "and is gone afterwards";
    }
}

TEST(InvokeSchedulerTest, TimeScaleZeroHoldsTheInvocation) {
    InvokeScheduler scheduler;
    Target target;
    scheduler.Invoke(&target, {&target, &Target::Fire}, 0.1f);
    for (int i = 0; i < 100; ++i) {
        scheduler.Step(0.0f);
    }
    EXPECT_EQ(target.calls, 0) << "no scaled time passed";
    // The full 6 steps are still needed, so the hundred zero-length steps must have added nothing
    // to the invocation's progress.
    EXPECT_EQ(StepsUntilCalled(scheduler, target.calls), 6) << "fires once scaled time runs again";
}

TEST(InvokeSchedulerTest, CancelByOwnerAndByCallback) {
    InvokeScheduler scheduler;
    Target a;
    Target b;
    scheduler.Invoke(&a, {&a, &Target::Fire}, 0.1f);
    // Other adds 100 where Fire adds 1, so the total tells which of them ran: 1 means Fire alone,
    // 101 both.
    scheduler.Invoke(&a, {&a, &Target::Other}, 0.1f);
    scheduler.Invoke(&b, {&b, &Target::Fire}, 0.1f);
    EXPECT_EQ(scheduler.CancelInvoke(&a, {&a, &Target::Other}), 1)
        << "one invocation matches owner and method";
    EXPECT_TRUE(scheduler.IsInvoking(&a)) << "a still has its Fire invocation";
    EXPECT_EQ(scheduler.CancelInvoke(&b), 1) << "b's only invocation";
    for (int i = 0; i < 10; ++i) {
        scheduler.Step(kFrame);
    }
    EXPECT_EQ(a.calls, 1) << "only a's Fire ran";
    EXPECT_EQ(b.calls, 0) << "b's invocation was cancelled";
}

TEST(InvokeSchedulerTest, CallbackMayCancelAndScheduleDuringTheStep) {
    InvokeScheduler scheduler;
    int owner = 0;
    std::vector<std::string> log;
    // Due in the same step: the first cancels the second, then schedules a third.
    scheduler.Invoke(
        &owner,
        [&] {
            log.push_back("first");
            scheduler.CancelInvoke(&owner);
            for (int i = 0; i < 50; ++i) { // enough to make the entry list grow mid-step
                // Refers to the test's own log, so it stays valid after the outer callback has
                // returned. With a zero delay these are due at once; only the rule that entries
                // made during a step wait for the next one holds them back.
                scheduler.Invoke(
                    &owner, [&log] { log.push_back("later"); }, 0.0f);
            }
        },
        0.0f);
    scheduler.Invoke(
        &owner, [&] { log.push_back("second"); }, 0.0f);
    scheduler.Step(kFrame);
    EXPECT_EQ(log, std::vector<std::string>{"first"}) << "the cancelled one did not run, the new ones wait";
    scheduler.Step(kFrame);
    EXPECT_EQ(log.size(), 51u) << "the fifty made during the step ran in the next";
    EXPECT_EQ(scheduler.PendingCount(), 0u) << "nothing is left";
}

TEST(InvokeSchedulerTest, RepeatingKeepsItsRhythmAndCanCancelItself) {
    InvokeScheduler scheduler;
    int owner = 0;
    std::vector<int> firedAt;
    int step = 0;
    scheduler.InvokeRepeating(
        &owner,
        [&] {
            firedAt.push_back(step);
            // Without this cancel the next call would come at step 90, and the loop runs to 200,
            // so a failed cancel shows as extra entries.
            if (firedAt.size() == 4) {
                scheduler.CancelInvoke(&owner);
            }
        },
        0.5f, 0.25f);
    for (step = 1; step <= 200; ++step) {
        scheduler.Step(kFrame);
    }
    EXPECT_EQ(firedAt, (std::vector<int>{30, 45, 60, 75})) << "after 0.5 s, then every 0.25 s, four times";
}

TEST(InvokeSchedulerTest, InvocationsDueTogetherFireInTheOrderTheyWereMade) {
    InvokeScheduler scheduler;
    int owner = 0;
    std::string order;
    // At 1/60 s a step, 0.05 s falls due in step 3 and 0.01 s in step 1, so b overtakes a although
    // it was made later.
    scheduler.Invoke(
        &owner, [&] { order += "a"; }, 0.05f);
    scheduler.Invoke(
        &owner, [&] { order += "b"; }, 0.01f);
    scheduler.Invoke(
        &owner, [&] { order += "c"; }, 0.05f);
    for (int i = 0; i < 5; ++i) {
        scheduler.Step(kFrame);
    }
    EXPECT_EQ(order, "bac") << "b first (earlier step), then a and c in order of making";
}

namespace {

using InvokeInFrameLoop = EngineFixture;

class Delayed : public Engine::Component {
public:
    int* calls = nullptr;
    // The component is owner as well as call target, so the entry can be found and dropped by the
    // component's address.
    void Start() override { Engine::Invoke(this, {this, &Delayed::Fire}, 0.5f); }
    void Fire() { ++*calls; }
};

} // namespace

TEST_F(InvokeInFrameLoop, InvocationOfAFreedComponentIsDropped) {
    Engine::TimedSystems systems;
    int calls = 0;
    Engine::GameObject* object = Engine::GameObject::Create("Delayed");
    object->AddComponent<Delayed>()->calls = &calls;
    // Ten frames let Start run and schedule but stay short of 0.5 s, so the invocation is still
    // pending when the object is destroyed.
    Step(10);
    Engine::Object::Destroy(object);
    Step(60);
    EXPECT_EQ(calls, 0)
        << "the component was freed before its invocation was due (ASan checks no call reached it)";
    EXPECT_EQ(systems.Invokes().PendingCount(), 0u) << "the invocation was dropped";
}

TEST_F(InvokeInFrameLoop, InvocationMadeInAFrameCountsFromTheNextFrame) {
    Engine::TimedSystems systems;
    int calls = 0;
    Engine::GameObject* object = Engine::GameObject::Create("Delayed");
    object->AddComponent<Delayed>()->calls = &calls;
    Step(30); // made in frame 1's Start; frames 2..30 give 29/60 s
    EXPECT_EQ(calls, 0) << "29 frames are less than 0.5 s";
    Step(1);
    EXPECT_EQ(calls, 1) << "the 30th frame after the one it was made in fires it";
    EXPECT_EQ(Engine::CancelInvoke(object->GetComponent<Delayed>()), 0) << "nothing left to cancel";
}
