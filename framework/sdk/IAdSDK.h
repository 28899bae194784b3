#pragma once
// Advertisements. Progress (loaded, shown, rewarded, closed, failed) arrives later as ad-result
// messages (AnySDKReceiver), in the order it happens.
#include "framework/sdk/AnySDKDefine.h"

#include <string_view>

namespace Kestrel::Framework::Interface {

class IAdSDK {
public:
    using SdkType = SDK::AnySDKDefine::SdkType;

    virtual ~IAdSDK() = default;
    virtual void LoadAd(SdkType adType, std::string_view jsonData, int extraParam) = 0;
    virtual void HideAd(SdkType adType) = 0;
    virtual void ShowAd(SdkType adType) = 0;
    virtual void LoadAndShowAd(SdkType adType, std::string_view jsonData, int extraParam) = 0;
};

} // namespace Kestrel::Framework::Interface
