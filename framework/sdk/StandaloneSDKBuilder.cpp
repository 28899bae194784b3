/*
 * Fills the bundle made in the constructor with three local roles. GetSDK moves that bundle out,
 * so the Build steps must all come before it and one builder yields one bundle.
 */
#include "framework/sdk/StandaloneSDKBuilder.h"

#include "framework/device/DeviceReceiver.h"
#include "framework/sdk/OfficalUserSDK.h"
#include "framework/sdk/StandaloneChannelSDK.h"
#include "framework/sdk/StandaloneSDK.h"

namespace Kestrel::Framework::SDK {

StandaloneSDKBuilder::StandaloneSDKBuilder() : m_sdk(std::make_unique<SDK>()) {}

void StandaloneSDKBuilder::BuildSDK() {
    m_sdk->SDKSDK(std::make_shared<StandaloneSDK>());
}
void StandaloneSDKBuilder::BuildChannelSDK() {
    m_sdk->ChannelSDK(std::make_shared<StandaloneChannelSDK>());
}

void StandaloneSDKBuilder::BuildUserSDK() {
    Device::DeviceReceiver::SplashOK = true;
    m_sdk->UserSDK(std::make_shared<OfficalUserSDK>());
}

} // namespace Kestrel::Framework::SDK
