/*
 * Forwards ad requests to the Java SDK plug-in object, which the constructor takes from the shared
 * bridge. The methods test that object first and then make one Java call, casting the ad type to a
 * plain int because the Java side takes a number and not the C++ enum.
 */
#include "framework/sdk/AndroidAdSDK.h"

#include "engine/java/JavaInterop.h"
#include "framework/sdk/AndroidHelper.h"

namespace Kestrel::Framework::SDK {

// Fetching the plug-in may start the bridge, so building this role can throw.
AndroidAdSDK::AndroidAdSDK() : plugin(AndroidHelper::GetSDKPlugin()) {}

// The JSON text and the extra number go over as given; nothing here parses or checks them.
void AndroidAdSDK::LoadAd(SdkType adType, std::string_view jsonData, int extraParam) {
    if (!plugin.IsNull())
        Engine::JavaInterop::Get().CallVoid(plugin, "loadAd",
                                            {static_cast<int>(adType), jsonData, extraParam});
}

void AndroidAdSDK::HideAd(SdkType adType) {
    if (!plugin.IsNull())
        Engine::JavaInterop::Get().CallVoid(plugin, "hideAd", {static_cast<int>(adType)});
}

void AndroidAdSDK::ShowAd(SdkType adType) {
    if (!plugin.IsNull())
        Engine::JavaInterop::Get().CallVoid(plugin, "showAd", {static_cast<int>(adType)});
}

void AndroidAdSDK::LoadAndShowAd(SdkType adType, std::string_view jsonData, int extraParam) {
    if (!plugin.IsNull())
        Engine::JavaInterop::Get().CallVoid(plugin, "loadAndShowAd",
                                            {static_cast<int>(adType), jsonData, extraParam});
}

} // namespace Kestrel::Framework::SDK
