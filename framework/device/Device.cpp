/*
 * Owns one platform implementation and forwards device operations to it, answering with neutral
 * defaults while there is none. Init selects the implementation through the factory or the build's
 * default, and Dispose releases it. Callers can therefore use the service before Init and after
 * Dispose without checking for null themselves.
 */
#include "framework/device/Device.h"

#include "engine/log/Debug.h"
#include "framework/device/AndroidDevice.h"
#include "framework/device/StandaloneDevice.h"

#include <exception>

namespace Kestrel::Framework::Device {

// A function-local static is constructed on first use, so a factory can be set even during the
// start-up of other static objects.
Device::ImplementationFactory& Device::Factory() {
    static ImplementationFactory factory;
    return factory;
}

void Device::SetImplementationFactory(ImplementationFactory factory) {
    // Replacing the factory leaves a running implementation alone; the new one is consulted at the
    // next Init.
    Factory() = std::move(factory);
}

std::unique_ptr<IDevice> Device::MakeDefaultImplementation() {
#if defined(__ANDROID__)
    return std::make_unique<AndroidDevice>();
#else
    return std::make_unique<StandaloneDevice>();
#endif
}

void Device::Init() {
    try {
        // An empty std::function tests false, which selects the build's default. A factory may
        // also return null, leaving the service without an implementation.
        std::unique_ptr<IDevice> device = Factory() ? Factory()() : MakeDefaultImplementation();
        if (device)
            device->Init();
        // Ownership is taken only after the implementation's own Init has succeeded, so a
        // half-initialised device is never stored; if Init throws, the local pointer destroys it.
        m_device = std::move(device);
    } catch (const std::exception& e) {
        // A failed repeat of Init also drops the implementation that was in use before, so the
        // service falls back to its defaults.
        m_device.reset();
        Engine::Debug::LogException(e);
    }
}

void Device::Dispose() {
    // The check makes a second Dispose harmless.
    if (m_device) {
        m_device->Dispose();
        m_device.reset();
    }
}

DeviceDefine::DeviceType Device::DeviceType() {
    return m_device ? m_device->DeviceType() : DeviceDefine::DeviceType::UnKnow;
}

void Device::SaveData(std::string_view key, int value) {
    if (m_device)
        m_device->SaveData(key, value);
}

int Device::ReadData(std::string_view key) {
    return m_device ? m_device->ReadData(key) : 0;
}

void Device::EraseData(std::string_view key) {
    if (m_device)
        m_device->EraseData(key);
}

int Device::GetVersionCode() {
    return m_device ? m_device->GetVersionCode() : 0;
}
std::string Device::GetVersionName() {
    return m_device ? m_device->GetVersionName() : std::string();
}
int Device::GetAppVersionCode() {
    return m_device ? m_device->GetAppVersionCode() : 0;
}
std::string Device::GetAppVersionName() {
    return m_device ? m_device->GetAppVersionName() : std::string();
}

void Device::GameStart() {
    if (m_isGameStart)
        return;
    // The flag is set before the implementation is checked or called, so a first call made without
    // one, or one that throws, still counts. Dispose and Init do not clear it, so a replacement
    // implementation is not told again.
    m_isGameStart = true;
    if (m_device)
        m_device->GameStart();
}

void Device::Vibrate(std::int64_t time) {
    if (m_device)
        m_device->Vibrate(time);
}

void Device::RestartApp() {
    if (m_device)
        m_device->RestartApp();
}

bool Device::JumpToAppMarket(std::string_view marketPackageName) {
    return m_device ? m_device->JumpToAppMarket(marketPackageName) : false;
}

bool Device::IsNewVersion() {
    return m_device ? m_device->IsNewVersion() : false;
}
bool Device::CheckPermission(DevicePermissionType type) {
    // Without an implementation a permission reads as not granted.
    return m_device ? m_device->CheckPermission(type) : false;
}

void Device::RequestPermission(DevicePermissionType type, DevicePermissionCode code) {
    if (m_device)
        m_device->RequestPermission(type, code);
}

void Device::GotoPermissionSetting(DevicePermissionType type, DevicePermissionCode code) {
    if (m_device)
        m_device->GotoPermissionSetting(type, code);
}

bool Device::ResetApp() {
    return m_device ? m_device->ResetApp() : false;
}

} // namespace Kestrel::Framework::Device
