/*
 * Gives a test a running backend, a scene component that talks to it and ways to wait for the
 * answers. SetUp opens the preferences, resets the session, starts the server and publishes its
 * URL through BackendSettings, and only then creates the component. Answers arrive in real time,
 * so a test hands an Outcome's callbacks to a request, steps frames with PumpUntil or Settle, and
 * can ask LastAt what the server received. TearDown puts the process-wide settings back for the
 * next test.
 */
#pragma once
// A fresh engine, preference store, SDK facade and login session per test, with the development
// backend running in-process on a free loopback port and a WebRequestWrapper in the scene.
#include "login/BackendSettings.h"
#include "login/RetryService.h"
#include "login/SceneLoader.h"
#include "login/WebRequestWrapper.h"

#include "engine/scene/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "framework/sdk/AnySDK.h"
#include "framework/sdk/ISDKBuilder.h"
#include "framework/sdk/SDK.h"
#include "server/BackendServer.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/store/TempDirectory.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace BackendTestSupport {

namespace SDK = Kestrel::Framework::SDK;

// A channel role answering a fixed id.
class FixedChannel : public Kestrel::Framework::Interface::IChannelSDK {
public:
    explicit FixedChannel(int id) : m_id(id) {}
    int GetChannelId() override { return m_id; }
    // Present but blank, which callers can tell apart from nullopt.
    std::optional<std::string> GetChannelAppId() override { return std::string(); }
    std::optional<std::string> GetChannelName() override { return std::string("Test"); }
    std::optional<std::string> GetChannelCustomParams() override { return std::string(); }

private:
    int m_id;
};

// Builds a bundle with only a channel role (channel set), or no bundle at all (channel unset).
class ChannelOnlyBuilder : public Kestrel::Framework::Interface::ISDKBuilder {
public:
    explicit ChannelOnlyBuilder(std::optional<int> channel) : m_channel(channel) {}
    void BuildSDK() override {}
    void BuildChannelSDK() override {}
    void BuildUserSDK() override {}
    void BuildLogSDK() override {}
    void BuildAdSDK() override {}
    void BuildCrashLogSDK() override {}
    void BuildShareSDK() override {}
    std::unique_ptr<SDK::SDK> GetSDK() override {
        if (!m_channel)
            return nullptr;
        auto sdk = std::make_unique<SDK::SDK>();
        sdk->ChannelSDK(std::make_shared<FixedChannel>(*m_channel));
        return sdk;
    }

private:
    std::optional<int> m_channel;
};

class BackendFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The server answers in real time, which a virtual clock would not follow.
        Engine::Time::UseVirtualClock(false);
        Engine::PlayerPrefs::Open(m_prefsDir.Path());
        SceneLoader::ResetSession();
        WebRequestWrapper::SetTimeoutSeconds(WebRequestWrapper::DefaultTimeoutSeconds);
        UseChannel(3);
        // This also sets the base URL, so it is in place before the component exists.
        StartServer();
        Engine::GameObject* object = Engine::GameObject::Create("WebRequestWrapper");
        web = object->AddComponent<WebRequestWrapper>();
        ASSERT_NE(web, nullptr);
    }

    void TearDown() override {
        // The HasInstance checks keep the teardown from creating a singleton only to dispose of
        // it.
        if (Kestrel::Framework::Utility::TSingleton<RetryService>::HasInstance())
            RetryService::Instance().Dispose();
        if (SDK::AnySDK::HasInstance())
            SDK::AnySDK::Instance().Dispose();
        SDK::AnySDK::SetBuilderFactory({});
        // The engine is torn down while the server is still running. From here on web must not be
        // used.
        EngineFixture::TearDown();
        server.reset();
        BackendSettings::SetBaseUrl({});
        SceneLoader::ResetSession();
        WebRequestWrapper::SetTimeoutSeconds(WebRequestWrapper::DefaultTimeoutSeconds);
        Engine::PlayerPrefs::Close();
    }

    // The facade's channel: an id, or nullopt for a build without an SDK bundle.
    void UseChannel(std::optional<int> channel) {
        // A live facade was built with the previous factory, so it is disposed of and the new
        // factory serves the next one. The lambda copies channel because it outlives this call.
        if (SDK::AnySDK::HasInstance())
            SDK::AnySDK::Instance().Dispose();
        SDK::AnySDK::SetBuilderFactory([channel] { return std::make_unique<ChannelOnlyBuilder>(channel); });
    }

    // Can be called again in a test to restart with other options; the old server is destroyed
    // first. The data folder, configuration file and quiet flag are overwritten whatever the
    // caller passes. The folder stays the same throughout a test, so a restarted server sees the
    // files left there.
    void StartServer(DevBackend::ServerOptions options = {}) {
        server.reset();
        options.dataDir = m_serverDir.Path();
        options.configFile = MR_DATA_DIR "/backend/config.json";
        options.quiet = true;
        server = std::make_unique<DevBackend::BackendServer>(options);
        server->Start();
        // Read after Start, because a free port is known only once the server has bound it.
        BackendSettings::SetBaseUrl(server->BaseUrl());
    }

    // Steps frames on the real clock until `done` or `wallSeconds` pass; records the longest frame.
    bool PumpUntil(const std::function<bool()>& done, double wallSeconds = 5.0) {
        const auto start = std::chrono::steady_clock::now();
        const auto limit = start + std::chrono::duration<double>(wallSeconds);
        // The condition is tested before the limit, so one that already holds returns true without
        // a step. The limit is looked at only between frames, so one slow frame can overrun
        // wallSeconds.
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit)
                return false;
            const auto before = std::chrono::steady_clock::now();
            Step();
            // Times Step alone, without the sleep below, so a request that blocks the frame shows
            // up here. The maximum carries over from one PumpUntil call to the next within a test.
            const double frame =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
            longestFrameSeconds = std::max(longestFrameSeconds, frame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Steps a few frames so that anything already answered is delivered.
    void Settle(int frames = 20) {
        // Sleeps for at least 40 ms in all with the default of 20 frames, which gives the server's
        // thread time to work.
        for (int i = 0; i < frames; ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // The last request the server saw on `path`.
    std::optional<DevBackend::BackendServer::Received> LastAt(std::string_view path) const {
        // Kept in a local so that both iterators belong to the same list. The search runs from the
        // back, and a path that was not requested gives nullopt.
        const auto requests = server->Requests();
        for (auto it = requests.rbegin(); it != requests.rend(); ++it) {
            if (it->path == path)
                return *it;
        }
        return std::nullopt;
    }

    TestSupport::TempDirectory m_prefsDir;
    TestSupport::TempDirectory m_serverDir;
    std::unique_ptr<DevBackend::BackendServer> server;
    WebRequestWrapper* web = nullptr;
    double longestFrameSeconds = 0;
};

// What one request delivered.
struct Outcome {
    // Counters instead of flags, so that a callback fired twice, or both a success and an error,
    // can be seen. The callbacks capture this, so the Outcome must stay in place and outlive its
    // request.
    int successes = 0;
    int errors = 0;
    std::string body;
    std::string error;
    int frame = -1;
    bool Done() const { return successes + errors > 0; }
    WebRequestWrapper::Callback OnSuccess() {
        return [this](const std::string& text) {
            ++successes;
            body = text;
            // The frame of the latest callback; it stays -1 until one arrives, which lets a test
            // check when delivery happened.
            frame = Engine::Time::frameCount();
        };
    }
    WebRequestWrapper::Callback OnError() {
        return [this](const std::string& text) {
            ++errors;
            error = text;
            frame = Engine::Time::frameCount();
        };
    }
};

} // namespace BackendTestSupport
