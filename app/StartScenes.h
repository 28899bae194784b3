#pragma once
// The scenes the program starts with.
//
// "Scene-Init" holds the persistent services that every later scene relies on: the SDK message
// receiver (whose waking builds the SDK facade, installs the logging back end and logs
// "GameApp Init"), the device message receiver, the ad manager with the game's ad callback
// registry and the login's link to the ads, the HTTP component, the loading cover with its
// loading manager, with the simulated plug-in its test-ad overlay, and the login screen, whose
// controller runs the login and then leaves for "Scene-Loading".
//
// "Scene-Loading" holds the GameInstance that loads "Scene-Game" behind the cover.

namespace Engine {
class EngineLoop;
}

#include <string>

class StartScenes {
public:
    static void Register();

    // Reads the game scene's layout before anything runs: false, and why in error, when it is
    // missing, broken or lacks the objects the board stands on -- the game would have no board.
    static bool CheckGameLayout(std::string& error);
};
