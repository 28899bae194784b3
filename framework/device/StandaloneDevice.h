#pragma once
// The device services of a build without the Java plug-in. The platform is Windows (the
// desktop); both version codes are 1000 and both version names the engine's application
// version text. The native key-value store is the preference store: SaveData writes the int
// and saves at once, ReadData defaults to 0, EraseData deletes the key. Every permission is
// granted; there is no app market, no newer version and no reset; the rest does nothing.
#include "framework/device/IDevice.h"

namespace Kestrel::Framework::Device {

class StandaloneDevice : public IDevice {
public:
    void Dispose() override {}
    void Init() override {}
    DeviceDefine::DeviceType DeviceType() override { return DeviceDefine::DeviceType::Windows; }
    void SaveData(std::string_view key, int value) override;
    int ReadData(std::string_view key) override;
    void EraseData(std::string_view key) override;
    int GetVersionCode() override { return 1000; }
    std::string GetVersionName() override;
    int GetAppVersionCode() override { return 1000; }
    std::string GetAppVersionName() override;
    void GameStart() override {}
    void Vibrate(std::int64_t time) override { (void)time; }
    void RestartApp() override {}
    bool JumpToAppMarket(std::string_view marketPackageName) override {
        (void)marketPackageName;
        return false;
    }
    bool IsNewVersion() override { return false; }
    bool CheckPermission(DevicePermissionType type) override {
        (void)type;
        return true;
    }
    void RequestPermission(DevicePermissionType type, DevicePermissionCode code) override {
        (void)type;
        (void)code;
    }
    void GotoPermissionSetting(DevicePermissionType type, DevicePermissionCode code) override {
        (void)type;
        (void)code;
    }
    bool ResetApp() override { return false; }

    // The camera-roll folder: none on the desktop.
    std::string GetDCIMDir() { return {}; }
};

} // namespace Kestrel::Framework::Device
