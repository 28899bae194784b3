#pragma once
// The engine's part of the command line:
//
//   --headless           no window, virtual clock
//   --frames N           headless: run N frames (default 600), N >= 0
//   --fixed-dt S         headless: seconds per frame (default 1/60), 0 < S <= 10
//   --lang LOCALE        the device language as a locale name ("fr_FR", "zh-Hant", "pt")
//   --data-dir DIR       the packaged-assets folder instead of the built-in one
//
// Arguments the engine does not know are left for the application (unknown()). A bad value is
// reported in error() and leaves the option at its default.
#include <string>
#include <vector>

namespace Engine {

class EngineOptions {
public:
    static EngineOptions Parse(int argc, const char* const* argv);

    bool headless = false;
    int frames = 600;
    float fixedDt = 1.0f / 60.0f;
    std::string lang;
    std::string dataDir;

    const std::string& error() const { return m_Error; }
    const std::vector<std::string>& unknown() const { return m_Unknown; }

    // Installs lang and dataDir (LocalizationManager, Application) when given.
    void Apply() const;

private:
    std::string m_Error;
    std::vector<std::string> m_Unknown;
};

} // namespace Engine
