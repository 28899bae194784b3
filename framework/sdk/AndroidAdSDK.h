#pragma once
// The ad role of the phone build: "loadAd" (int adType, String jsonData, int extraParam),
// "hideAd", "showAd" (int adType) and "loadAndShowAd"; adType is the SdkType number (25-29).
// The ad's progress arrives later as ad-result messages.
// Each call is one instance call on the SDK plug-in object (AndroidHelper::GetSDKPlugin, copied at
// construction) through the engine's Java interop; Java's results come back unchanged and its
// errors reach the caller.
// Without a plug-in object calls do nothing.
#include "engine/java/JavaObject.h"
#include "framework/sdk/IAdSDK.h"

namespace Kestrel::Framework::SDK {

class AndroidAdSDK : public Interface::IAdSDK {
public:
    AndroidAdSDK();
    void LoadAd(SdkType adType, std::string_view jsonData, int extraParam) override;
    void HideAd(SdkType adType) override;
    void ShowAd(SdkType adType) override;
    void LoadAndShowAd(SdkType adType, std::string_view jsonData, int extraParam) override;

    Engine::JavaObject plugin;
};

} // namespace Kestrel::Framework::SDK
