#pragma once
// The back end behind PrefsDataManager: a typed key-value store of strings, 32-bit integers
// and floats. Booleans are not a kind of their own; the facade maps them onto integers.
// Reads of a missing key return the caller's default; no operation reports errors.
#include <string>
#include <string_view>

namespace Kestrel::Framework::Device {

class IPrefsData {
public:
    virtual ~IPrefsData() = default;

    // Presence and writes (a write replaces any value of another kind under the same key).
    virtual bool HasData(std::string_view key) = 0;
    virtual void WriteData(std::string_view key, std::string_view value) = 0;
    virtual void WriteData(std::string_view key, int value) = 0;
    virtual void WriteData(std::string_view key, float value) = 0;

    // Reads: the stored value, or defaultValue when the key is missing or holds another kind.
    virtual std::string ReadString(std::string_view key, std::string_view defaultValue) = 0;
    virtual int ReadInt(std::string_view key, int defaultValue) = 0;
    virtual float ReadFloat(std::string_view key, float defaultValue) = 0;

    // Removal and flushing.
    virtual void DeleteData(std::string_view key) = 0; // a missing key: nothing happens
    virtual void Erase() = 0;                          // removes every key
    virtual void Save() = 0;                           // pending writes reach persistent storage
};

} // namespace Kestrel::Framework::Device
