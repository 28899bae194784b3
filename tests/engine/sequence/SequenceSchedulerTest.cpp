/*
 * Checks how a SequenceScheduler runs coroutines: Start runs a body to its first wait, Step
 * advances scaled and unscaled time and resumes those whose wait is over, and Stop, StopAll or the
 * scheduler's own end destroys suspended ones. Bodies write to test locals, often with the step
 * number, so the tests can compare exact frames, and Sentinel locals show when a coroutine's frame
 * goes. The last two tests reach the same behaviour through the engine's frame loop, with
 * TimedSystems holding the scheduler.
 */
#include "../EngineFixture.h"

#include "engine/anim/TimedSystems.h"
#include "engine/scene/GameObject.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceScheduler.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using Engine::NextFrame;
using Engine::Sequence;
using Engine::SequenceHandle;
using Engine::SequenceScheduler;
using Engine::Wait;
using Engine::WaitFor;
using Engine::WaitForFrames;
using Engine::WaitRealtime;
using Engine::WaitUntil;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Counts its own destruction, so a test can see a killed coroutine's frame go.
struct Sentinel {
    int* destroyed;
    explicit Sentinel(int* counter) : destroyed(counter) {}
    // A copy would raise the counter a second time for one local, so the count would no longer
    // equal the frames destroyed.
    Sentinel(const Sentinel&) = delete;
    ~Sentinel() { ++*destroyed; }
};

// Steps until the flag turns true; returns the number of steps taken (or -1 after limit).
template <typename Predicate>
int StepsUntil(SequenceScheduler& scheduler, Predicate done, float scaled = kFrame, float unscaled = kFrame,
               int limit = 10000) {
    for (int steps = 1; steps <= limit; ++steps) {
        scheduler.Step(scaled, unscaled);
        if (done()) {
            return steps;
        }
    }
    return -1;
}

// Ticks before it waits: the first tick falls inside Start, and one more wait follows the last
// tick. An interval of 0 gives one tick per step. The coroutine keeps only a reference to ticks,
// so the vector must outlive its last resume.
Sequence Ticker(std::vector<int>& ticks, int count, double interval) {
    for (int i = 0; i < count; ++i) {
        ticks.push_back(i);
        co_await Wait(interval);
    }
}

// The flag marks the step in which the wait ended. realtime picks the clock: WaitRealtime follows
// the second argument of Step, Wait the first.
Sequence Flagger(bool& flag, double seconds, bool realtime) {
    co_await (realtime ? WaitRealtime(seconds) : Wait(seconds));
    flag = true;
}

} // namespace

TEST(SequenceSchedulerTest, StartRunsToTheFirstWaitAtOnce) {
    SequenceScheduler scheduler;
    std::vector<int> ticks;
    const SequenceHandle handle = scheduler.Start(nullptr, Ticker(ticks, 3, 1.0));
    EXPECT_EQ(ticks, std::vector<int>{0}) << "the body up to the first wait ran inside Start";
    EXPECT_TRUE(scheduler.IsRunning(handle)) << "waiting counts as running";
}

TEST(SequenceSchedulerTest, WaitOfOneSecondAtSixtyFramesTakesSixtySteps) {
    struct Case {
        double seconds;
        int steps;
    };
    const Case cases[] = {{1.0, 60}, {0.5, 30}, {0.25, 15}, {0.0, 1}, {-1.0, 1}, {0.001, 1}};
    for (const Case& c : cases) {
        SequenceScheduler scheduler;
        bool done = false;
        scheduler.Start(nullptr, Flagger(done, c.seconds, false));
        EXPECT_EQ(StepsUntil(scheduler, [&] { return done; }), c.steps)
            << "Wait(" << c.seconds << ") at 60 frames per second resumes after " << c.steps << " steps";
    }
}

TEST(SequenceSchedulerTest, ScaledWaitStandsStillAtTimeScaleZeroAndRealtimeDoesNot) {
    SequenceScheduler scheduler;
    bool scaledDone = false;
    bool realDone = false;
    scheduler.Start(nullptr, Flagger(scaledDone, 0.5, false));
    scheduler.Start(nullptr, Flagger(realDone, 0.5, true));
    for (int i = 0; i < 120; ++i) {
        scheduler.Step(0.0f, kFrame); // time scale 0: no scaled time passes
    }
    EXPECT_FALSE(scaledDone) << "the scaled wait does not advance while the time scale is 0";
    EXPECT_TRUE(realDone) << "the realtime wait finished on unscaled time";
    EXPECT_EQ(StepsUntil(scheduler, [&] { return scaledDone; }), 30) << "resumes after 0.5 s of scaled time";
}

