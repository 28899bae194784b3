#pragma once
// Which SDK roles and device services the run uses.
//
//   standalone  the desktop build's own roles: every call answers at once, nothing native
//   simulated   the phone build's roles and device over an in-process stand-in of the native
//               Java plug-in, which answers with the plug-in's messages in later frames and
//               shows test ads (the desktop's default)
//
// Install before the first scene (its receivers build the SDK facade when they wake);
// Uninstall after the last frame.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum class SdkMode { Standalone, Simulated };

class SdkSetup {
public:
    // "standalone" or "simulated"; false for anything else.
    static bool ParseMode(std::string_view text, SdkMode& mode);

    // `adOutcomes`: "KIND=OUTCOME" texts for the simulated plug-in (see CheckAdOutcome).
    static void Install(SdkMode mode, const std::vector<std::string>& adOutcomes = {});
    // Whether a "KIND=OUTCOME" text is understood; `problem` says why not.
    static bool CheckAdOutcome(std::string_view text, std::string& problem);
    static void Uninstall();
};
