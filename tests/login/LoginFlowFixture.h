#pragma once
// The login scene as the game builds it, run headless: the phone build's SDK roles and device
// over the simulated plug-ins, the SDK and device receivers, the ad manager with the login's
// link to the ads, the HTTP component and the login screen with its controller. The development
// backend runs on a loopback port from a configuration each test may change; a start of the
// game is one load of the scene, and a later start keeps the save and the backend's records.
// Without the game's loading cover the login leaves for the engine's empty "Scene-Loading".
#include "ads/AdManager.h"
#include "ads/AdsManager.h"
#include "ads/LoginAdsLink.h"
#include "ads/StrategyManager.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIRegistry.h"
#include "framework/device/PrefsDataManager.h"
#include "framework/device/PrefsDefine.h"
#include "framework/device/RuntimePermission.h"
#include "framework/setting/DefineConfigMgr.h"
#include "login/BackendSettings.h"
#include "login/LoginView.h"
#include "login/RetryService.h"
#include "login/SceneLoader.h"
#include "login/WebRequestWrapper.h"
#include "server/BackendServer.h"
#include "tests/framework/sdk/SdkTestSupport.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace LoginTestSupport {

using Kestrel::Framework::Device::PrefsDataManager;
using Kestrel::Framework::Device::PrefsDefine;
using Kestrel::Framework::Device::RuntimePermission;
using Kestrel::Framework::Setting::DefineConfigMgr;
using LoginStep = SceneLoader::LoginStep;

inline DevBackend::BackendConfig ShippedConfig() {
    return DevBackend::BackendConfig::Load(MR_BACKEND_DEFAULT_CONFIG);
}

class LoginFlowFixture : public SdkTestSupport::SdkFixture {
protected:
    void SetUp() override {
        SdkFixture::SetUp();
        Engine::Time::UseVirtualClock(true);
        UseAndroidBuild();
        enginePlugin->answers().splashOnInstance = true;
        ResetLoginServices();
    }
    void TearDown() override {
        Engine::SceneManager::Reset();
        if (server)
            server->Stop();
        server.reset();
        ResetLoginServices();
        SdkFixture::TearDown();
    }

    static void ResetLoginServices() {
        if (StrategyManager::HasInstance())
            StrategyManager::Instance().Dispose();
        if (RetryService::HasInstance())
            RetryService::Instance().Dispose();
        if (DefineConfigMgr::HasInstance())
            DefineConfigMgr::Instance().Dispose();
        DefineConfigMgr::ResetSwitches();
        DefineConfigMgr::ClearOverrides();
        SceneLoader::ResetSession();
        SceneLoader::GetSettings() = SceneLoader::Settings{};
        SceneLoader::ForceAutoLogin = false;
        AdManager::ResetClassState();
        RuntimePermission::Reset();
        BackendSettings::SetBaseUrl("");
        WebRequestWrapper::SetTimeoutSeconds(WebRequestWrapper::DefaultTimeoutSeconds);
        Engine::Time::SetTimeScale(1.0f);
    }

    // The development backend with `config`; its records survive a restart with another config,
    // unless freshRecords gives it an empty store.
    DevBackend::BackendServer& StartBackend(DevBackend::BackendConfig config = ShippedConfig(),
                                            std::string hangPath = {}, bool freshRecords = false) {
        if (server)
            server->Stop();
        DevBackend::ServerOptions options;
        options.port = 0;
        options.dataDir = freshRecords ? m_otherBackendDir.Path() : m_backendDir.Path();
        options.hangPath = std::move(hangPath);
        options.quiet = true;
        options.log = [](std::string_view) {};
        server = std::make_unique<DevBackend::BackendServer>(options, std::move(config));
        server->Start();
        BackendSettings::SetBaseUrl(server->BaseUrl());
        return *server;
    }

