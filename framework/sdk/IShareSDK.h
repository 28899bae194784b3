/*
 * An abstract role that shares one content object to a chosen platform and tells whether a
 * platform can be used, both answered by bool.
 */
#pragma once
// Social sharing.
#include "framework/sdk/AnySDKDefine.h"
#include "framework/sdk/ShareContent.h"

namespace Kestrel::Framework::Interface {

class IShareSDK {
public:
    using SharePlatormType = SDK::AnySDKDefine::SharePlatormType;

    virtual ~IShareSDK() = default;
    virtual bool ShareContent(SharePlatormType platform, const SDK::ShareContent& content) = 0;
    virtual bool IsSupportPlatform(SharePlatormType platform) = 0;
};

} // namespace Kestrel::Framework::Interface
