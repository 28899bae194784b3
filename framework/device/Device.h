#pragma once
// The device services of this build, as one service object: every operation goes to the
// platform implementation made when the service is created - AndroidDevice in the phone build,
// StandaloneDevice otherwise, unless an implementation factory was set first (tests, and desktop
// runs with the simulated plug-in).
//
// GameStart reaches the implementation only the first time in the process. Without an
// implementation (its creation failed, or after Dispose) DeviceType is UnKnow and every other
// operation does nothing or answers 0, "" or false; a failed creation is logged. Errors of the
// Java interop inside an operation reach the caller. Main thread only.
#include "framework/device/IDevice.h"
#include "framework/util/TSingleton.h"

#include <functional>
#include <memory>

namespace Kestrel::Framework::Device {

class Device : public Utility::TSingleton<Device>, public IDevice {
public:
    using ImplementationFactory = std::function<std::unique_ptr<IDevice>()>;

    // The implementation of the next service created; empty restores the build's own.
    static void SetImplementationFactory(ImplementationFactory factory);
    static std::unique_ptr<IDevice> MakeDefaultImplementation();

    // The implementation in use (null when there is none).
    IDevice* mDevice() const { return m_device.get(); }
    bool isGameStart() const { return m_isGameStart; }

    // IDevice. Dispose disposes and drops the implementation (the service itself stays).
    void Dispose() override;
    void Init() override;
    DeviceDefine::DeviceType DeviceType() override;
    void SaveData(std::string_view key, int value) override;
    int ReadData(std::string_view key) override;
    void EraseData(std::string_view key) override;
    int GetVersionCode() override;
    std::string GetVersionName() override;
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

    // Forgets the service object itself (TSingleton's Dispose, for tests).
    void DisposeService() { TSingleton::Dispose(); }

private:
    friend class Utility::TSingleton<Device>;
    Device() = default;

    static ImplementationFactory& Factory();

    std::unique_ptr<IDevice> m_device;
    bool m_isGameStart = false;
};

} // namespace Kestrel::Framework::Device
