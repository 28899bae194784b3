#pragma once
// The phone build's builder: every role is a binding to the native Java SDK plug-in. Building
// the first role starts the Java bridge (AndroidHelper); if that fails the error leaves the
// build step and no role is made from the bridge.
#include "framework/sdk/ISDKBuilder.h"
#include "framework/sdk/SDK.h"

#include <memory>

namespace Kestrel::Framework::SDK {

class AndroidSDKBuilder : public Interface::ISDKBuilder {
public:
    AndroidSDKBuilder();

    void BuildSDK() override;
    void BuildChannelSDK() override;
    void BuildUserSDK() override;
    void BuildLogSDK() override;
    void BuildAdSDK() override;
    void BuildCrashLogSDK() override;
    void BuildShareSDK() override;
    std::unique_ptr<SDK> GetSDK() override { return std::move(m_sdk); }

private:
    std::unique_ptr<SDK> m_sdk;
};

} // namespace Kestrel::Framework::SDK
