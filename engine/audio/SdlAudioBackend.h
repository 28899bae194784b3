#pragma once
// Sound output through SDL2_mixer: 44.1 kHz stereo, 32 mixing channels, the first four kept for
// looping sounds (music) so that a burst of effects can never take the music's channel. A clip is
// converted to the device's format once, on its first play (a WAV image in memory handed to the
// mixer), and freed when the clip goes.
//
// Voices: a voice id names a channel and the play that started on it; once the channel has
// finished or been reused the id simply stops playing. A clip that is not ready yet plays
// nothing: an effect is dropped, a looping track waits and starts in the first Update after its
// sound is ready, under the voice id it was given. Everything runs on the main thread; the
// mixer's own thread only reads the converted samples.
#include "engine/audio/IAudioBackend.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace Engine {

class SdlAudioBackend final : public IAudioBackend {
public:
    static constexpr int kChannels = 32;
    static constexpr int kLoopChannels = 4;

    // Opens the audio device; nullptr (and the reason in error) when there is none.
    static std::unique_ptr<SdlAudioBackend> Open(std::string* error = nullptr);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    VoiceId Play(const AudioClip& clip, bool loop, float volume) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetPaused(bool paused) override;
    bool paused() const override { return m_Paused; }
    void OnClipReleased(std::uint64_t clipId) override;
    void Update() override; // starts the tracks whose sound became ready

    // Converted clips held (tests).
    int chunkCount() const { return static_cast<int>(m_Chunks.size()); }

private:
    SdlAudioBackend() = default;
    // A looping track asked for before its clip was ready; its voice id carries kWaitingVoice.
    struct Waiting {
        const AudioClip* clip; // alive: releasing a clip drops its waiting tracks first
        std::uint64_t clipId;
        float volume;
        std::uint64_t ticket;
    };
    static constexpr VoiceId kWaitingVoice = VoiceId{1} << 63;

    VoiceId Start(const AudioClip& clip, bool loop, float volume);
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    VoiceId Resolve(VoiceId voice) const; // a waiting voice that started: its channel's voice
    Waiting* FindWaiting(VoiceId voice);
    int ChannelOf(VoiceId voice) const; // -1 when the voice is not on its channel any more

    std::unordered_map<std::uint64_t, Mix_Chunk*> m_Chunks;
    std::vector<std::uint64_t> m_ChannelClip; // clip id per channel
    std::vector<std::uint32_t> m_ChannelPlay; // play count per channel, part of the voice id
    bool m_Paused = false;
    std::vector<Waiting> m_Waiting;
    std::vector<std::pair<VoiceId, VoiceId>> m_Started; // waiting voice -> the voice it became
    std::uint64_t m_NextWaiting = 0;
};

} // namespace Engine
