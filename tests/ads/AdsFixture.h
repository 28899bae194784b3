#pragma once
// A headless run with the ad side as the game has it: the phone build's SDK roles over the
// simulated plug-in, the SDK receiver, the HTTP component, and one persistent object with the ad
// manager and the callback registry. The strategy holds one invitation code with slots for
// every kind and ads on. Toasts are recorded; the development backend is started on demand.
#include "ads/AdManager.h"
#include "ads/AdsManager.h"
#include "ads/StrategyManager.h"
#include "engine/net/HttpClient.h"
#include "engine/sequence/SequenceScheduler.h"
#include "engine/time/UtcClock.h"
#include "framework/device/PrefsDataManager.h"
#include "framework/device/PrefsDefine.h"
#include "framework/interface/GameFronts.h"
#include "framework/setting/DefineConfigMgr.h"
#include "framework/setting/FileManager.h"
#include "framework/update/InviationCode.h"
#include "login/BackendSettings.h"
#include "login/RetryService.h"
#include "login/SceneLoader.h"
#include "login/WebRequestWrapper.h"
#include "server/BackendServer.h"
#include "tests/framework/sdk/SdkTestSupport.h"
#include "tests/framework/setting/DefineSwitches.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>
#include <memory>
#include <string>
#include <vector>

namespace AdsTestSupport {

namespace Fronts = Kestrel::Framework::Interface;
using Kestrel::Framework::Device::PrefsDataManager;
using Kestrel::Framework::Device::PrefsDefine;
using Kestrel::Framework::SDK::AnySDKDefine;
using Kestrel::Framework::SDK::SimulatedSDKPlugin;
using Kestrel::Framework::Setting::DefineConfigMgr;
using Kestrel::Framework::Update::InviationCode;
using SdkType = AnySDKDefine::SdkType;

class ToastRecorder : public Fronts::IGameToast {
public:
    void ShowToast(std::string_view message) override { texts.emplace_back(message); }
    std::vector<std::string> texts;
};

inline InviationCode EveryKindCode(std::string code = "TEST", int lower = 5, int upper = 5) {
    InviationCode record;
    record.invitationCode = std::move(code);
    record.appType = "T";
    record.appID = "X";
    record.rewardVideoSlots = "r1,r2";
    record.feedSlots = "f1";
    record.interSlots = "i1";
    record.splashSlots = "s1";
    record.bannerSlots = "b1";
    record.lowerLimit = lower;
    record.upperLimit = upper;
    return record;
}

class AdsFixture : public SdkTestSupport::SdkFixture {
protected:
    void SetUp() override {
        SdkFixture::SetUp();
        UseAndroidBuild();
        ResetAdServices();
        m_toastToken = Fronts::GameToastFront::Install(toasts);
        CreateSdkReceiver();
        web = Engine::GameObject::Create("WebRequestWrapper")->AddComponent<WebRequestWrapper>();
        web->SetHttpClient(&http);
        Engine::GameObject* object = Engine::GameObject::Create("AdManager");
        ads = object->AddComponent<AdManager>();
        registry = object->AddComponent<AdsManager>();
        StrategyManager& strategy = StrategyManager::Instance();
        strategy.AddInvitation(EveryKindCode());
        strategy.SetActiveInvitation("TEST");
        strategy.SetAdEnable(true);
        strategy.InitBannerLife();
        strategy.RefreshLimitTimes();
        Step(2); // Start: the ad manager listens from here on
    }
    void TearDown() override {
        if (backend)
            backend->Stop();
        Engine::SceneManager::Reset();
        ResetAdServices();
        m_toastToken.Reset();
        backend.reset();
        SdkFixture::TearDown();
    }

    void ResetAdServices() {
        if (StrategyManager::HasInstance())
            StrategyManager::Instance().Dispose();
        if (RetryService::HasInstance())
            RetryService::Instance().Dispose();
        SceneLoader::ResetSession();
        BackendSettings::SetBaseUrl("");
        if (DefineConfigMgr::HasInstance())
            DefineConfigMgr::Instance().Dispose();
        DefineConfigMgr::ResetSwitches();
        AdManager::ResetClassState();
        AdManager::GetSettings() = AdManager::Settings{};
        Engine::Time::SetTimeScale(1.0f);
        Engine::UtcClock::Reset();
    }

    // Frames until `done` holds (HTTP answers come from another thread); false when it never does.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (done())
                return true;
            http.Poll();
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    // The offline version, as the packaged switches would set it.
    void UseOfflineVersion() {
        UseTempData();
        WriteData("XML/DefineConfig.xml",
                  R"(<config><define name="SupportOfflineVersion" value="true"/></config>)");
        using Kestrel::Framework::Setting::FileManager;
        if (FileManager::HasInstance())
            FileManager::Instance().Dispose(); // it keeps the data folder it first saw
        LoadDefineSwitches(http);
        ASSERT_TRUE(DefineConfigMgr::SupportOfflineVersion())
            << "the packaged switch turns the offline version on";
    }

    // An account record naming `name`, as the login's account check leaves it.
    static void BindAccount(const std::string& name, int bannerLife = 1800, int rvInterval = 90) {
        Kestrel::Framework::Update::UpdateBindAccountData record;
        record.code = 0;
        record.bannerLife = bannerLife;
        record.rvInterval = rvInterval;
        Kestrel::Framework::Update::Account account;
        account.account = name;
        account.state = 1;
        record.account = account;
        SceneLoader::gameUpdateAccountData = record;
    }

    // The development backend on a free loopback port, as the base URL.
    DevBackend::BackendServer& StartBackend() {
        DevBackend::ServerOptions options;
        options.port = 0;
        options.dataDir = m_backendDir.Path();
        options.configFile = MR_BACKEND_DEFAULT_CONFIG;
        options.quiet = true;
        options.log = [](std::string_view) {};
        backend = std::make_unique<DevBackend::BackendServer>(options);
        backend->Start();
        BackendSettings::SetBaseUrl(backend->BaseUrl());
        return *backend;
    }

    // Sends an ad result as the plug-in would, delivered by the next frame.
    void PostAd(SdkType type, int code, const std::string& sdkCode = "0", const std::string& msg = "") {
        nlohmann::ordered_json json;
        json["type"] = static_cast<int>(type);
        json["code"] = code;
        json["sdkCode"] = sdkCode;
        json["sdkMsg"] = msg;
        Engine::JavaInterop::Messages().Post("AnySDKReceiver", "onAdResult", json.dump());
    }

    std::size_t CallCount(std::string_view method) const { return java->CallsOf(method).size(); }
    // Calls of `method` for one ad kind (the first argument).
    std::size_t AdCalls(std::string_view method, SdkType type) const {
        std::size_t count = 0;
        for (const auto& call : java->CallsOf(method))
            if (!call.args.empty() && call.args[0].AsInt() == static_cast<int>(type))
                ++count;
        return count;
    }
    bool Toasted(std::string_view text) const {
        return std::find(toasts.texts.begin(), toasts.texts.end(), text) != toasts.texts.end();
    }

    ToastRecorder toasts;
    Engine::HttpClient http;
    WebRequestWrapper* web = nullptr;
    AdManager* ads = nullptr;
    AdsManager* registry = nullptr;
    std::unique_ptr<DevBackend::BackendServer> backend;

private:
    Fronts::GameToastFront::Token m_toastToken;
    TestSupport::TempDirectory m_backendDir;
};

} // namespace AdsTestSupport
