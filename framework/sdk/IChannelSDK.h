#pragma once
// The distribution channel's identity. Text results are nullopt where the native side gave no
// string (Java null); the facade turns that into "".
#include <optional>
#include <string>

namespace Kestrel::Framework::Interface {

class IChannelSDK {
public:
    virtual ~IChannelSDK() = default;
    virtual int GetChannelId() = 0;
    virtual std::optional<std::string> GetChannelAppId() = 0;
    virtual std::optional<std::string> GetChannelName() = 0;
    virtual std::optional<std::string> GetChannelCustomParams() = 0;
};

} // namespace Kestrel::Framework::Interface
