#pragma once
// A fresh engine (EngineFixture) plus a private data folder, in which a test builds its own
// scenes: Build registers a builder under a scene name with an empty layout file, and LoadScene
// loads it at once (outside a frame). Helpers step the virtual clock.
#include "tests/engine/EngineFixture.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

#include <functional>
#include <string>

class GameSceneFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        UseTempData();
    }

    // A scene whose builder runs build (Awake of its objects runs after build returns).
    void Build(const std::string& name, std::function<void()> build) {
        WriteData("scenes/" + name + ".json", "{}");
        Engine::SceneManager::RegisterBuilder(
            name, [build = std::move(build)](Engine::Scene&, const Engine::SceneLayout&) {
                if (build)
                    build();
            });
    }
    void LoadScene(const std::string& name, std::function<void()> build) {
        Build(name, std::move(build));
        ASSERT_TRUE(Engine::SceneManager::LoadScene(name)) << "scene " << name << " loads";
    }

    // Steps frames of dt until `seconds` of game time have passed since the call.
    void StepSeconds(double seconds, float dt = 1.0f / 60.0f) {
        const double end = Engine::Time::time() + seconds - 1e-6;
        while (Engine::Time::time() < end)
            Step(1, dt);
    }
};
