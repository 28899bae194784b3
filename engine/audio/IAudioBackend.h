#pragma once
// The seam between the audio players (AudioSource) and the sound output. A voice is one playing
// sound; its id stays unique for the run, so a stale id is simply not playing any more.
// Volumes are 0..1. Two implementations: SdlAudioBackend (SDL2_mixer) for the window build and
// NullAudioBackend for headless runs and tests, which keeps the same state without a device.
#include <cstdint>

namespace Engine {

class AudioClip;

using VoiceId = std::uint64_t; // 0: no voice

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;

    // Voices. Play returns 0 when the sound cannot be started (no free voice, bad clip).
    virtual VoiceId Play(const AudioClip& clip, bool loop, float volume) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;

    // The whole output (the app in the background).
    virtual void SetPaused(bool paused) = 0;
    virtual bool paused() const = 0;

    // A clip is going away: stop its voices and free the back end's copy.
    virtual void OnClipReleased(std::uint64_t clipId) = 0;

    // Once per frame (EngineLoop): work that waits for something, such as a track waiting for
    // its clip to be ready.
    virtual void Update() {}
};

} // namespace Engine
