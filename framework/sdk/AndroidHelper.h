#pragma once
// The Java bridge of the phone build: the three Java objects every binding works with, fetched
// once, on first use, through the engine's Java interop (Engine::JavaInterop).
//
// Start-up opens "me.kestrel.sdktool.EnginePlugin" and keeps what its static "instance" returns
// (the device plug-in) and, when that is not null, the plug-in's "getContext" (the activity
// context); then it opens "me.kestrel.sdktool.SDKPlugin" and keeps its static "getInstance"
// (the SDK plug-in). The class handles are released right after their call, whether it worked
// or not. A failed start-up throws the interop's error and leaves the bridge unstarted (every
// reference null), so no role is built from half a bridge; the next use tries again.
//
// Main thread only.
#include "engine/java/JavaObject.h"

#include <string_view>

namespace Kestrel::Framework::SDK {

class AndroidHelper {
public:
    AndroidHelper() = delete;

    static constexpr std::string_view EnginePluginClass = "me.kestrel.sdktool.EnginePlugin";
    static constexpr std::string_view SDKPluginClass = "me.kestrel.sdktool.SDKPlugin";

    // The bridge's references, starting it on first use (may throw Engine::JavaException).
    static const Engine::JavaObject& GetPlugin();   // the device plug-in
    static const Engine::JavaObject& GetActivity(); // the activity context, null without a plug-in
    static const Engine::JavaObject& GetSDKPlugin();

    // State, and a fresh start for tests that replace the interop.
    static bool IsStarted();
    static void Reset();

private:
    static void EnsureStarted();
};

} // namespace Kestrel::Framework::SDK
