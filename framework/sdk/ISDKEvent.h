#pragma once
// The messages the native SDK sends back, as the callback receiver takes them.
#include <string_view>

namespace Kestrel::Framework::Interface {

class ISDKEvent {
public:
    virtual ~ISDKEvent() = default;
    virtual void onLoginResult(std::string_view jsonStr) = 0;
    virtual void onLogoutResult(std::string_view jsonStr) = 0;
    virtual void onLoginStateChange(std::string_view jsonStr) = 0;
    virtual void onSDKInitSucceed() = 0;
    virtual void onAdResult(std::string_view jsonStr) = 0;
};

} // namespace Kestrel::Framework::Interface
