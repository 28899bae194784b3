/*
 * Routes plug-in messages to handlers by method name. Awake registers OnMessage under
 * MessageObjectName, OnMessage picks the handler, and the handler parses its JSON text and either
 * sets the static splash flag or passes a permission answer on to RuntimePermission. Handlers
 * report bad input by throwing, and OnMessage turns a std::exception into a log entry, so one bad
 * message does not stop later ones.
 */
#include "framework/device/DeviceReceiver.h"

#include "engine/java/JavaInterop.h"
#include "engine/log/Debug.h"
#include "engine/log/Exception.h"
#include "engine/log/LogExcerpt.h"
#include "framework/device/DeviceDefine.h"
#include "framework/device/RuntimePermission.h"
#include "framework/sdk/AnySDKReceiver.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace Kestrel::Framework::Device {

DeviceReceiver::DeviceReceiver() {
    _IsPersistent = true;
}

void DeviceReceiver::Awake() {
    // The handler captures this, so the registration must not outlive the receiver; OnDestroy
    // removes it.
    Engine::JavaInterop::Messages().Register(
        std::string(MessageObjectName),
        [this](std::string_view method, std::string_view payload) { OnMessage(method, payload); });
    m_registered = true;
}

void DeviceReceiver::OnDestroy() {
    // A receiver destroyed before its Awake has registered nothing, and must not remove an entry
    // that another receiver holds under the same name.
    if (m_registered) {
        Engine::JavaInterop::Messages().Unregister(MessageObjectName);
        m_registered = false;
    }
}

void DeviceReceiver::OnMessage(std::string_view method, std::string_view payload) {
    try {
        if (method == "OnDeviceEvent")
            OnDeviceEvent(payload);
        else if (method == "OnPermissionResult")
            OnPermissionResult(payload);
        else
            Engine::Debug::LogError("DeviceReceiver: no message method '" + Engine::Excerpt(method) + "'");
    } catch (const std::exception& e) {
        // An exception entry, not an error line: exception reporting takes only those, and a
        // payload the plug-in should never send is a fault its makers must hear of.
        Engine::Debug::LogException(
            Engine::FormatException("DeviceReceiver." + std::string(method) + " failed: " + e.what()));
    }
}

void DeviceReceiver::OnDeviceEvent(std::string_view jsonStr) {
    const nlohmann::json object = SDK::AnySDKReceiver::ParseObject(jsonStr);
    (void)SDK::AnySDKReceiver::ReadText(object, "type"); // read as the plug-in sends it; not used
    const std::string event = SDK::AnySDKReceiver::ReadText(object, "event");
    // Other event names are ignored without a log line, and nothing here sets the flag back to
    // false.
    if (event == DeviceDefine::DeviceEventType::SplashScreenOk)
        SplashOK = true;
}

} // namespace Kestrel::Framework::Device

namespace Kestrel::Framework::Device {

void DeviceReceiver::OnPermissionResult(std::string_view jsonStr) {
    const nlohmann::json object = SDK::AnySDKReceiver::ParseObject(jsonStr);
    const std::string permission = SDK::AnySDKReceiver::ReadText(object, "permission");
    const std::string result = SDK::AnySDKReceiver::ReadText(object, "result");
    // ParseAnswer leaves this unset when it returns false, so the throw must come before Deliver
    // reads it.
    RuntimePermission::Answer answer;
    if (!RuntimePermission::ParseAnswer(result, answer))
        throw std::runtime_error("unknown permission result \"" + result + "\"");
    RuntimePermission::Deliver(permission, answer);
}

} // namespace Kestrel::Framework::Device
