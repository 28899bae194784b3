// The receivers of the native plug-in's messages (SDK and device) on arbitrary method names and
// payloads. The first byte picks the receiver and the method; the rest is the payload.
#include "engine/java/JavaInterop.h"
#include "engine/java/simulated/SimulatedJavaInterop.h"
#include "engine/scene/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "framework/device/DeviceReceiver.h"
#include "framework/log/KSLog.h"
#include "framework/sdk/AnySDKReceiver.h"
#include "fuzz/FuzzSupport.h"

namespace {

namespace SDK = Kestrel::Framework::SDK;
namespace Dev = Kestrel::Framework::Device;

// A name's position is the value that selects it, so inserting or reordering names changes what
// stored inputs exercise.
constexpr std::string_view kSdkMethods[] = {"onLoginResult",    "onLogoutResult", "onLoginStateChange",
                                            "onSDKInitSucceed", "onAdResult",     "onLogDebug",
                                            "onLogInfo",        "onLogError",     "onLogWarning"};

// Both receivers are created once at start-up and reused, so whatever state they hold carries over
// from one input to the next.
SDK::AnySDKReceiver* g_Sdk = nullptr;
Dev::DeviceReceiver* g_Device = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Quiet();
    Kestrel::Framework::Utility::KSLog::Init(nullptr);
    Engine::PlayerPrefs::Open(Fuzz::Scratch() / "prefs");
    Engine::JavaInterop::Install(std::make_shared<Engine::SimulatedJavaInterop>());
    // Set before the receiver is created, so the factory that yields no logger is already in place
    // by then.
    SDK::AnySDKReceiver::SetLoggerFactory([] { return nullptr; });
    g_Sdk = Engine::GameObject::Create("AnySDKReceiver")->AddComponent<SDK::AnySDKReceiver>();
    g_Device = Engine::GameObject::Create("DeviceReceiver")->AddComponent<Dev::DeviceReceiver>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::uint8_t pick = data[0];
    std::string_view payload = Fuzz::Text(data + 1, size - 1);
    constexpr std::size_t kMethods = std::size(kSdkMethods);
    // The low four bits choose the route: 0..8 a known SDK method, 9..12 the device event, 13..15
    // an unknown method. For example 0x25 gives 5, which is "onLogDebug".
    if (pick % 16 < kMethods) {
        g_Sdk->OnMessage(kSdkMethods[pick % 16], payload);
    } else if (pick % 16 < kMethods + 4) {
        g_Device->OnMessage("OnDeviceEvent", payload);
    } else {
        // An unknown method: its name is outside text as well.
        const std::size_t cut = payload.size() / 2;
        (pick & 0x80 ? static_cast<void>(g_Sdk->OnMessage(payload.substr(0, cut), payload.substr(cut)))
                     : static_cast<void>(g_Device->OnMessage(payload.substr(0, cut), payload.substr(cut))));
    }
    return 0;
}
