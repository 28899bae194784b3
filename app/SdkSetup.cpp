#include "app/SdkSetup.h"

#include "engine/java/JavaInterop.h"
#include "engine/java/simulated/SimulatedJavaInterop.h"
#include "framework/device/AndroidDevice.h"
#include "framework/device/Device.h"
#include "framework/device/StandaloneDevice.h"
#include "framework/device/simulated/SimulatedEnginePlugin.h"
#include "framework/sdk/AndroidSDKBuilder.h"
#include "framework/sdk/AnySDK.h"
#include "framework/sdk/StandaloneSDKBuilder.h"
#include "framework/sdk/simulated/SimulatedSDKPlugin.h"

namespace SDK = Kestrel::Framework::SDK;
namespace Dev = Kestrel::Framework::Device;

namespace {
// The stand-in plug-in lives as long as the run: its methods refer to these objects.
struct SimulatedPlugins {
    // Declared first so that it is destroyed last: both plug-ins are built on a reference to it.
    std::shared_ptr<Engine::SimulatedJavaInterop> java = std::make_shared<Engine::SimulatedJavaInterop>();
    std::unique_ptr<SDK::SimulatedSDKPlugin> sdk;
    std::unique_ptr<Dev::SimulatedEnginePlugin> device;
};
// Stays null in standalone mode, which is how Uninstall knows that there is nothing to take down.
std::unique_ptr<SimulatedPlugins> g_Simulated;
} // namespace

// `mode` is left untouched when the text is refused.
bool SdkSetup::ParseMode(std::string_view text, SdkMode& mode) {
    if (text == "standalone") {
        mode = SdkMode::Standalone;
        return true;
    }
    if (text == "simulated") {
        mode = SdkMode::Simulated;
        return true;
    }
    return false;
}

bool SdkSetup::CheckAdOutcome(std::string_view text, std::string& problem) {
    // "rewarded=nofill" splits into the kind "rewarded" and the outcome "nofill".
    const std::size_t split = text.find('=');
    SDK::AnySDKDefine::SdkType type;
    SDK::SimulatedSDKPlugin::AdOutcome outcome;
    if (split == std::string_view::npos) {
        problem = "expected KIND=OUTCOME";
        return false;
    }
    if (!SDK::SimulatedSDKPlugin::ParseAdKind(text.substr(0, split), type)) {
        problem = "the kind is rewarded, interstitial, banner, feed or splash";
        return false;
    }
    // Parsed only to check it; the result is dropped, and Install hands the same text to the
    // plug-in later.
    return SDK::SimulatedSDKPlugin::ParseAdOutcome(text.substr(split + 1), outcome, &problem);
}

void SdkSetup::Install(SdkMode mode, const std::vector<std::string>& adOutcomes) {
    if (mode == SdkMode::Standalone) {
        SDK::AnySDK::SetBuilderFactory([] { return std::make_unique<SDK::StandaloneSDKBuilder>(); });
        Dev::Device::SetImplementationFactory([] { return std::make_unique<Dev::StandaloneDevice>(); });
        return;
    }
    g_Simulated = std::make_unique<SimulatedPlugins>();
    Engine::JavaInterop::Install(g_Simulated->java);
    g_Simulated->sdk =
        std::make_unique<SDK::SimulatedSDKPlugin>(*g_Simulated->java, Engine::JavaInterop::Messages());
    g_Simulated->device =
        std::make_unique<Dev::SimulatedEnginePlugin>(*g_Simulated->java, Engine::JavaInterop::Messages());
    // Applied before the factories are registered, so an SDK built through them finds the outcomes
    // in place from its first request.
    for (const std::string& text : adOutcomes)
        g_Simulated->sdk->ApplyOutcomeText(text);
    // The Android classes run here as on the phone, with the interop installed above in place of
    // real Java.
    SDK::AnySDK::SetBuilderFactory([] { return std::make_unique<SDK::AndroidSDKBuilder>(); });
    Dev::Device::SetImplementationFactory([] { return std::make_unique<Dev::AndroidDevice>(); });
}

void SdkSetup::Uninstall() {
    if (!g_Simulated) {
        return;
    }
    // The order matters: queued messages are dropped and the interop is detached first, so that
    // neither can lead to a plug-in that the reset has destroyed.
    Engine::JavaInterop::Messages().DiscardPending();
    Engine::JavaInterop::Install(nullptr);
    g_Simulated.reset();
}
