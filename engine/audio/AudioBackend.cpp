/*
 * Keeps the one audio output of the process: the installed back end is used when there is one,
 * otherwise the built-in null one held beside it.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/audio/NullAudioBackend.h"

#include <utility>

namespace Engine {

namespace {
struct State {
    NullAudioBackend null;
    std::unique_ptr<IAudioBackend> installed;
};
State& Get() {
    // Never destroyed: clips held by statics may be released after main returns.
    static State* state = new State();
    return *state;
}
} // namespace

IAudioBackend& AudioBackend::Current() {
    State& s = Get();
    return s.installed ? *s.installed : static_cast<IAudioBackend&>(s.null);
}

std::unique_ptr<IAudioBackend> AudioBackend::Install(std::unique_ptr<IAudioBackend> backend) {
    State& s = Get();
    // The old back end leaves the slot before the new one enters, so it passes to the caller; a
    // discarded result is destroyed at once.
    std::unique_ptr<IAudioBackend> previous = std::move(s.installed);
    s.installed = std::move(backend);
    return previous;
}

bool AudioBackend::IsNull() {
    return !Get().installed;
}

NullAudioBackend& AudioBackend::Null() {
    return Get().null;
}

} // namespace Engine
