#pragma once
// The persistent scene component that takes device events from the Java device plug-in. The
// plug-in sends "OnDeviceEvent" with a JSON object carrying "type" and "event" (both text) to
// the engine object named MessageObjectName ("DeviceReceiver"). The one event acted on is
// "SplashScreenOk": the native splash screen has ended, which the login flow waits for. The
// platform's permission answers arrive as "OnPermissionResult" (see RuntimePermission).
//
// SplashOK is static so that the flag is there however the start-up scene orders its objects:
// the stand-alone SDK builder sets it while the SDK facade is created, which may come before
// this receiver exists. A payload that is not a JSON object changes nothing and is logged
// as an exception entry (FormatException), the kind exception reporting takes.
// Creation follows Singleton<T>: a second receiver destroys itself.
#include "engine/scene/Singleton.h"
#include "framework/device/IDeviceEvent.h"

#include <string_view>

namespace Kestrel::Framework::Device {

class DeviceReceiver : public Singleton<DeviceReceiver>, public IDeviceEvent {
public:
    static constexpr std::string_view MessageObjectName = "DeviceReceiver";

    // Set when the splash-finished event arrives, or by the stand-alone SDK builder.
    static inline bool SplashOK = false;

    DeviceReceiver();

    void Awake() override;
    void OnDestroy() override;

    // The message entry: never throws.
    void OnMessage(std::string_view method, std::string_view payload);
    // Throws std::runtime_error when the payload is not a JSON object with text fields.
    void OnDeviceEvent(std::string_view jsonStr) override;
    // The platform's answer to a runtime-permission request ({"permission", "result"}), handed
    // to RuntimePermission; throws like OnDeviceEvent, and for an unknown result.
    void OnPermissionResult(std::string_view jsonStr);

private:
    bool m_registered = false;
};

} // namespace Kestrel::Framework::Device
