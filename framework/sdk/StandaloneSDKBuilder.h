#pragma once
// The builder of a build without the Java plug-in: local base, channel and user roles; the log,
// ad, crash-log and share roles stay empty, so those facade calls do nothing. Building the user
// role also marks the native splash screen as finished (DeviceReceiver::SplashOK), since no
// plug-in will ever report it.
#include "framework/sdk/ISDKBuilder.h"
#include "framework/sdk/SDK.h"

#include <memory>

namespace Kestrel::Framework::SDK {

class StandaloneSDKBuilder : public Interface::ISDKBuilder {
public:
    StandaloneSDKBuilder();

    void BuildSDK() override;
    void BuildChannelSDK() override;
    void BuildUserSDK() override;
    void BuildLogSDK() override {}
    void BuildAdSDK() override {}
    void BuildCrashLogSDK() override {}
    void BuildShareSDK() override {}
    std::unique_ptr<SDK> GetSDK() override { return std::move(m_sdk); }

private:
    std::unique_ptr<SDK> m_sdk;
};

} // namespace Kestrel::Framework::SDK
