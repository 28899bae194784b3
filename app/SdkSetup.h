#pragma once
// Which SDK roles and device services the run uses.
//
//   standalone  the desktop build's own roles: every call answers at once, nothing native
//   simulated   the phone build's roles and device over an in-process stand-in of the native
//               Java plug-in, which answers with the plug-in's messages in later frames
//
// Install before the first scene (its receivers build the SDK facade when they wake);
// Uninstall after the last frame.
#include <memory>
#include <string_view>

enum class SdkMode { Standalone, Simulated };

class SdkSetup {
public:
    // "standalone" or "simulated"; false for anything else.
    static bool ParseMode(std::string_view text, SdkMode& mode);

    static void Install(SdkMode mode);
    static void Uninstall();
};
