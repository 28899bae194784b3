/*
 * Holds the one process-wide bridge to Java and starts it lazily: the object getters run
 * EnsureStarted and then return a reference into the static Bridge. Start-up fills a local Bridge
 * and moves it into place last, so an exception midway cannot leave some of the shared references
 * set.
 */
#include "framework/sdk/AndroidHelper.h"

#include "engine/java/JavaInterop.h"

namespace Kestrel::Framework::SDK {

namespace {
struct Bridge {
    bool started = false;
    Engine::JavaObject plugin;
    Engine::JavaObject activityContext;
    Engine::JavaObject sdkPlugin;
};

// The function-local static is built on the first call, so it does not depend on the order in
// which statics of other source files are set up.
Bridge& State() {
    static Bridge bridge;
    return bridge;
}
} // namespace

void AndroidHelper::EnsureStarted() {
    Bridge& bridge = State();
    if (bridge.started)
        return;
    bridge = Bridge{};
    Engine::IJavaInterop& java = Engine::JavaInterop::Get();
    Bridge fresh;
    {
        Engine::JavaClass engineClass = java.FindClass(EnginePluginClass);
        fresh.plugin = java.CallStaticObject(engineClass, "instance");
        engineClass.Release();
        if (!fresh.plugin.IsNull())
            fresh.activityContext = java.CallObject(fresh.plugin, "getContext");
    }
    {
        Engine::JavaClass sdkClass = java.FindClass(SDKPluginClass);
        fresh.sdkPlugin = java.CallStaticObject(sdkClass, "getInstance");
        sdkClass.Release();
    }
    // Reached once both lookups have returned, even with null objects. A null plug-in therefore
    // counts as started and is not looked up again until Reset.
    fresh.started = true;
    bridge = std::move(fresh);
}

const Engine::JavaObject& AndroidHelper::GetPlugin() {
    EnsureStarted();
    return State().plugin;
}

const Engine::JavaObject& AndroidHelper::GetActivity() {
    EnsureStarted();
    return State().activityContext;
}

const Engine::JavaObject& AndroidHelper::GetSDKPlugin() {
    EnsureStarted();
    return State().sdkPlugin;
}

bool AndroidHelper::IsStarted() {
    return State().started;
}

// Roles built earlier keep their own plugin member; the next getter call starts the bridge again.
void AndroidHelper::Reset() {
    State() = Bridge{};
}

} // namespace Kestrel::Framework::SDK