TEST(SequenceSchedulerTest, RepeatedOneSecondWaitsTickOncePerSecond) {
    SequenceScheduler scheduler;
    std::vector<int> ticks;
    // A count of 100 keeps the ticker from running out. Ticks are due at steps 0, 60, 120 and so
    // on to 600, which makes 11. If each wait lost one step they would come every 61 steps and
    // only 10 would fit, so drift shows too.
    scheduler.Start(nullptr, Ticker(ticks, 100, 1.0));
    for (int i = 0; i < 600; ++i) { // ten seconds
        scheduler.Step(kFrame, kFrame);
    }
    EXPECT_EQ(ticks.size(), 11u) << "the tick at start and one per second for ten seconds";
}

TEST(SequenceSchedulerTest, WaitUntilChecksOncePerFrameAndContinuesAtOnceWhenAlreadyTrue) {
    SequenceScheduler scheduler;
    bool gate = false;
    int checks = 0;
    std::vector<std::string> log;
    // A coroutine lambda reaches its captures through the closure object, not through copies in
    // the coroutine frame. The closure must therefore be a named local that outlives every resume;
    // with a temporary lambda the body would read a destroyed object.
    auto body = [&]() -> Sequence {
        co_await WaitUntil([&] { return true; });
        log.push_back("passed open gate");
        co_await WaitUntil([&] {
            ++checks;
            return gate;
        });
        log.push_back("passed closed gate");
    };
    scheduler.Start(nullptr, body());
    EXPECT_EQ(log, std::vector<std::string>{"passed open gate"}) << "an already true condition does not wait";
    EXPECT_EQ(checks, 1) << "the closed condition was checked once when the wait began";
    for (int i = 0; i < 5; ++i) {
        scheduler.Step(kFrame, kFrame);
    }
    EXPECT_EQ(checks, 6) << "then once per step";
    gate = true;
    scheduler.Step(kFrame, kFrame);
    EXPECT_EQ(log.size(), 2u) << "the step after the condition turned true resumed the sequence";
}

TEST(SequenceSchedulerTest, NextFrameAndWaitForFramesCountSteps) {
    SequenceScheduler scheduler;
    std::vector<int> marks;
    int step = 0;
    auto body = [&]() -> Sequence {
        co_await NextFrame();
        marks.push_back(step);
        // This wait begins in step 1, which does not count, so its three frames are steps 2, 3 and
        // 4.
        co_await WaitForFrames(3);
        marks.push_back(step);
    };
    scheduler.Start(nullptr, body());
    for (step = 1; step <= 5; ++step) {
        scheduler.Step(kFrame, kFrame);
    }
    EXPECT_EQ(marks, (std::vector<int>{1, 4})) << "resumed in step 1, then three steps later in step 4";
}

TEST(SequenceSchedulerTest, NestedSequenceRunsAsAStepAndTheOuterContinuesInTheSameFrame) {
    SequenceScheduler scheduler;
    std::vector<std::string> log;
    int step = 0;
    auto inner = [&](int id) -> Sequence {
        log.push_back("inner" + std::to_string(id) + " start@" + std::to_string(step));
        co_await Wait(0.5);
        log.push_back("inner" + std::to_string(id) + " end@" + std::to_string(step));
    };
    auto outer = [&]() -> Sequence {
        log.push_back("outer start@" + std::to_string(step));
        co_await inner(1);
        log.push_back("outer between@" + std::to_string(step));
        co_await inner(2);
        log.push_back("outer end@" + std::to_string(step));
    };
    const SequenceHandle handle = scheduler.Start(nullptr, outer());
    // Ends with the outer sequence, and allows one step more than the 60 that two waits of 30
    // need. A frame lost at either handover would move the later @ numbers and break the
    // comparison.
    for (step = 1; step <= 61 && scheduler.IsRunning(handle); ++step) {
        scheduler.Step(kFrame, kFrame);
    }
    EXPECT_EQ(
        log, (std::vector<std::string>{"outer start@0", "inner1 start@0", "inner1 end@30", "outer between@30",
                                       "inner2 start@30", "inner2 end@60", "outer end@60"}))
        << "inner sequences run inside the outer one without losing frames";
    EXPECT_FALSE(scheduler.IsRunning(handle)) << "the outer sequence ended";
}

