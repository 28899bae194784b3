#pragma once
// The game scene with its settings panel, for the panel's tests: the screens' fixture, a web
// component for the backend requests, and two kinds of backend on 127.0.0.1: the development
// backend (its shipped accounts) and a server of fixed account replies that can hold its answers
// until the test lets them go. The version (online or offline) is published as the start-up
// would publish it.
#include "tests/game/features/ScreenSceneFixture.h"

#include "ads/StrategyManager.h"
#include "engine/ui/InputField.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UIRegistry.h"
#include "framework/setting/DefineConfigMgr.h"
#include "tests/framework/setting/DefineSwitches.h"
#include "game/core/SoundManagerExtension.h"
#include "game/features/settings/SettingManager.h"
#include "game/features/settings/UISettingManager.h"
#include "login/BackendSettings.h"
#include "login/SceneLoader.h"
#include "login/WebRequestWrapper.h"
#include "server/BackendServer.h"

#include <httplib.h>

#include <atomic>
#include <functional>
#include <memory>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Answers the account endpoint with one fixed body and status; while held, answers wait until
// Release (or the server goes).
class FixedAccountReplies {
public:
    explicit FixedAccountReplies(std::string body, int status = 200)
        : m_body(std::move(body)), m_status(status) {
        m_server.Get(std::string(DevBackend::BackendServer::AccountPath),
                     [this](const httplib::Request&, httplib::Response& res) {
                         ++m_requests;
                         std::unique_lock lock(m_mutex);
                         m_release.wait(lock, [this] { return !m_held || m_stopping; });
                         res.status = m_status;
                         res.set_content(m_body, "application/json");
                     });
        m_server.set_keep_alive_max_count(1);
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~FixedAccountReplies() {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_release.notify_all();
        m_server.stop();
        m_thread.join();
    }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    void Hold() {
        std::lock_guard lock(m_mutex);
        m_held = true;
    }
    void Release() {
        {
            std::lock_guard lock(m_mutex);
            m_held = false;
        }
        m_release.notify_all();
    }
    int Requests() const { return m_requests.load(); }

private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    std::string m_body;
    int m_status = 200;
    std::atomic<int> m_requests{0};
    std::mutex m_mutex;
    std::condition_variable m_release;
    bool m_held = false;
    bool m_stopping = false;
};

class SettingsSceneFixture : public ScreenSceneFixture {
protected:
    using DefineConfigMgr = Kestrel::Framework::Setting::DefineConfigMgr;

    void SetUp() override {
        ScreenSceneFixture::SetUp();
        SceneLoader::ResetSession();
        if (StrategyManager::HasInstance())
            StrategyManager::Instance().Dispose();
        WebRequestWrapper::SetTimeoutSeconds(WebRequestWrapper::DefaultTimeoutSeconds);
    }
    void TearDown() override {
        Engine::SceneManager::Reset(); // the web component goes before the servers
        fixed.reset();
        backend.reset();
        BackendSettings::SetBaseUrl({});
        SceneLoader::ResetSession();
        if (StrategyManager::HasInstance())
            StrategyManager::Instance().Dispose();
        DefineConfigMgr::ClearOverrides();
        DefineConfigMgr::ResetSwitches();
        ScreenSceneFixture::TearDown();
    }

    // The development backend with its shipped accounts.
    void UseDevelopmentBackend() {
        DevBackend::ServerOptions options;
        options.dataDir = m_ServerDir.Path();
        options.configFile = DataPath::Root() / "backend" / "config.json";
        options.quiet = true;
        backend = std::make_unique<DevBackend::BackendServer>(options);
        backend->Start();
        BackendSettings::SetBaseUrl(backend->BaseUrl());
    }
    void UseFixedReply(std::string body, int status = 200) {
        fixed = std::make_unique<FixedAccountReplies>(std::move(body), status);
        BackendSettings::SetBaseUrl(fixed->BaseUrl());
    }

    // The scene, its panel, and the web component the login scene would have left.
    void LoadSettingsScene() {
        LoadScene(0);
        Engine::GameObject::Create("WebRequestWrapper")->AddComponent<WebRequestWrapper>();
        Step(2);
        settings = SettingManager::InstanceLookup();
        ASSERT_NE(settings, nullptr) << "the game scene has a settings panel";
        ui = settings->_UiSettingManager;
        ASSERT_NE(ui, nullptr) << "the settings controller has its panel";
    }

    // Frames (with a little real time for the backend's thread) until `done` or wallSeconds.
    bool PumpUntil(const std::function<bool()>& done, double wallSeconds = 5.0) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit)
                return false;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Frames until no request is in flight.
    bool Settle() {
        return PumpUntil([] {
            const WebRequestWrapper* web = WebRequestWrapper::Instance;
            return web == nullptr || web->InFlight() == 0;
        });
    }

    // The panel open with the account typed into its field, as the player does it.
    void OpenAndType(const std::string& account) {
        settings->EnableHud();
        Step(2);
        ASSERT_TRUE(TapWidget("settings.account")) << "the account field takes a tap";
        Engine::UIInput::InjectText(account);
        Step(2);
        ASSERT_EQ(ui->InputAccount->text(), account) << "the field holds what was typed";
    }

    static bool SameColor(const Engine::Color& a, const Engine::Color& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    }

    BoardTempDirectory m_ServerDir;
    std::unique_ptr<DevBackend::BackendServer> backend;
    std::unique_ptr<FixedAccountReplies> fixed;
    SettingManager* settings = nullptr;
    UISettingManager* ui = nullptr;
};
