/*
 * Passes each typed preference operation straight to the static Engine::PlayerPrefs calls, with
 * keys and defaults unchanged.
 */
#include "framework/device/EnginePrefsData.h"

#include "engine/store/PlayerPrefs.h"

namespace Kestrel::Framework::Device {

using Engine::PlayerPrefs;

bool EnginePrefsData::HasData(std::string_view key) {
    return PlayerPrefs::HasKey(key);
}

// The value's type picks the overload and so the kind stored; read the key back with the matching
// Read method, or the default is returned.
void EnginePrefsData::WriteData(std::string_view key, std::string_view value) {
    PlayerPrefs::SetString(key, value);
}

void EnginePrefsData::WriteData(std::string_view key, int value) {
    PlayerPrefs::SetInt(key, value);
}

void EnginePrefsData::WriteData(std::string_view key, float value) {
    PlayerPrefs::SetFloat(key, value);
}

std::string EnginePrefsData::ReadString(std::string_view key, std::string_view defaultValue) {
    return PlayerPrefs::GetString(key, defaultValue);
}

int EnginePrefsData::ReadInt(std::string_view key, int defaultValue) {
    return PlayerPrefs::GetInt(key, defaultValue);
}

float EnginePrefsData::ReadFloat(std::string_view key, float defaultValue) {
    return PlayerPrefs::GetFloat(key, defaultValue);
}

void EnginePrefsData::DeleteData(std::string_view key) {
    PlayerPrefs::DeleteKey(key);
}

// Clears the whole engine store, including keys that other code wrote through PlayerPrefs
// directly.
void EnginePrefsData::Erase() {
    PlayerPrefs::DeleteAll();
}

void EnginePrefsData::Save() {
    PlayerPrefs::Save();
}

} // namespace Kestrel::Framework::Device
