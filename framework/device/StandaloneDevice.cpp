/*
 * Backs the desktop device's key-value store with PrefsDataManager and takes both version names
 * from the engine, so device keys share one namespace with all other preferences.
 */
#include "framework/device/StandaloneDevice.h"

#include "engine/resources/Application.h"
#include "framework/device/PrefsDataManager.h"

namespace Kestrel::Framework::Device {

void StandaloneDevice::SaveData(std::string_view key, int value) {
    PrefsDataManager::WriteData(key, value);
    PrefsDataManager::Save();
}

// A result of 0 may mean a stored 0 or a missing key.
int StandaloneDevice::ReadData(std::string_view key) {
    return PrefsDataManager::ReadInt(key, 0);
}

void StandaloneDevice::EraseData(std::string_view key) {
    PrefsDataManager::DeleteData(key);
}

std::string StandaloneDevice::GetVersionName() {
    return std::string(Engine::Application::version());
}
std::string StandaloneDevice::GetAppVersionName() {
    return std::string(Engine::Application::version());
}

} // namespace Kestrel::Framework::Device
