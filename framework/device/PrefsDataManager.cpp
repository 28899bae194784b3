/*
 * Forwards static preference calls to a single shared back end, reached through data(). Only two
 * kinds of value are changed on the way: a C string becomes a string view, and a bool becomes an
 * integer.
 */
#include "framework/device/PrefsDataManager.h"

#include "framework/device/EnginePrefsData.h"

namespace Kestrel::Framework::Device {

// The function-local static is built on the first call, so callers need no set-up step.
IPrefsData& PrefsDataManager::data() {
    static EnginePrefsData backEnd;
    return backEnd;
}

bool PrefsDataManager::HasData(std::string_view key) {
    return data().HasData(key);
}

void PrefsDataManager::WriteData(std::string_view key, std::string_view value) {
    data().WriteData(key, value);
}

// Without this overload a literal would convert to bool, which C++ prefers over string_view. A
// null pointer is stored as empty text.
void PrefsDataManager::WriteData(std::string_view key, const char* value) {
    data().WriteData(key, std::string_view(value != nullptr ? value : ""));
}

void PrefsDataManager::WriteData(std::string_view key, int value) {
    data().WriteData(key, value);
}

void PrefsDataManager::WriteData(std::string_view key, float value) {
    data().WriteData(key, value);
}

void PrefsDataManager::WriteData(std::string_view key, bool value) {
    data().WriteData(key, value ? 1 : 0);
}

std::string PrefsDataManager::ReadString(std::string_view key, std::string_view defaultValue) {
    return data().ReadString(key, defaultValue);
}

int PrefsDataManager::ReadInt(std::string_view key, int defaultValue) {
    return data().ReadInt(key, defaultValue);
}

float PrefsDataManager::ReadFloat(std::string_view key, float defaultValue) {
    return data().ReadFloat(key, defaultValue);
}

// The default takes the same route as a stored value: true is passed as 1, and a missing key
// returns that 1, which compares equal and gives true.
bool PrefsDataManager::ReadBool(std::string_view key, bool defaultValue) {
    return data().ReadInt(key, defaultValue ? 1 : 0) == 1;
}

void PrefsDataManager::DeleteData(std::string_view key) {
    data().DeleteData(key);
}

void PrefsDataManager::Erase() {
    data().Erase();
}

void PrefsDataManager::Save() {
    data().Save();
}

} // namespace Kestrel::Framework::Device
