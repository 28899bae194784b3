#pragma once
// IPrefsData over the engine's preference store (Engine::PlayerPrefs), one call per operation.
// It has no state of its own, so every instance sees the same store, on every platform.
#include "framework/device/IPrefsData.h"

namespace Kestrel::Framework::Device {

class EnginePrefsData final : public IPrefsData {
public:
    bool HasData(std::string_view key) override;
    void WriteData(std::string_view key, std::string_view value) override;
    void WriteData(std::string_view key, int value) override;
    void WriteData(std::string_view key, float value) override;
    std::string ReadString(std::string_view key, std::string_view defaultValue) override;
    int ReadInt(std::string_view key, int defaultValue) override;
    float ReadFloat(std::string_view key, float defaultValue) override;
    void DeleteData(std::string_view key) override;
    void Erase() override;
    void Save() override;
};

} // namespace Kestrel::Framework::Device
