#pragma once
// The audio output in use. Until one is installed it is a NullAudioBackend owned here, so
// headless runs and tests play "silently" with full state. The window build installs an
// SdlAudioBackend at start and uninstalls it before exit; players must not outlive the
// installation they played on (EngineLoop::Shutdown destroys every scene first).
#include "engine/audio/IAudioBackend.h"

#include <memory>

namespace Engine {

class NullAudioBackend;

class AudioBackend {
public:
    static IAudioBackend& Current();
    // Installs a back end (nullptr: back to the null one) and returns the previous installed one.
    static std::unique_ptr<IAudioBackend> Install(std::unique_ptr<IAudioBackend> backend);
    static bool IsNull();
    // The built-in null back end (tests inspect its voices).
    static NullAudioBackend& Null();
};

} // namespace Engine
