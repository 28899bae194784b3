/*
 * Relays the log threshold and the quit request to the Java plug-in; C++ does not end the process
 * itself, so without a plug-in object ExitGame simply returns.
 */
#include "framework/sdk/AndroidSDK.h"

#include "engine/java/JavaInterop.h"
#include "framework/sdk/AndroidHelper.h"

namespace Kestrel::Framework::SDK {

AndroidSDK::AndroidSDK() : plugin(AndroidHelper::GetSDKPlugin()) {}

void AndroidSDK::SetLogLevel(int minLevel) {
    if (plugin.IsNull())
        return;
    Engine::JavaInterop::Get().CallVoid(plugin, "setLogLevel", {minLevel});
}

void AndroidSDK::ExitGame() {
    if (plugin.IsNull())
        return;
    Engine::JavaInterop::Get().CallVoid(plugin, "exitGame");
}

} // namespace Kestrel::Framework::SDK
