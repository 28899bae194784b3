/*
 * Connects the SDK and device services to a simulated Java side, so that a test can follow a call
 * in both directions. Outgoing calls are recorded by the simulated interop and read back with
 * CallsOf; incoming plug-in messages wait in a queue until Pump delivers them, and EventRecorder
 * keeps the SDK events raised on the bus. The services are process-wide singletons with static
 * settings, so the fixture resets them both before and after a test. A test picks its build, phone
 * or standalone, before it first uses a service.
 */
#pragma once
// Shared pieces of the SDK bridge tests: a fresh engine, bus, facade, device service, Java
// bridge and preference store per test, the simulated plug-ins on a simulated interop, and a
// recorder of the SDK events raised on the UI event bus.
#include "engine/java/JavaInterop.h"
#include "engine/java/simulated/SimulatedJavaInterop.h"
#include "engine/store/PlayerPrefs.h"
#include "framework/device/AndroidDevice.h"
#include "framework/device/Device.h"
#include "framework/device/StandaloneDevice.h"
#include "framework/device/DeviceReceiver.h"
#include "framework/device/simulated/SimulatedEnginePlugin.h"
#include "framework/event/UIEventDefine.h"
#include "framework/event/UIEventManager.h"
#include "framework/log/KSLog.h"
#include "framework/sdk/AndroidHelper.h"
#include "framework/sdk/AndroidSDKBuilder.h"
#include "framework/sdk/StandaloneSDKBuilder.h"
#include "framework/sdk/AnySDK.h"
#include "framework/sdk/AnySDKReceiver.h"
#include "framework/sdk/simulated/SimulatedSDKPlugin.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/store/TempDirectory.h"

#include <any>
#include <memory>
#include <string>
#include <vector>

namespace SdkTestSupport {

namespace SDK = Kestrel::Framework::SDK;
namespace Dev = Kestrel::Framework::Device;
using Kestrel::Framework::Event::UIEventDefine;
using Kestrel::Framework::Event::UIEventManager;

// One SDK event as a listener saw it (copied out of the pooled record during the raise).
struct SeenEvent {
    int event = 0;
    int type = 0;
    int code = 0;
    std::string sdkCode;
    std::string sdkMsg;
    bool operator==(const SeenEvent&) const = default;
};

// GoogleTest finds this operator through the namespace of SeenEvent and uses it to print readable
// values when a comparison fails.
inline std::ostream& operator<<(std::ostream& out, const SeenEvent& e) {
    return out << "{" << e.event << ", type " << e.type << ", code " << e.code << ", \"" << e.sdkCode
               << "\", \"" << e.sdkMsg << "\"}";
}

// Listens to SDK_LOGIN .. SDK_AD_RESULT while it lives.
class EventRecorder {
public:
    using N = UIEventDefine::NormalEvent;
    EventRecorder() {
        auto& bus = UIEventManager::Instance();
        bus.AddEventListener(N::SDK_LOGIN, this, &EventRecorder::OnLogin);
        bus.AddEventListener(N::SDK_LOGIN_STATE_CHANGE, this, &EventRecorder::OnLoginState);
        bus.AddEventListener(N::SDK_LOGOUT, this, &EventRecorder::OnLogout);
        bus.AddEventListener(N::SDK_INIT_SUCCEED, this, &EventRecorder::OnInit);
        bus.AddEventListener(N::SDK_AD_RESULT, this, &EventRecorder::OnAd);
    }
    ~EventRecorder() {
        // A test may dispose of the bus while the recorder is still alive, for example through
        // ResetServices. There is then nothing to unregister from, and the early return avoids
        // asking for an instance again.
        if (!UIEventManager::HasInstance())
            return;
        auto& bus = UIEventManager::Instance();
        // Mirrors the five registrations of the constructor. A pair missing here would leave the
        // bus with a pointer to a destroyed recorder, so add or remove events in both places.
        bus.RemoveEventListener(N::SDK_LOGIN, this, &EventRecorder::OnLogin);
        bus.RemoveEventListener(N::SDK_LOGIN_STATE_CHANGE, this, &EventRecorder::OnLoginState);
        bus.RemoveEventListener(N::SDK_LOGOUT, this, &EventRecorder::OnLogout);
        bus.RemoveEventListener(N::SDK_INIT_SUCCEED, this, &EventRecorder::OnInit);
        bus.RemoveEventListener(N::SDK_AD_RESULT, this, &EventRecorder::OnAd);
    }
    // The bus holds the address of this object, and a copy would not be registered but would still
    // unregister itself, so copying is ruled out.
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    std::vector<SeenEvent> events;
    // Picks out the ad results and keeps the order in which they were raised: a login, an ad with
    // code 1 and an ad with code 2 give {1, 2}.
    std::vector<int> adCodes() const {
        std::vector<int> codes;
        for (const auto& e : events)
            if (e.event == N::SDK_AD_RESULT)
                codes.push_back(e.code);
        return codes;
    }

private:
    // The handlers receive only the parameter, not the event id, so each event has its own handler
    // that supplies the id to Record.
    void OnLogin(const std::any& param) { Record(N::SDK_LOGIN, param); }
    void OnLoginState(const std::any& param) { Record(N::SDK_LOGIN_STATE_CHANGE, param); }
    void OnLogout(const std::any& param) { Record(N::SDK_LOGOUT, param); }
    void OnInit(const std::any& param) { Record(N::SDK_INIT_SUCCEED, param); }
    void OnAd(const std::any& param) { Record(N::SDK_AD_RESULT, param); }
    // The pointer form of any_cast returns null when the parameter holds another type or nothing
    // at all. Such an event is still recorded, with zeros and empty strings, so a test can see
    // that it was raised.
    void Record(int event, const std::any& param) {
        SeenEvent seen{event, 0, 0, "", ""};
        if (auto* args = std::any_cast<SDK::AnySDKDefine::SDKResultArgs*>(&param)) {
            seen.type = static_cast<int>((*args)->type);
            seen.code = (*args)->Code;
            seen.sdkCode = (*args)->SdkCode;
            seen.sdkMsg = (*args)->SdkMsg;
        }
        events.push_back(seen);
    }
};

class SdkFixture : public EngineFixture {
protected:
    // The order matters: leftovers of an earlier test are cleared first, then the Java side is
    // created and installed, and only then are the plug-ins built on it and on the emptied message
    // queue.
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Debug::SetMainThread();
        Kestrel::Framework::Utility::KSLog::Init(nullptr);
        Engine::PlayerPrefs::Open(m_prefsDir.Path());
        ResetServices();
        // This flag is static and would otherwise carry its value over from an earlier test.
        Dev::DeviceReceiver::SplashOK = false;
        SDK::AnySDKReceiver::SetLoggerFactory([] { return nullptr; });
        SDK::AnySDKReceiver::SetFirstLoginFlag({});
        java = std::make_shared<Engine::SimulatedJavaInterop>();
        Engine::JavaInterop::Install(java);
        Engine::JavaInterop::Messages().DiscardPending();
        sdkPlugin = std::make_unique<SDK::SimulatedSDKPlugin>(*java, Engine::JavaInterop::Messages());
        enginePlugin = std::make_unique<Dev::SimulatedEnginePlugin>(*java, Engine::JavaInterop::Messages());
        enginePlugin->answers().splashOnInstance = false; // device tests that want it turn it on
        // ResetServices has disposed of any earlier bus, so this asks for a new one before the
        // test body starts.
        UIEventManager::Instance();
    }
    // Takes things down in reverse: services go while the interop and plug-ins still exist, and
    // the plug-ins go before the java object they were built with. The static factories are
    // emptied so that the next test does not inherit this build.
    void TearDown() override {
        ResetServices();
        Engine::JavaInterop::Messages().DiscardPending();
        Engine::JavaInterop::Install(nullptr);
        sdkPlugin.reset();
        enginePlugin.reset();
        java.reset();
        SDK::AnySDK::SetBuilderFactory({});
        Dev::Device::SetImplementationFactory({});
        SDK::AnySDKReceiver::SetLoggerFactory({});
        SDK::AnySDKReceiver::SetFirstLoginFlag({});
        Engine::PlayerPrefs::Close();
        EngineFixture::TearDown();
    }

