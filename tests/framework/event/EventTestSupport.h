#pragma once
// Shared pieces of the event bus tests: a fresh bus and facade per test, and the console
// recorder of the log tests.
#include "engine/app/FrameSystem.h"
#include "engine/log/Debug.h"
#include "framework/event/UIEventManager.h"
#include "framework/log/KSLog.h"
#include "tests/framework/log/LogTestSupport.h"

#include <gtest/gtest.h>

namespace EventTestSupport {

using ConsoleRecorder = LogTestSupport::ConsoleRecorder;

class BusFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetMainThread();
        Kestrel::Framework::Utility::KSLog::Init(nullptr);
        if (Kestrel::Framework::Event::UIEventManager::HasInstance())
            Kestrel::Framework::Event::UIEventManager::Instance().Dispose();
        Engine::FrameSystems::Clear();
    }
    void TearDown() override {
        if (Kestrel::Framework::Event::UIEventManager::HasInstance())
            Kestrel::Framework::Event::UIEventManager::Instance().Dispose();
        Engine::FrameSystems::Clear();
    }
};

} // namespace EventTestSupport
