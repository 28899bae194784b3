#pragma once
// The device services of the phone build: static methods of the Java device plug-in class
// "me.kestrel.sdktool.EnginePlugin" through the engine's Java interop - "saveData"
// (String, int), "readData" (String) -> int, "eraseData" (String), "vibrate" (long),
// "getVersionCode" -> int, "getVersionName" -> String, "gameStart", "restartApp",
// "jumpToAppMarket" (String) -> boolean, "isNewVersion" -> boolean, "checkPermission" (int) ->
// boolean, "requestPermission" and "gotoPermissionSetting" (int, int), "resetApp" -> boolean.
// Permission types go over as their DevicePermissionType bits, codes as their numbers.
//
// Answered here: DeviceType is Android, GetVersionCode 0 and GetVersionName "1.0.0" (the
// installed app's are GetAppVersionCode and GetAppVersionName). RestartApp is skipped without
// a plug-in object; a null version name from Java reads as "". Java's errors reach the caller.
#include "engine/java/JavaObject.h"
#include "framework/device/IDevice.h"

namespace Kestrel::Framework::Device {

class AndroidDevice : public IDevice {
public:
    void Dispose() override {}
    // Takes the plug-in and the activity context from the Java bridge (starting it) and opens
    // the plug-in class.
    void Init() override;
    DeviceDefine::DeviceType DeviceType() override { return DeviceDefine::DeviceType::Android; }
    void SaveData(std::string_view key, int value) override;
    int ReadData(std::string_view key) override;
    void EraseData(std::string_view key) override;
    int GetVersionCode() override { return 0; }
    std::string GetVersionName() override { return "1.0.0"; }
    int GetAppVersionCode() override;
    std::string GetAppVersionName() override;
    void GameStart() override;
    void Vibrate(std::int64_t time) override;
    void RestartApp() override;
    bool JumpToAppMarket(std::string_view marketPackageName) override;
    bool IsNewVersion() override;
    bool CheckPermission(DevicePermissionType type) override;
    void RequestPermission(DevicePermissionType type, DevicePermissionCode code) override;
    void GotoPermissionSetting(DevicePermissionType type, DevicePermissionCode code) override;
    bool ResetApp() override;

    Engine::JavaObject plugin;
    Engine::JavaObject activityContext;

private:
    const Engine::JavaClass& PluginClass();

    Engine::JavaClass m_class;
};

} // namespace Kestrel::Framework::Device
