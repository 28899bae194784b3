/*
 * Gives engine tests a base fixture and a recorder for log messages. SetUp clears the static
 * facilities before it builds the loop, since state left by one test would otherwise reach the
 * next in the same process. A test then decides how much time passes by the frames it steps.
 * UseTempData has to come before WriteData, which resolves its paths against the folder that
 * UseTempData sets.
 */
#pragma once
// A fresh engine for every test: an EngineLoop on the virtual clock with a null back end, and
// every static facility back at its start-up state. Tests step frames with Step().
#include "engine/app/EngineLoop.h"
#include "engine/app/FrameSystem.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/log/Debug.h"
#include "engine/resources/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::SceneManager::Reset();
        Engine::FrameSystems::Clear();
        Engine::Input::Reset();
        Engine::Screen::Reset();
        Engine::LocalizationManager::Reset();
        Engine::Time::UseVirtualClock(true);
        Engine::Time::Reset();
        loop = std::make_unique<Engine::EngineLoop>();
    }
    void TearDown() override {
        // The loop goes first, while the scenes and frame systems it may refer to still exist.
        loop.reset();
        Engine::SceneManager::Reset();
        Engine::FrameSystems::Clear();
        Engine::Application::SetDataPathOverride({});
        if (!dataDir.empty()) {
            // The error_code overload keeps a failed delete from throwing out of TearDown.
            std::error_code ignored;
            std::filesystem::remove_all(dataDir, ignored);
        }
    }

    void Step(int frames = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i)
            loop->Step(dt);
    }

    // A private data folder for the test; files are written relative to it.
    void UseTempData() {
        // The test name and process id keep parallel test processes out of each other's folders. A
        // non-empty dataDir also tells TearDown that there is a folder to delete.
        dataDir =
            std::filesystem::temp_directory_path() /
            ("mr-engine-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dataDir);
        Engine::Application::SetDataPathOverride(dataDir);
    }
    void WriteData(const std::string& relative, const std::string& text) {
        const auto path = dataDir / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    std::unique_ptr<Engine::EngineLoop> loop;
    std::filesystem::path dataDir;
};

// Collects the log stream of the test (main thread).
class LogCapture {
public:
    struct Entry {
        std::string message;
        std::string stackTrace;
        Engine::LogType type;
    };
    // The listener holds this object's address, and the destructor has to pass the same pair to
    // remove it, so the object must not be copied or moved.
    LogCapture() { Engine::Debug::AddLogMessageListener({this, &LogCapture::OnMessage}); }
    ~LogCapture() { Engine::Debug::RemoveLogMessageListener({this, &LogCapture::OnMessage}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Contains(Engine::LogType type, const std::string& part) const {
        for (const auto& e : entries)
            if (e.type == type && e.message.find(part) != std::string::npos)
                return true;
        return false;
    }
    std::vector<Entry> entries;

private:
    void OnMessage(std::string_view message, std::string_view stackTrace, Engine::LogType type) {
        entries.push_back({std::string(message), std::string(stackTrace), type});
    }
};
