#pragma once
// The channel role of the phone build: "getChannelID" (int), "getChannelAppId",
// "getChannelName" and "getChannelCustomParams" (String, null kept as no string).
// Each call is one instance call on the SDK plug-in object (AndroidHelper::GetSDKPlugin, copied at
// construction) through the engine's Java interop; Java's results come back unchanged and its
// errors reach the caller.
// Without a plug-in object the results are neutral (-1, no string).
#include "engine/java/JavaObject.h"
#include "framework/sdk/IChannelSDK.h"

namespace Kestrel::Framework::SDK {

class AndroidChannelSDK : public Interface::IChannelSDK {
public:
    AndroidChannelSDK();
    int GetChannelId() override;
    std::optional<std::string> GetChannelAppId() override;
    std::optional<std::string> GetChannelName() override;
    std::optional<std::string> GetChannelCustomParams() override;

    Engine::JavaObject plugin;
};

} // namespace Kestrel::Framework::SDK
