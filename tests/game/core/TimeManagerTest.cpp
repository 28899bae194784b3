/*
 * Checks when and in what order a TimeManager in a small scene calls its registered handlers, and
 * how its own clock adds up frame times. Step drives the frames. The manager puts its clock in the
 * same handler list when it starts in the first frame, so registering before or after that frame
 * decides whether a handler sees the old or the new time.
 */
#include "tests/game/GameSceneFixture.h"

#include "game/core/TimeManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Engine::GameObject;

namespace {

// Writes one entry per call, such as "A@2" for timer A in frame 2, so one list shows both order
// and frame.
struct Timer {
    std::string name;
    std::vector<std::string>* journal;
    void Tick() { journal->push_back(name + "@" + std::to_string(Engine::Time::frameCount())); }
};

class TimeManagerTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        LoadScene("Timers", [] { GameObject::Create("Time")->AddComponent<TimeManager>(); });
        ASSERT_NE(TimeManager::Instance, nullptr);
    }
    static TimeManager& Manager() { return *TimeManager::Instance; }
    std::vector<std::string> journal;
};

} // namespace

TEST_F(TimeManagerTest, EveryFrameCallsTheHandlersInRegistrationOrderAfterItsOwnClock) {
    Step(1, 0.25f); // the manager starts and registers its clock
    journal.clear();
    Timer a{"A", &journal};
    Timer b{"B", &journal};
    EXPECT_EQ(Manager().RegisterTimeUpdate({&a, &Timer::Tick}), &Manager());
    Manager().RegisterTimeUpdate({&b, &Timer::Tick});
    float clockSeen = -1.0f;
    Manager().RegisterTimeUpdate([&] { clockSeen = Manager().CurrentTime(); });
    // One earlier step and these three give 4 * 0.25 = 1.0 on the clock.
    Step(3, 0.25f);
    EXPECT_EQ(journal, (std::vector<std::string>{"A@2", "B@2", "A@3", "B@3", "A@4", "B@4"}))
        << "A, then B, every frame";
    EXPECT_FLOAT_EQ(Manager().CurrentTime(), 1.0f) << "the frame times summed since the manager started";
    EXPECT_FLOAT_EQ(clockSeen, 1.0f)
        << "the clock, registered at the manager's start, ran before later handlers";
}

TEST_F(TimeManagerTest, HandlersRegisteredBeforeTheManagerStartsRunBeforeItsClock) {
    float clockSeen = -1.0f;
    Manager().RegisterTimeUpdate([&] { clockSeen = Manager().CurrentTime(); });
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(clockSeen, 0.0f) << "registered first, called first";
    EXPECT_FLOAT_EQ(Manager().CurrentTime(), 0.25f) << "the clock counts the first frame too";
}

TEST_F(TimeManagerTest, UnregisteredHandlersStopAndTheClockFollowsGameTime) {
    Timer a{"A", &journal};
    Manager().RegisterTimeUpdate({&a, &Timer::Tick});
    Step();
    // The handler is removed through a newly built value, so it is matched by object and method.
    EXPECT_EQ(Manager().UnregisterTimeUpdate({&a, &Timer::Tick}), &Manager());
    Step();
    EXPECT_EQ(journal, std::vector<std::string>{"A@1"}) << "not called after unregistering";
    const float before = Manager().CurrentTime();
    Engine::Time::SetTimeScale(0.0f);
    Step(10);
    EXPECT_FLOAT_EQ(Manager().CurrentTime(), before) << "game time stands still at time scale 0";
    // The scale is static state of Engine::Time, so it is put back to 1 before the test ends.
    Engine::Time::SetTimeScale(1.0f);
}
