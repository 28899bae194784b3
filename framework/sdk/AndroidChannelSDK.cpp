/*
 * Answers channel queries by asking the Java plug-in at the time of the call. Nothing is cached
 * here, so a later call sees whatever Java returns then.
 */
#include "framework/sdk/AndroidChannelSDK.h"

#include "engine/java/JavaInterop.h"
#include "framework/sdk/AndroidHelper.h"

namespace Kestrel::Framework::SDK {

AndroidChannelSDK::AndroidChannelSDK() : plugin(AndroidHelper::GetSDKPlugin()) {}

int AndroidChannelSDK::GetChannelId() {
    return plugin.IsNull() ? -1 : Engine::JavaInterop::Get().CallInt(plugin, "getChannelID");
}

std::optional<std::string> AndroidChannelSDK::GetChannelAppId() {
    // An empty result can mean a missing plug-in object or a null from Java; the caller cannot
    // tell the two apart.
    return plugin.IsNull() ? std::nullopt : Engine::JavaInterop::Get().CallString(plugin, "getChannelAppId");
}

std::optional<std::string> AndroidChannelSDK::GetChannelName() {
    return plugin.IsNull() ? std::nullopt : Engine::JavaInterop::Get().CallString(plugin, "getChannelName");
}

std::optional<std::string> AndroidChannelSDK::GetChannelCustomParams() {
    return plugin.IsNull() ? std::nullopt
                           : Engine::JavaInterop::Get().CallString(plugin, "getChannelCustomParams");
}

} // namespace Kestrel::Framework::SDK
