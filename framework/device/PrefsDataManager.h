#pragma once
// The framework's typed preference store: a static facade that forwards every call to one
// IPrefsData back end, an EnginePrefsData created on first use and kept for the process.
//
// Booleans are stored as the integers 1 (true) and 0 (false) under the key itself and read
// back as true exactly when the stored integer is 1; so 2 or -1 read as false, and a key that
// holds a string or float reads as the default. Writes are not flushed by themselves: call
// Save after a group of writes that must survive a crash. Main thread only; no locks.
//
// The store's location is the engine's (Engine::PlayerPrefs); tests open a temporary one there.
#include "framework/device/IPrefsData.h"

#include <string>
#include <string_view>

namespace Kestrel::Framework::Device {

class PrefsDataManager {
public:
    PrefsDataManager() = delete;

    // Presence and writes.
    static bool HasData(std::string_view key);
    static void WriteData(std::string_view key, std::string_view value);
    static void WriteData(std::string_view key, const char* value); // a literal is text, not a bool
    static void WriteData(std::string_view key, int value);
    static void WriteData(std::string_view key, float value);
    static void WriteData(std::string_view key, bool value); // stored as 1 or 0

    // Reads, with the caller's default for a missing key or one of another kind.
    static std::string ReadString(std::string_view key, std::string_view defaultValue);
    static int ReadInt(std::string_view key, int defaultValue);
    static float ReadFloat(std::string_view key, float defaultValue);
    static bool ReadBool(std::string_view key, bool defaultValue); // true exactly when 1 is read

    // Removal and flushing.
    static void DeleteData(std::string_view key);
    static void Erase();
    static void Save();

private:
    static IPrefsData& data();
};

} // namespace Kestrel::Framework::Device
