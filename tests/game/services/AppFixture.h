#pragma once
// A fresh headless engine for every test of the application services: an EngineLoop on the
// virtual clock with a null back end, its own timed systems, a private preference store, the
// shipped texts, a fixed UTC "now", and every static facility back at its start-up state.
#include "../board/BoardTempDirectory.h"

#include "engine/anim/TimedSystems.h"
#include "engine/app/EngineLoop.h"
#include "engine/app/FrameSystem.h"
#include "engine/input/Input.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/time/UtcClock.h"
#include "game/core/ActionEventDispatcher.h"
#include "game/core/PlayerData.h"

#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <memory>
#include <vector>

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::SceneManager::Reset();
        Engine::FrameSystems::Clear();
        Engine::Input::Reset();
        Engine::LocalizationManager::Reset();
        Engine::Time::UseVirtualClock(true);
        Engine::Time::Reset();
        Engine::UtcClock::SetFixed(kNow);
        Engine::LocalizationManager::SetSystemLocaleOverride("en_US.UTF-8");
        Engine::PlayerPrefs::Open(m_Directory.Path());
        PlayerData::Load();
        timed = std::make_unique<Engine::TimedSystems>();
        loop = std::make_unique<Engine::EngineLoop>();
    }
    void TearDown() override {
        Engine::SceneManager::Reset();
        loop.reset(); // closes the store
        timed.reset();
        Engine::FrameSystems::Clear();
        Engine::PlayerPrefs::Close();
        Engine::LocalizationManager::Reset();
        Engine::UtcClock::Reset();
        Engine::Time::SetTimeScale(1.0f);
    }

    void Step(int frames = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i)
            loop->Step(dt);
    }

    // Commits and reopens the store, then loads the save again: what a restart sees.
    void Restart() {
        Engine::PlayerPrefs::Close();
        Engine::PlayerPrefs::Open(m_Directory.Path());
        PlayerData::Load();
    }

    // A game-action bus in the scene, with a counter of one action's posts.
    struct ActionCounter {
        void OnAction() { ++count; }
        int count = 0;
    };
    ActionEventDispatcher* AddDispatcher() {
        return Engine::GameObject::Create("Actions")->AddComponent<ActionEventDispatcher>();
    }

    static constexpr Engine::UtcClock::TimePoint kNow{
        std::chrono::sys_days{std::chrono::year{2026} / 3 / 14} + std::chrono::hours{9} +
        std::chrono::minutes{26} + std::chrono::seconds{53}};

    BoardTempDirectory m_Directory;
    std::unique_ptr<Engine::TimedSystems> timed;
    std::unique_ptr<Engine::EngineLoop> loop;
};
