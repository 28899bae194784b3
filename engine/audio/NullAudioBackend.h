#pragma once
// Audio output without a device: voices are kept with their clip, loop flag and volume, and a
// voice that does not loop ends once its clip's length has passed on the engine's clock
// (Time::realtimeSinceStartup, the virtual clock in headless runs), not counting time spent
// paused. Tests read what is playing through the inspection calls.
#include "engine/audio/IAudioBackend.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class NullAudioBackend final : public IAudioBackend {
public:
    struct Voice {
        VoiceId id = 0;
        std::uint64_t clipId = 0;
        std::string clipName;
        double length = 0.0;
        double started = 0.0; // clock seconds, moved on by pauses
        bool loop = false;
        float volume = 1.0f;
    };

    VoiceId Play(const AudioClip& clip, bool loop, float volume) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetPaused(bool paused) override;
    bool paused() const override { return m_Paused; }
    void OnClipReleased(std::uint64_t clipId) override;

    // Inspection.
    const Voice* Find(VoiceId voice) const; // nullptr once it ended
    int playingCount() const;
    int playCount() const { return m_Plays; } // Play calls that started a voice
    const std::string& lastClipName() const { return m_LastClip; }
    void Reset(); // no voices, ids and counters from zero, not paused

private:
    void Expire() const;
    double Now() const;

    mutable std::vector<Voice> m_Voices;
    VoiceId m_Next = 0;
    int m_Plays = 0;
    std::string m_LastClip;
    bool m_Paused = false;
    double m_PausedAt = 0.0;
};

} // namespace Engine
