/*
 * Lets one FxMoving object drift on the virtual clock for ten seconds of fixed frames and checks
 * its range, its speed and its turns. The random numbers are seeded, so a run can be repeated
 * exactly. The scene is reset before and after, so no object is left for another test.
 */
#include "engine/app/EngineLoop.h"
#include "engine/app/FrameSystem.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/board/FxMoving.h"

#include <gtest/gtest.h>

namespace {

class FxMovingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::SceneManager::Reset();
        Engine::FrameSystems::Clear();
        Engine::Time::UseVirtualClock(true);
        Engine::Time::Reset();
        Engine::Random::Seed(99);
    }
    void TearDown() override { Engine::SceneManager::Reset(); }
    Engine::EngineLoop loop;
};

TEST_F(FxMovingTest, DriftsBetweenItsEndsAndTurnsAtEach) {
    Engine::GameObject* object = Engine::GameObject::Create("Blimp");
    // Kept inactive while the component is added and its ends are set, so that it starts with -1
    // and 1 and not with its defaults.
    object->SetActive(false);
    object->transform().SetPosition({0.0f, 4.0f, 2.0f});
    auto* drift = object->AddComponent<FxMoving>();
    drift->_StartX = -1.0f;
    drift->_EndX = 1.0f;
    object->SetActive(true);
    // Read before any frame runs: activation alone has already moved z from 2 to 0.
    const Engine::Vector3 start = object->transform().position();
    EXPECT_GE(start.x, -1.0f) << "starts between the ends";
    EXPECT_LE(start.x, 1.0f) << "starts between the ends";
    EXPECT_EQ(start.y, 4.0f) << "keeps its height";
    EXPECT_EQ(start.z, 0.0f) << "in the plane z = 0";
    int turns = 0;
    int direction = drift->GetDirection();
    for (int frame = 0; frame < 60 * 10; ++frame) {
        loop.Step(1.0f / 60.0f);
        const float x = object->transform().position().x;
        ASSERT_GE(x, -1.0f) << "never past the start end";
        ASSERT_LE(x, 1.0f) << "never past the far end";
        EXPECT_GE(drift->GetSpeed(), FxMoving::kMinSpeed) << "speed at least 0.8";
        EXPECT_LE(drift->GetSpeed(), FxMoving::kMaxSpeed) << "speed at most 1.0";
        if (drift->GetDirection() != direction) {
            ++turns;
            direction = drift->GetDirection();
            EXPECT_EQ(object->transform().localScale().x < 0.0f, direction < 0)
                << "the picture faces its way";
        }
    }
    // At the slowest, 0.8 per second, a crossing takes 2.5 s. Wherever it starts, turns come by
    // 2.5, 5 and 7.5 s, so three are certain.
    EXPECT_GE(turns, 3) << "2 units at 0.8-1.0 per second: a turn every 2-2.5 s over 10 s";
}

} // namespace
