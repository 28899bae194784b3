#pragma once
// The scenes the program starts with. "Scene-Init" holds the persistent services that every
// later scene relies on: the SDK message receiver (whose waking builds the SDK facade, installs
// the logging back end and logs "GameApp Init") and the device message receiver.
class StartScenes {
public:
    static void Register();
};
