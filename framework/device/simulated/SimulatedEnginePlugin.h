#pragma once
// The device plug-in "me.kestrel.sdktool.EnginePlugin" played in-process on a
// SimulatedJavaInterop: "instance" and its "getContext", and every static method of the device
// table, so that AndroidDevice runs unchanged on the desktop and in tests.
//
// The native key-value store is a map. Permissions are a granted bit set: "checkPermission"
// is true when every asked bit is granted, "requestPermission" grants the asked bits when
// grantOnRequest is set (as if the player agreed) and leaves them otherwise. When
// splashOnInstance is set, the first "instance" call posts the "SplashScreenOk" device event,
// as the plug-in does once its native splash screen has ended; SendDeviceEvent posts any event.
//
// It also plays the platform's runtime-permission dialog (RuntimePermission), installed while
// it lives: each asked permission is answered with permissionAnswer as an "OnPermissionResult"
// message ({"permission": name, "result": "granted" | "denied" | "denied_forever"}) to the
// receiver. A granted one stays granted; one denied for ever is answered so again without a
// dialog, as the platform does.
#include "engine/java/JavaMessageQueue.h"
#include "engine/java/simulated/SimulatedJavaInterop.h"
#include "framework/device/RuntimePermission.h"

#include <map>
#include <optional>
#include <set>
#include <string>

namespace Kestrel::Framework::Device {

class SimulatedEnginePlugin : public IRuntimePermission {
public:
    static constexpr std::string_view ClassName = "me.kestrel.sdktool.EnginePlugin";
    static constexpr std::string_view ContextClassName = "me.kestrel.sdktool.EnginePlugin$Context";

    struct Answers {
        int versionCode = 321;
        std::optional<std::string> versionName = "3.2.1";
        bool jumpToAppMarket = true;
        bool isNewVersion = false;
        bool resetApp = true;
        int granted = 0;
        bool grantOnRequest = true;
        bool splashOnInstance = true;
        RuntimePermission::Answer permissionAnswer = RuntimePermission::Answer::Granted;
    };

    // Defines the classes on `java`; events go to the object `receiver` of `messages`. The
    // classes' methods refer to this object, which must outlive every call on them.
    SimulatedEnginePlugin(Engine::SimulatedJavaInterop& java, Engine::JavaMessageQueue& messages,
                          std::string receiver = "DeviceReceiver");

    Answers& answers() { return m_answers; }
    void SendDeviceEvent(std::string_view event);

    // IRuntimePermission.
    bool HasUserAuthorizedPermission(std::string_view permission) override;
    void RequestUserPermissions(const std::vector<std::string>& permissions) override;
    void GrantPermission(std::string permission) { m_grantedPermissions.insert(std::move(permission)); }
    // Permissions the dialog was shown for, in all.
    int permissionDialogs() const { return m_permissionDialogs; }

    // What the game did.
    const std::map<std::string, int, std::less<>>& store() const { return m_store; }
    int gameStarts() const { return m_gameStarts; }
    int restarts() const { return m_restarts; }

private:
    Engine::JavaMessageQueue& m_messages;
    std::string m_receiver;
    Answers m_answers;
    std::map<std::string, int, std::less<>> m_store;
    Engine::JavaObject m_instance;
    Engine::JavaObject m_context;
    bool m_instanceGiven = false;
    int m_gameStarts = 0;
    int m_restarts = 0;
    std::set<std::string, std::less<>> m_grantedPermissions;
    std::set<std::string, std::less<>> m_deniedForever;
    int m_permissionDialogs = 0;
    RuntimePermission::Front::Token m_permissionToken;
};

} // namespace Kestrel::Framework::Device
