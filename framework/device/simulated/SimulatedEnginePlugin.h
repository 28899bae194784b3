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
#include "engine/java/JavaMessageQueue.h"
#include "engine/java/simulated/SimulatedJavaInterop.h"

#include <map>
#include <optional>
#include <string>

namespace Kestrel::Framework::Device {

class SimulatedEnginePlugin {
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
    };

    // Defines the classes on `java`; events go to the object `receiver` of `messages`. The
    // classes' methods refer to this object, which must outlive every call on them.
    SimulatedEnginePlugin(Engine::SimulatedJavaInterop& java, Engine::JavaMessageQueue& messages,
                          std::string receiver = "DeviceReceiver");

    Answers& answers() { return m_answers; }
    void SendDeviceEvent(std::string_view event);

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
};

} // namespace Kestrel::Framework::Device