TEST(SequenceSchedulerTest, ExceptionInInnerSequenceReachesTheOuterOne) {
    SequenceScheduler scheduler;
    std::string caught;
    auto inner = [&]() -> Sequence {
        co_await NextFrame();
        throw std::runtime_error("inner failed");
    };
    auto outer = [&]() -> Sequence {
        try {
            // The inner body throws only when Step resumes it, after the call that created it has
            // returned, so the exception has to be carried to this co_await and raised here for
            // the catch to see it.
            co_await inner();
        } catch (const std::runtime_error& error) {
            caught = error.what();
        }
    };
    scheduler.Start(nullptr, outer());
    scheduler.Step(kFrame, kFrame);
    EXPECT_EQ(caught, "inner failed") << "the outer sequence caught the inner one's exception";
    EXPECT_EQ(scheduler.RunningCount(), 0u) << "both ended";
}

TEST(SequenceSchedulerTest, ExceptionLeavingASequenceEndsItAndOthersGoOn) {
    SequenceScheduler scheduler;
    std::vector<int> ticks;
    auto failing = [&]() -> Sequence {
        co_await NextFrame();
        throw std::runtime_error("boom");
    };
    // Started first so that it throws before the ticker has its turn. The ticker's second tick
    // then proves that the same Step went on after the exception.
    const SequenceHandle bad = scheduler.Start(nullptr, failing());
    const SequenceHandle good = scheduler.Start(nullptr, Ticker(ticks, 5, 0.0));
    scheduler.Step(kFrame, kFrame);
    EXPECT_FALSE(scheduler.IsRunning(bad)) << "the failing sequence ended";
    EXPECT_TRUE(scheduler.IsRunning(good)) << "the other one still runs";
    EXPECT_EQ(ticks.size(), 2u) << "and it was stepped in the same frame";
}

TEST(SequenceSchedulerTest, WaitForHandleResumesWhenTheOtherSequenceEnds) {
    SequenceScheduler scheduler;
    bool otherDone = false;
    bool waiterDone = false;
    // The order of starting matters: this sequence has its turn before the waiter, so at step 30
    // it has already ended when the waiter is checked.
    const SequenceHandle other = scheduler.Start(nullptr, Flagger(otherDone, 0.5, false));
    auto waiter = [&]() -> Sequence {
        co_await WaitFor(other);
        waiterDone = true;
    };
    scheduler.Start(nullptr, waiter());
    const int steps = StepsUntil(scheduler, [&] { return waiterDone; });
    EXPECT_TRUE(otherDone) << "the awaited sequence finished first";
    EXPECT_EQ(steps, 30) << "the waiter, checked after the other one, notices in the same step";
}

TEST(SequenceSchedulerTest, StoppingDestroysTheFrameWithItsLocalsAndInnerSequences) {
    SequenceScheduler scheduler;
    int destroyed = 0;
    bool resumed = false;
    auto inner = [&]() -> Sequence {
        Sentinel innerLocal(&destroyed);
        co_await Wait(10.0);
        resumed = true;
    };
    auto outer = [&]() -> Sequence {
        Sentinel outerLocal(&destroyed);
        // While the inner sequence waits, the outer one is suspended at this line, so each holds a
        // live Sentinel and one Stop has to destroy both frames.
        co_await inner();
        resumed = true;
    };
    const SequenceHandle handle = scheduler.Start(nullptr, outer());
    scheduler.Step(kFrame, kFrame);
    EXPECT_TRUE(scheduler.Stop(handle)) << "a running sequence can be stopped";
    EXPECT_EQ(destroyed, 2) << "the locals of the outer and of the inner sequence were destroyed";
    EXPECT_FALSE(scheduler.IsRunning(handle)) << "the handle is stale";
    EXPECT_FALSE(scheduler.Stop(handle)) << "stopping a stale handle does nothing";
    // 700 steps are about 11.7 s, more than the inner wait of 10 s, so a sequence that survived
    // Stop would have set resumed.
    for (int i = 0; i < 700; ++i) {
        scheduler.Step(kFrame, kFrame);
    }
    EXPECT_FALSE(resumed) << "a stopped sequence never resumes";
}

