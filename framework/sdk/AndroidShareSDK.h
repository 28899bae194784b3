#pragma once
// The share role of the phone build: "share" (int platform, String contentJson) and
// "isSupportPlatform" (int platform), both boolean. The content goes over as a JSON object of
// four strings in this order: "type" (the content kind as decimal text), then "content",
// "comment" and "title", picked by the kind (ConvertShareContent).
// Each call is one instance call on the SDK plug-in object (AndroidHelper::GetSDKPlugin, copied at
// construction) through the engine's Java interop; Java's results come back unchanged and its
// errors reach the caller.
// Without a plug-in object both answer false without calling.
#include "engine/java/JavaObject.h"
#include "framework/sdk/IShareSDK.h"

#include <string>

namespace GameUtil::SDK {

class AndroidShareSDK : public Kestrel::Framework::Interface::IShareSDK {
public:
    AndroidShareSDK();
    bool ShareContent(SharePlatormType platform,
                      const Kestrel::Framework::SDK::ShareContent& content) override;
    bool IsSupportPlatform(SharePlatormType platform) override;

    // The JSON text handed to "share".
    static std::string ConvertShareContent(const Kestrel::Framework::SDK::ShareContent& content);

    Engine::JavaObject plugin;
};

} // namespace GameUtil::SDK
