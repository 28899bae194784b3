/*
 * Keeps a map from name to shared clip that both registration calls write and Get reads; a pending
 * clip is listed before its sound exists.
 */
#include "engine/audio/AudioClips.h"

#include <map>
#include <utility>

namespace Engine {

namespace {
// std::less<> lets find take a string_view without building a std::string.
std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& Registry() {
    static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
    return clips;
}
} // namespace

std::shared_ptr<AudioClip> AudioClips::Register(std::string name, PcmClip pcm) {
    // The clip gets a copy of the name because the original is moved into the map key below.
    auto clip = AudioClip::Create(name, pcm);
    Registry()[std::move(name)] = clip;
    return clip;
}

std::shared_ptr<AudioClip> AudioClips::RegisterPending(std::string name) {
    auto clip = AudioClip::CreatePending(name);
    Registry()[std::move(name)] = clip;
    return clip;
}

std::shared_ptr<AudioClip> AudioClips::Get(std::string_view name) {
    auto& clips = Registry();
    auto found = clips.find(name);
    return found == clips.end() ? nullptr : found->second;
}

int AudioClips::Count() {
    return static_cast<int>(Registry().size());
}

void AudioClips::Clear() {
    // Drops only the registry's references; clips held elsewhere live on.
    Registry().clear();
}

} // namespace Engine