TEST(SequenceSchedulerTest, SequenceStoppingItselfEndsAtItsNextWait) {
    SequenceScheduler scheduler;
    SequenceHandle self;
    int destroyed = 0;
    std::vector<std::string> log;
    auto body = [&]() -> Sequence {
        Sentinel local(&destroyed);
        co_await NextFrame();
        // self is captured by reference and filled in when Start returns; the NextFrame above
        // keeps the body from reading it earlier. The body is executing on its own frame here, so
        // destroying that frame has to wait until it suspends again.
        scheduler.Stop(self);
        log.push_back("after stop");
        co_await NextFrame();
        log.push_back("never");
    };
    self = scheduler.Start(nullptr, body());
    scheduler.Step(kFrame, kFrame);
    EXPECT_EQ(log, std::vector<std::string>{"after stop"}) << "the body runs on to its next wait";
    EXPECT_EQ(destroyed, 1) << "then the frame is destroyed";
    EXPECT_EQ(scheduler.RunningCount(), 0u) << "nothing runs any more";
}

TEST(SequenceSchedulerTest, StopAllEndsOnlyTheOwnersSequences) {
    SequenceScheduler scheduler;
    int ownerA = 0;
    int ownerB = 0;
    std::vector<int> ticksA1, ticksA2, ticksB;
    // With an interval of 0 a live sequence ticks in each step, so one Step is enough to expose a
    // survivor. All three ticked once in Start: owner A's pair stays at 1 + 1, owner B's goes to
    // 2.
    scheduler.Start(&ownerA, Ticker(ticksA1, 100, 0.0));
    scheduler.Start(&ownerA, Ticker(ticksA2, 100, 0.0));
    scheduler.Start(&ownerB, Ticker(ticksB, 100, 0.0));
    EXPECT_EQ(scheduler.StopAll(&ownerA), 2) << "both sequences of owner A stop";
    scheduler.Step(kFrame, kFrame);
    EXPECT_EQ(ticksA1.size() + ticksA2.size(), 2u) << "owner A's sequences did not tick again";
    EXPECT_EQ(ticksB.size(), 2u) << "owner B's sequence ticked";
    EXPECT_EQ(scheduler.RunningCount(&ownerB), 1u) << "owner B still has its sequence";
}

TEST(SequenceSchedulerTest, SequenceStartedDuringAStepIsFirstCheckedNextFrame) {
    SequenceScheduler scheduler;
    std::vector<std::string> log;
    int step = 0;
    auto child = [&]() -> Sequence {
        log.push_back("child start@" + std::to_string(step));
        co_await NextFrame();
        log.push_back("child resumed@" + std::to_string(step));
    };
    auto parent = [&]() -> Sequence {
        co_await NextFrame();
        // Start runs the child to its first wait before returning, so the child's line comes first
        // in the log. The current step is still under way and must not satisfy the child's
        // NextFrame, or the log would say resumed@1.
        scheduler.Start(nullptr, child());
        log.push_back("parent started child@" + std::to_string(step));
    };
    scheduler.Start(nullptr, parent());
    for (step = 1; step <= 3; ++step) {
        scheduler.Step(kFrame, kFrame);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"child start@1", "parent started child@1", "child resumed@2"}))
        << "the child ran at once, and its one-frame wait ended in the next step";
}

TEST(SequenceSchedulerTest, StoppingAnotherSequenceFromInsideOneIsSafe) {
    SequenceScheduler scheduler;
    int destroyed = 0;
    SequenceHandle victim;
    auto victimBody = [&]() -> Sequence {
        Sentinel local(&destroyed);
        for (;;) {
            co_await NextFrame();
        }
    };
    auto killer = [&]() -> Sequence {
        co_await NextFrame();
        scheduler.Stop(victim);
    };
    // The killer is started first so that its turn comes before the victim's. victim is not yet
    // assigned here, but the killer reads it only after its first wait, when the next line has
    // filled it in.
    scheduler.Start(nullptr, killer());
    victim = scheduler.Start(nullptr, victimBody());
    scheduler.Step(kFrame, kFrame);
    EXPECT_EQ(destroyed, 1) << "the victim's frame was destroyed inside the killer's step";
    EXPECT_EQ(scheduler.RunningCount(), 0u) << "both are gone";
}

