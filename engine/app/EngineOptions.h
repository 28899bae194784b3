#pragma once
// The engine's part of the command line:
//
//   --headless           no window, virtual clock
//   --frames N           run N frames (headless default 600; in a window only when given), N >= 0
//   --fixed-dt S         headless: seconds per frame (default 1/60), MinFixedDt <= S <= MaxFixedDt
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

    // The range of --fixed-dt: below a millisecond a script's `wait 1s` would take thousands of
    // frames per second of game time (1e-30 would never end); above a second a frame jumps past
    // whole laps.
    static constexpr float MinFixedDt = 0.001f;
    static constexpr float MaxFixedDt = 1.0f;

    bool headless = false;
    int frames = 600;
    bool framesGiven = false; // --frames was on the command line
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
