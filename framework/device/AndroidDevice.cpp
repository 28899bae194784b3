/*
 * Forwards each device operation to a static method of the Java plug-in class, converting
 * arguments and results at the boundary. The calls share one class handle, obtained through
 * PluginClass, while the plug-in object itself serves only as a condition for RestartApp. Init
 * should therefore run first, although the other calls can find the class without it.
 */
#include "framework/device/AndroidDevice.h"

#include "engine/java/JavaInterop.h"
#include "framework/sdk/AndroidHelper.h"

namespace Kestrel::Framework::Device {

using SDK::AndroidHelper;

void AndroidDevice::Init() {
    plugin = AndroidHelper::GetPlugin();
    activityContext = AndroidHelper::GetActivity();
    m_class = Engine::JavaInterop::Get().FindClass(AndroidHelper::EnginePluginClass);
}

// Looks the class up again whenever the held handle is null, so calls made before Init still work;
// once found, the handle is reused.
const Engine::JavaClass& AndroidDevice::PluginClass() {
    if (m_class.IsNull())
        m_class = Engine::JavaInterop::Get().FindClass(AndroidHelper::EnginePluginClass);
    return m_class;
}

void AndroidDevice::SaveData(std::string_view key, int value) {
    Engine::JavaInterop::Get().CallStaticVoid(PluginClass(), "saveData", {key, value});
}

int AndroidDevice::ReadData(std::string_view key) {
    return Engine::JavaInterop::Get().CallStaticInt(PluginClass(), "readData", {key});
}

void AndroidDevice::EraseData(std::string_view key) {
    Engine::JavaInterop::Get().CallStaticVoid(PluginClass(), "eraseData", {key});
}

int AndroidDevice::GetAppVersionCode() {
    return Engine::JavaInterop::Get().CallStaticInt(PluginClass(), "getVersionCode");
}

std::string AndroidDevice::GetAppVersionName() {
    return Engine::JavaInterop::Get().CallStaticString(PluginClass(), "getVersionName").value_or("");
}

void AndroidDevice::GameStart() {
    Engine::JavaInterop::Get().CallStaticVoid(PluginClass(), "gameStart");
}

void AndroidDevice::Vibrate(std::int64_t time) {
    // The Java parameter is a long, so the argument is wrapped explicitly to select that type,
    // unlike the plain int arguments elsewhere.
    Engine::JavaInterop::Get().CallStaticVoid(PluginClass(), "vibrate", {Engine::JavaArg::Long(time)});
}

void AndroidDevice::RestartApp() {
    // Init fills plugin, so a restart requested before then does nothing.
    if (plugin.IsNull())
        return;
    Engine::JavaInterop::Get().CallStaticVoid(PluginClass(), "restartApp");
}

bool AndroidDevice::JumpToAppMarket(std::string_view marketPackageName) {
    return Engine::JavaInterop::Get().CallStaticBool(PluginClass(), "jumpToAppMarket", {marketPackageName});
}

bool AndroidDevice::IsNewVersion() {
    return Engine::JavaInterop::Get().CallStaticBool(PluginClass(), "isNewVersion");
}

bool AndroidDevice::CheckPermission(DevicePermissionType type) {
    // The enum crosses as its numeric bit set, so a combined type asks about several permissions
    // in one call: Storage goes over as 8388608 + 16777216 = 25165824.
    return Engine::JavaInterop::Get().CallStaticBool(PluginClass(), "checkPermission",
                                                     {static_cast<int>(type)});
}

void AndroidDevice::RequestPermission(DevicePermissionType type, DevicePermissionCode code) {
    // The type is passed first and the code second; both are plain ints in Java, so a swap would
    // not be caught by the signature.
    Engine::JavaInterop::Get().CallStaticVoid(PluginClass(), "requestPermission",
                                              {static_cast<int>(type), static_cast<int>(code)});
}

void AndroidDevice::GotoPermissionSetting(DevicePermissionType type, DevicePermissionCode code) {
    Engine::JavaInterop::Get().CallStaticVoid(PluginClass(), "gotoPermissionSetting",
                                              {static_cast<int>(type), static_cast<int>(code)});
}

bool AndroidDevice::ResetApp() {
    return Engine::JavaInterop::Get().CallStaticBool(PluginClass(), "resetApp");
}

} // namespace Kestrel::Framework::Device
