/*
 * Runs the builder's steps one after another; a step that throws leaves the later roles unbuilt.
 */
#include "framework/sdk/SDKDirector.h"

namespace Kestrel::Framework::SDK {

void SDKDirector::Construct(Interface::ISDKBuilder& builder) {
    builder.BuildSDK();
    builder.BuildChannelSDK();
    builder.BuildUserSDK();
    builder.BuildLogSDK();
    builder.BuildAdSDK();
    builder.BuildCrashLogSDK();
    builder.BuildShareSDK();
}

} // namespace Kestrel::Framework::SDK