    // Each HasInstance check keeps the reset from creating a singleton merely to dispose of it, so
    // this can be called at any point, including when no service was used.
    static void ResetServices() {
        Engine::SceneManager::Reset();
        if (SDK::AnySDK::HasInstance())
            SDK::AnySDK::Instance().Dispose();
        if (Dev::Device::HasInstance())
            Dev::Device::Instance().DisposeService();
        if (UIEventManager::HasInstance())
            UIEventManager::Instance().Dispose();
        SDK::AndroidHelper::Reset();
    }

    // The phone build's roles and device over the simulated plug-ins.
    void UseAndroidBuild() {
        // Only hands over factories; the builder and the device are created when these run. Call
        // it before the first use of AnySDK or Device in the test.
        SDK::AnySDK::SetBuilderFactory([] { return std::make_unique<SDK::AndroidSDKBuilder>(); });
        Dev::Device::SetImplementationFactory([] { return std::make_unique<Dev::AndroidDevice>(); });
    }
    void UseStandaloneBuild() {
        SDK::AnySDK::SetBuilderFactory([] { return std::make_unique<SDK::StandaloneSDKBuilder>(); });
        Dev::Device::SetImplementationFactory([] { return std::make_unique<Dev::StandaloneDevice>(); });
    }

    // The plug-in calls recorded for one class, as call-log texts.
    std::vector<std::string> CallsOf(std::string_view className) const {
        // Matches the class name exactly and keeps the order of the calls, so the result can be
        // compared directly with a list of expected texts.
        std::vector<std::string> texts;
        for (const auto& call : java->Calls())
            if (call.className == className)
                texts.push_back(call.Text());
        return texts;
    }

    // Creates the persistent receivers as the start-up scene does.
    SDK::AnySDKReceiver* CreateSdkReceiver() {
        return Engine::GameObject::Create("AnySDKReceiver")->AddComponent<SDK::AnySDKReceiver>();
    }
    Dev::DeviceReceiver* CreateDeviceReceiver() {
        return Engine::GameObject::Create("DeviceReceiver")->AddComponent<Dev::DeviceReceiver>();
    }

    // Delivers the waiting plug-in messages. Check for events caused by a plug-in message after
    // this call, not before it.
    std::size_t Pump() { return Engine::JavaInterop::Messages().Pump(); }

    TestSupport::TempDirectory m_prefsDir;
    // Members are destroyed in reverse order of declaration, so the two plug-ins below go before
    // this object, to which they were given a reference. Keep them declared after it.
    std::shared_ptr<Engine::SimulatedJavaInterop> java;
    std::unique_ptr<SDK::SimulatedSDKPlugin> sdkPlugin;
    std::unique_ptr<Dev::SimulatedEnginePlugin> enginePlugin;
};

} // namespace SdkTestSupport
