#pragma once
// An audio player on a scene object: one clip it plays with Play (looping or once) and any
// number of overlapping one-shots (PlayOneShot), all at the player's volume and silenced
// together by mute. A muted player keeps playing silently, so unmuting resumes the music where
// it is instead of restarting it. Volume changes (and fade tweens, IVolumeTarget) reach the
// sounds already playing.
//
// Playback goes through the installed audio back end (AudioBackend). Disabling or destroying
// the player stops everything it plays.
#include "engine/anim/IVolumeTarget.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/IAudioBackend.h"
#include "engine/scene/Component.h"

#include <array>
#include <memory>

namespace Engine {

class AudioSource : public Component, public IVolumeTarget {
public:
    static constexpr int kMaxOneShots = 16; // tracked for volume changes; older ones play on

    AudioSource() = default;
    AudioSource(const AudioSource& other);

    // The clip of Play.
    const std::shared_ptr<AudioClip>& clip() const { return m_Clip; }
    void SetClip(std::shared_ptr<AudioClip> clip) { m_Clip = std::move(clip); }

    // Settings.
    bool loop() const { return m_Loop; }
    void SetLoop(bool loop) { m_Loop = loop; }
    float volume() const { return m_Volume; }
    void SetVolume(float volume);
    bool mute() const { return m_Mute; }
    void SetMute(bool mute);
    bool playOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool play) { m_PlayOnAwake = play; }

    // Playback.
    void Play(); // the clip from its start (a clip already playing restarts)
    void Stop(); // the clip and every one-shot
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    bool isPlaying() const; // the clip of Play
    int oneShotsPlaying() const;

    // IVolumeTarget.
    float GetTweenVolume() const override { return m_Volume; }
    void SetTweenVolume(float volume) override { SetVolume(volume); }

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot {
        VoiceId voice = 0;
        float scale = 1.0f;
        std::shared_ptr<AudioClip> clip; // kept alive while it plays
    };
    float Effective(float scale) const { return m_Mute ? 0.0f : m_Volume * scale; }
    void ApplyVolume();

    std::shared_ptr<AudioClip> m_Clip;
    std::shared_ptr<AudioClip> m_PlayingClip;
    VoiceId m_Voice = 0;
    std::array<OneShot, kMaxOneShots> m_OneShots{};
    bool m_Loop = false;
    float m_Volume = 1.0f;
    bool m_Mute = false;
    bool m_PlayOnAwake = false;
};

} // namespace Engine
