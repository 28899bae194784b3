#pragma once
// One platform's device services: app version, a small native key-value store, vibration,
// restarting and resetting the app, the app-market page, runtime permissions and the
// game-started signal. Device forwards to one implementation.
#include "framework/device/DeviceDefine.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Kestrel::Framework::Device {

class IDevice {
public:
    using DevicePermissionType = DeviceDefine::DevicePermissionType;
    using DevicePermissionCode = DeviceDefine::DevicePermissionCode;

    virtual ~IDevice() = default;
    virtual void Dispose() = 0;
    virtual void Init() = 0;
    virtual DeviceDefine::DeviceType DeviceType() = 0;
    virtual void SaveData(std::string_view key, int value) = 0;
    virtual int ReadData(std::string_view key) = 0;
    virtual void EraseData(std::string_view key) = 0;
    virtual int GetVersionCode() = 0;
    virtual std::string GetVersionName() = 0;
    virtual int GetAppVersionCode() = 0;
    virtual std::string GetAppVersionName() = 0;
    virtual void GameStart() = 0;
    virtual void Vibrate(std::int64_t time) = 0;
    virtual void RestartApp() = 0;
    virtual bool JumpToAppMarket(std::string_view marketPackageName) = 0;
    virtual bool IsNewVersion() = 0;
    virtual bool CheckPermission(DevicePermissionType type) = 0;
    virtual void RequestPermission(DevicePermissionType type, DevicePermissionCode code) = 0;
    virtual void GotoPermissionSetting(DevicePermissionType type, DevicePermissionCode code) = 0;
    virtual bool ResetApp() = 0;
};

} // namespace Kestrel::Framework::Device