    // One start of the game: the session and the services of the last run are gone, the save
    // and the backend stay.
    void StartGame() {
        Engine::SceneManager::Reset();
        Engine::JavaInterop::Messages().DiscardPending();
        const std::string base = BackendSettings::BaseUrl();
        const SceneLoader::Settings settings = SceneLoader::GetSettings();
        const bool forced = SceneLoader::ForceAutoLogin;
        const double timeout = WebRequestWrapper::TimeoutSeconds();
        ResetServices();
        ResetLoginServices();
        Kestrel::Framework::Device::DeviceReceiver::SplashOK = false;
        // A new process: new plug-ins, answering as the test set them up.
        const auto deviceAnswers = enginePlugin->answers();
        const auto sdkAnswers = sdkPlugin->answers();
        Engine::JavaInterop::Install(nullptr);
        sdkPlugin.reset();
        enginePlugin.reset();
        java = std::make_shared<Engine::SimulatedJavaInterop>();
        Engine::JavaInterop::Install(java);
        sdkPlugin = std::make_unique<Kestrel::Framework::SDK::SimulatedSDKPlugin>(
            *java, Engine::JavaInterop::Messages());
        enginePlugin = std::make_unique<Kestrel::Framework::Device::SimulatedEnginePlugin>(
            *java, Engine::JavaInterop::Messages());
        enginePlugin->answers() = deviceAnswers;
        sdkPlugin->answers() = sdkAnswers;
        Kestrel::Framework::Event::UIEventManager::Instance();
        BackendSettings::SetBaseUrl(base);
        SceneLoader::GetSettings() = settings;
        SceneLoader::ForceAutoLogin = forced;
        WebRequestWrapper::SetTimeoutSeconds(timeout);
        for (const auto& [name, value] : m_defines)
            DefineConfigMgr::SetOverride(name, value);
        Engine::SceneManager::RegisterBuilder("Scene-Init", [](Engine::Scene&, const Engine::SceneLayout&) {
            Engine::GameObject::Create("AnySDKReceiver")
                ->AddComponent<Kestrel::Framework::SDK::AnySDKReceiver>();
            Engine::GameObject::Create("DeviceReceiver")
                ->AddComponent<Kestrel::Framework::Device::DeviceReceiver>();
            Engine::GameObject* ads = Engine::GameObject::Create("AdManager");
            ads->AddComponent<AdManager>();
            ads->AddComponent<AdsManager>();
            ads->AddComponent<LoginAdsLink>();
            Engine::GameObject::Create("WebRequestWrapper")->AddComponent<WebRequestWrapper>();
            LoginView::Build();
        });
        ASSERT_TRUE(Engine::SceneManager::LoadScene("Scene-Init"));
        loader = SceneLoader::Instance;
        ASSERT_NE(loader, nullptr) << "the login scene holds the login controller";
    }

    void Define(const std::string& name, bool value) {
        m_defines.emplace_back(name, value);
        DefineConfigMgr::SetOverride(name, value);
    }

    // Frames on the virtual clock (with a little real time for the backend's thread) until
    // `done` holds; false when it does not within maxFrames.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (done())
                return true;
            Step();
            if (frame % 4 == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // The whole login, to the loading scene; a login panel that comes up is answered as a
    // player would: the agreement ticked, the login button pressed.
    bool RunToLoadingScene(int maxFrames = 3000) {
        return StepUntil(
            [this] {
                if (loader != nullptr && loader->step() == LoginStep::WaitingForLogin &&
                    Shown(loader->gameLogin)) {
                    loader->toggle->SetIsOn(true);
                    Press("login");
                }
                return Engine::SceneManager::GetActiveScene().name() == "Scene-Loading";
            },
            maxFrames);
    }
    bool Reached(LoginStep step) const { return loader != nullptr && loader->step() >= step; }

    // Presses a widget of the login screen as a click would.
    static bool Press(std::string_view name) {
        const Engine::UIWidgetInfo info = Engine::UIRegistry::Find(name);
        if (!info || !info.shown)
            return false;
        auto* button = info.object->GetComponent<Engine::Button>();
        return button != nullptr && button->Click();
    }
    static bool Shown(const Engine::GameObject* panel) {
        return panel != nullptr && panel->activeInHierarchy();
    }

    // Requests at one endpoint, and those with a given action.
    std::size_t RequestsAt(std::string_view path, std::string_view action = {}) const {
        std::size_t count = 0;
        for (const auto& request : server->Requests())
            if (request.path == path && (action.empty() || request.Param("action") == action))
                ++count;
        return count;
    }
    // Ad calls on the plug-in for one kind (load, show, load-and-show).
    std::size_t AdRequests(Kestrel::Framework::SDK::AnySDKDefine::SdkType type) const {
        std::size_t count = 0;
        for (const char* method : {"loadAd", "showAd", "loadAndShowAd"})
            for (const auto& call : java->CallsOf(method))
                if (!call.args.empty() && call.args[0].AsInt() == static_cast<int>(type))
                    ++count;
        return count;
    }

    TestSupport::TempDirectory m_backendDir;
    TestSupport::TempDirectory m_otherBackendDir;
    std::unique_ptr<DevBackend::BackendServer> server;
    SceneLoader* loader = nullptr;
    std::vector<std::pair<std::string, bool>> m_defines;
};

} // namespace LoginTestSupport
