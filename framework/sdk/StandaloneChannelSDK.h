#pragma once
// The channel of a build without the Java plug-in: channel 31, named "Standalone", with no app
// id and no custom parameters.
#include "framework/sdk/IChannelSDK.h"

namespace Kestrel::Framework::SDK {

class StandaloneChannelSDK : public Interface::IChannelSDK {
public:
    static constexpr int ChannelId = 31;

    int GetChannelId() override { return ChannelId; }
    std::optional<std::string> GetChannelAppId() override { return std::string(); }
    std::optional<std::string> GetChannelName() override { return std::string("Standalone"); }
    std::optional<std::string> GetChannelCustomParams() override { return std::string(); }
};

} // namespace Kestrel::Framework::SDK