TEST(SequenceSchedulerTest, DestroyingTheSchedulerDestroysWaitingFrames) {
    int destroyed = 0;
    {
        SequenceScheduler scheduler;
        auto body = [&]() -> Sequence {
            // The lambda is declared after the scheduler and so is destroyed before it, which
            // rules out using captures while the scheduler destroys the frames. Sentinel works
            // then because it holds its own pointer to the counter, which lives outside the block.
            Sentinel local(&destroyed);
            co_await Wait(100.0);
        };
        scheduler.Start(nullptr, body());
        scheduler.Start(nullptr, body());
    }
    EXPECT_EQ(destroyed, 2) << "both waiting frames were destroyed with the scheduler";
}

TEST(SequenceSchedulerTest, SequenceNeverHandedToASchedulerIsDestroyedUnrun) {
    int destroyed = 0;
    bool ran = false;
    auto body = [&]() -> Sequence {
        Sentinel local(&destroyed);
        ran = true;
        co_return;
    };
    {
        // Calling the lambda only creates a suspended coroutine. Its body has not begun, so there
        // is no Sentinel to destroy when the frame goes.
        Sequence unused = body();
        EXPECT_TRUE(unused.IsValid()) << "the sequence object owns its frame";
    }
    EXPECT_FALSE(ran) << "a sequence starts only on a scheduler";
    EXPECT_EQ(destroyed, 0) << "its locals were never made";
}

// ---- inside the frame loop -------------------------------------------------------------------

namespace {

using SequenceInFrameLoop = EngineFixture;

class Countdown : public Engine::Component {
public:
    int* ticks = nullptr;
    // Passing this as owner ties the sequence to the component. Run uses this after every wait, so
    // it must not be resumed once the component is freed.
    void Start() override { Engine::StartSequence(this, Run()); }

private:
    Sequence Run() {
        for (;;) {
            ++*ticks;
            co_await Wait(1.0);
        }
    }
};

} // namespace

TEST_F(SequenceInFrameLoop, FrameLoopStepsSequencesOfComponentsAndEndsThemWithTheObject) {
    Engine::TimedSystems systems;
    int ticks = 0;
    Engine::GameObject* object = Engine::GameObject::Create("Counter");
    object->AddComponent<Countdown>()->ticks = &ticks;
    Step(1);
    EXPECT_EQ(ticks, 1) << "the sequence started in Start and ticked once";
    Step(120);
    EXPECT_EQ(ticks, 3) << "two more seconds, two more ticks";
    EXPECT_EQ(systems.Sequences().RunningCount(), 1u) << "the component's sequence runs";
    Engine::Object::Destroy(object);
    Step(1);
    // Further ticks would fall due in frames 181 and 241, and these steps reach frame 242, so a
    // sequence that outlived its object would show.
    Step(120);
    EXPECT_EQ(ticks, 3) << "no tick after the object was freed";
    EXPECT_EQ(systems.Sequences().RunningCount(), 0u) << "the freed object's sequence ended";
}

TEST_F(SequenceInFrameLoop, FreeFunctionsUseTheCurrentSystems) {
    Engine::TimedSystems systems;
    int owner = 0;
    bool done = false;
    const SequenceHandle handle = Engine::StartSequence(&owner, Flagger(done, 0.1, false));
    EXPECT_TRUE(Engine::IsSequenceRunning(handle)) << "started on the current scheduler";
    // 0.1 s is 6 frames, and as the wait began between frames, the very next frame already counts
    // as the first.
    Step(5);
    EXPECT_FALSE(done) << "0.1 s have not passed after five frames";
    Step(1);
    EXPECT_TRUE(done) << "started between frames, the wait ends in the sixth frame";
    EXPECT_FALSE(Engine::IsSequenceRunning(handle)) << "ended";
    Engine::StartSequence(&owner, Flagger(done, 5.0, false));
    EXPECT_EQ(Engine::StopAllSequences(&owner), 1) << "stopped by owner";
}
