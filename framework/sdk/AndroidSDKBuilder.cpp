/*
 * Creates the Android binding for each role and installs it in one SDK object, which the builder
 * owns until GetSDK moves it out. The build steps use m_sdk without a null test, so they must run
 * before GetSDK, which leaves the pointer empty.
 */
#include "framework/sdk/AndroidSDKBuilder.h"

#include "framework/sdk/AndroidAdSDK.h"
#include "framework/sdk/AndroidChannelSDK.h"
#include "framework/sdk/AndroidCrashLogSDK.h"
#include "framework/sdk/AndroidLogSDK.h"
#include "framework/sdk/AndroidSDK.h"
#include "framework/sdk/AndroidShareSDK.h"
#include "framework/sdk/AndroidUserSDK.h"

namespace Kestrel::Framework::SDK {

AndroidSDKBuilder::AndroidSDKBuilder() : m_sdk(std::make_unique<SDK>()) {}

void AndroidSDKBuilder::BuildSDK() {
    m_sdk->SDKSDK(std::make_shared<AndroidSDK>());
}
void AndroidSDKBuilder::BuildChannelSDK() {
    m_sdk->ChannelSDK(std::make_shared<AndroidChannelSDK>());
}
void AndroidSDKBuilder::BuildUserSDK() {
    m_sdk->UserSDK(std::make_shared<AndroidUserSDK>());
}
void AndroidSDKBuilder::BuildLogSDK() {
    m_sdk->LogSDK(std::make_shared<AndroidLogSDK>());
}
void AndroidSDKBuilder::BuildAdSDK() {
    m_sdk->AdSDK(std::make_shared<AndroidAdSDK>());
}
void AndroidSDKBuilder::BuildCrashLogSDK() {
    m_sdk->CrashLogSDK(std::make_shared<AndroidCrashLogSDK>());
}
void AndroidSDKBuilder::BuildShareSDK() {
    // The share role lives in GameUtil::SDK and not in this namespace, so its name has to be
    // qualified.
    m_sdk->ShareSDK(std::make_shared<GameUtil::SDK::AndroidShareSDK>());
}

} // namespace Kestrel::Framework::SDK
