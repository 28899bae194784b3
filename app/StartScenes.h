#pragma once
// The scenes the program starts with. "Scene-Init" holds the persistent services that every
// later scene relies on: the SDK message receiver (whose waking builds the SDK facade, installs
// the logging back end and logs "GameApp Init"), the device message receiver, the ad manager
// with the game's ad callback registry, and, with the simulated plug-in, its test-ad overlay.
namespace Engine {
class EngineLoop;
}

class StartScenes {
public:
    // Frames the game board may take to start before the start is given up.
    static constexpr int MaxStartFrames = 10;

    static void Register();

    // Steps frames of dt seconds until the loaded game scene's board has been built from the
    // save (its Start ran: usually the first frame), so that what follows -- a script's first
    // line, a state dump, the start-up summary -- sees the board the player sees. Returns the
    // frames stepped, or -1 when the scene has no board or it did not start within
    // MaxStartFrames.
    static int StartGameScene(Engine::EngineLoop& loop, float dt);
};
