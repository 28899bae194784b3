#pragma once
// The define switches loaded as the start-up loads them, for the tests of every layer above the
// framework that need a version or a switch published.
#include "engine/net/HttpClient.h"
#include "engine/sequence/SequenceScheduler.h"
#include "framework/setting/DefineConfigMgr.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

// Runs the loading of the define switches on `http` to its end, frame by frame.
inline void LoadDefineSwitches(Engine::HttpClient& http) {
    using Kestrel::Framework::Setting::DefineConfigMgr;
    DefineConfigMgr::Instance().SetHttpClient(&http);
    Engine::SequenceScheduler scheduler;
    const Engine::SequenceHandle handle = scheduler.Start(nullptr, DefineConfigMgr::Instance().LoadData());
    for (int frame = 0; frame < 100000 && scheduler.IsRunning(handle); ++frame) {
        http.Poll();
        scheduler.Step(0.016f, 0.016f);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

// The version switch, published as the start-up's loading of the define switches does it.
inline void UseVersion(bool offline) {
    using Kestrel::Framework::Setting::DefineConfigMgr;
    DefineConfigMgr::SetOverride("SupportOfflineVersion", offline);
    Engine::HttpClient http;
    LoadDefineSwitches(http);
    DefineConfigMgr::Instance().SetHttpClient(nullptr);
    ASSERT_EQ(DefineConfigMgr::SupportOfflineVersion(), offline) << "test setup: the version is published";
}
