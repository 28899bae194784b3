/*
 * Stands in for the Java device plug-in by defining its classes in the simulated Java layer.
 * Static methods answer from the configurable m_answers and a small in-memory store, and some
 * count their calls. It also installs itself as the platform side of RuntimePermission. Events and
 * permission answers leave as JSON messages posted to the named receiver, which is the path
 * DeviceReceiver parses.
 */
#include "framework/device/simulated/SimulatedEnginePlugin.h"

#include <nlohmann/json.hpp>

namespace Kestrel::Framework::Device {

namespace {
using Engine::JavaType;
using Engine::JavaValue;
using Args = Engine::SimulatedJavaClass::Args;
// Short names for the signatures below; each method is defined with its argument types and return
// type.
constexpr JavaType I = JavaType::Int;
constexpr JavaType J = JavaType::Long;
constexpr JavaType S = JavaType::String;
constexpr JavaType Z = JavaType::Boolean;
constexpr JavaType V = JavaType::Void;
JavaValue None() {
    return {};
}
} // namespace

// The lambdas registered here capture this, so the object must stay at its address and alive for
// as long as the Java classes can be called.
SimulatedEnginePlugin::SimulatedEnginePlugin(Engine::SimulatedJavaInterop& java,
                                             Engine::JavaMessageQueue& messages, std::string receiver)
    : m_messages(messages), m_receiver(std::move(receiver)) {
    auto& contextClass = java.DefineClass(ContextClassName);
    contextClass.Method("describe", {}, S, [](Engine::SimulatedJavaObject&, Args) {
        return JavaValue::String("simulated-context");
    });
    m_context = contextClass.NewInstance();

    auto& cls = java.DefineClass(ClassName);
    m_instance = cls.NewInstance();
    cls.Static("instance", {}, JavaType::Object,
               [this](Args) {
                   // The first call sets the flag and, if configured, posts the splash event;
                   // later calls return the same object without posting. With splashOnInstance
                   // off, the first call still uses up that one chance.
                   if (!m_instanceGiven) {
                       m_instanceGiven = true;
                       if (m_answers.splashOnInstance)
                           SendDeviceEvent("SplashScreenOk");
                   }
                   return JavaValue::Object(m_instance);
               })
        .Method("getContext", {}, JavaType::Object,
                [this](Engine::SimulatedJavaObject&, Args) { return JavaValue::Object(m_context); })
        .Static("saveData", {S, I}, V,
                [this](Args a) {
                    m_store[std::string(a[0].AsString())] = a[1].AsInt();
                    return None();
                })
        .Static("readData", {S}, I,
                [this](Args a) {
                    auto it = m_store.find(a[0].AsString());
                    // A key that was never saved reads as 0, the same default StandaloneDevice
                    // uses.
                    return JavaValue::Int(it != m_store.end() ? it->second : 0);
                })
        .Static("eraseData", {S}, V,
                [this](Args a) {
                    if (auto it = m_store.find(a[0].AsString()); it != m_store.end())
                        m_store.erase(it);
                    return None();
                })
        .Static("vibrate", {J}, V, [](Args) { return None(); })
        .Static("getVersionCode", {}, I, [this](Args) { return JavaValue::Int(m_answers.versionCode); })
        .Static("getVersionName", {}, S, [this](Args) { return JavaValue::String(m_answers.versionName); })
        .Static("gameStart", {}, V,
                [this](Args) {
                    ++m_gameStarts;
                    return None();
                })
        .Static("restartApp", {}, V,
                [this](Args) {
                    ++m_restarts;
                    return None();
                })
        .Static("jumpToAppMarket", {S}, Z,
                [this](Args) { return JavaValue::Boolean(m_answers.jumpToAppMarket); })
        .Static("isNewVersion", {}, Z, [this](Args) { return JavaValue::Boolean(m_answers.isNewVersion); })
        .Static("checkPermission", {I}, Z,
                [this](Args a) {
                    const int asked = a[0].AsInt();
                    // Each asked bit must be granted: with granted 5, asking 4 gives 4 and true,
                    // while asking 6 gives 4 and false. Asking 0 is true.
                    return JavaValue::Boolean((m_answers.granted & asked) == asked);
                })
        .Static("requestPermission", {I, I}, V,
                [this](Args a) {
                    // OR keeps earlier grants: 1 granted and 4 asked gives 5. No message is posted
                    // for this kind of request; the caller sees the result through
                    // checkPermission.
                    if (m_answers.grantOnRequest)
                        m_answers.granted |= a[0].AsInt();
                    return None();
                })
        .Static("gotoPermissionSetting", {I, I}, V, [](Args) { return None(); })
        .Static("resetApp", {}, Z, [this](Args) { return JavaValue::Boolean(m_answers.resetApp); });
    // From here on RuntimePermission asks this object instead of granting everything itself.
    m_permissionToken = RuntimePermission::Front::Install(*this);
}

// Looks at permissions by name, a set kept apart from the integer mask that checkPermission reads.
bool SimulatedEnginePlugin::HasUserAuthorizedPermission(std::string_view permission) {
    return m_grantedPermissions.find(permission) != m_grantedPermissions.end();
}

void SimulatedEnginePlugin::RequestUserPermissions(const std::vector<std::string>& permissions) {
    for (const std::string& permission : permissions) {
        // The configured answer applies only to a permission with no remembered outcome; a grant
        // or a permanent denial from an earlier request wins over it.
        RuntimePermission::Answer answer = m_answers.permissionAnswer;
        if (m_grantedPermissions.count(permission) != 0) {
            answer = RuntimePermission::Answer::Granted;
        } else if (m_deniedForever.count(permission) != 0) {
            answer = RuntimePermission::Answer::DeniedAndDontAskAgain;
        } else {
            // Counts only requests that would have shown a dialog. A plain denial is not
            // remembered, so asking twice counts two dialogs, while a name granted the first time
            // counts one.
            ++m_permissionDialogs;
            if (answer == RuntimePermission::Answer::Granted)
                m_grantedPermissions.insert(permission);
            else if (answer == RuntimePermission::Answer::DeniedAndDontAskAgain)
                m_deniedForever.insert(permission);
        }
        nlohmann::ordered_json json;
        json["permission"] = permission;
        json["result"] = RuntimePermission::AnswerName(answer);
        // One message for each permission, in request order. DeviceReceiver turns it back into an
        // Answer and calls Deliver, so the callbacks run when the message is handled, not inside
        // this call.
        m_messages.Post(m_receiver, "OnPermissionResult", json.dump());
    }
}

void SimulatedEnginePlugin::SendDeviceEvent(std::string_view event) {
    nlohmann::ordered_json json;
    // The receiver reads this field as text even though it does not use the value, so it has to be
    // present.
    json["type"] = "device";
    json["event"] = std::string(event);
    m_messages.Post(m_receiver, "OnDeviceEvent", json.dump());
}

} // namespace Kestrel::Framework::Device
