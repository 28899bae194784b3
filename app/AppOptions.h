#pragma once
// The game's own part of the command line; the engine takes its options first (EngineOptions)
// and leaves the rest here.
//
//   --save-dir DIR       keep the save (the preference store) in DIR
//   --sdk MODE           simulated (default: the phone build's SDK roles over an in-process
//                        stand-in of the native plug-in, which shows test ads) or standalone (the
//                        build without the plug-in: no ads)
//   --sdk-outcome KIND=OUTCOME
//                        what the simulated plug-in answers for one ad kind (rewarded,
//                        interstitial, banner, feed, splash): fill, nofill, error CODE, noclose;
//                        may be repeated
//   --script FILE        play FILE (see game/scene/script/ScriptParser.h), then end; exit code 3
//                        for a bad line or target. The login runs on its own first (an
//                        automatic login, no panel shown) and the script begins once the game
//                        scene takes input
//   --from-start         with --script: the script plays from the login scene instead
//   --dump-state FILE    with --script: write the game's state as JSON to FILE when the run ends
//   --screenshot PATH    draw --frames frames on the virtual clock in the window (also under
//                        SDL_VIDEODRIVER=offscreen), write the picture to PATH, exit
//   --backend-url URL    the backend's base URL (http or https), "none" for no network, or
//                        "embedded" (the default) for the development backend inside the game
//   --debug-crash KIND   native: a real invalid memory access in the first frame (the native
//                        crash capture writes its record, the process dies of SIGSEGV);
//                        exception: an exception thrown from a component's Update, which is
//                        reported and the game goes on
//   --backend-timeout S  the backend requests' time-out in seconds (default: data/XML/Backend.xml)
//   --define KEY=VALUE   overrides a define switch of XML/DefineConfig.xml (true or false), e.g.
//                        SupportOfflineVersion=true; may be repeated
//   --permission ANSWER  what the simulated plug-in answers a permission request: grant (the
//                        default), deny or deny-forever
//   --seed N             seed the one random source (0 to 4294967295): the same script on the
//                        same save then plays out the same way
//   --skip-tutorial      mark the first-run tutorial completed in the save before the game
//                        starts (scripts of other features begin on an unguided board)
//   --help               print the options and exit
#include "app/SdkSetup.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct AppOptions {
    std::string saveDir;
    SdkMode sdk = SdkMode::Simulated;
    std::vector<std::string> sdkOutcomes; // --sdk-outcome texts, checked
    std::string screenshot;
    std::string script;
    std::string dumpState;
    std::optional<std::string> backendUrl;
    std::string debugCrash;    // "", "native" or "exception"
    double backendTimeout = 0; // seconds; 0: the configured one
    bool fromStart = false;
    bool skipTutorial = false;
    std::vector<std::pair<std::string, bool>> defines; // --define, checked
    std::string permission = "grant";
    std::optional<std::uint32_t> seed;
    bool help = false;
    std::string error; // the first bad or unknown argument, empty when all were understood

    static AppOptions Parse(const std::vector<std::string>& arguments);
    static const char* Usage();
};
