#pragma once
// Fills an SDK bundle role by role (SDKDirector::Construct runs the steps in order); GetSDK
// hands the bundle over. A step may leave its role empty.
#include <memory>

namespace Kestrel::Framework::SDK {
class SDK;
}

namespace Kestrel::Framework::Interface {

class ISDKBuilder {
public:
    virtual ~ISDKBuilder() = default;
    virtual void BuildSDK() = 0;
    virtual void BuildChannelSDK() = 0;
    virtual void BuildUserSDK() = 0;
    virtual void BuildLogSDK() = 0;
    virtual void BuildAdSDK() = 0;
    virtual void BuildCrashLogSDK() = 0;
    virtual void BuildShareSDK() = 0;
    // The bundle built so far; the builder keeps no claim on it afterwards.
    virtual std::unique_ptr<SDK::SDK> GetSDK() = 0;
};

} // namespace Kestrel::Framework::Interface
