#pragma once
// The scenes the program starts with. "Scene-Init" holds the persistent services that every
// later scene relies on: the SDK message receiver (whose waking builds the SDK facade, installs
// the logging back end and logs "GameApp Init"), the device message receiver, the ad manager
// with the game's ad callback registry, and, with the simulated plug-in, its test-ad overlay.
class StartScenes {
public:
    static void Register();
};
