/*
 * Turns a player's settings into back-end voices. Play owns one main voice, while PlayOneShot
 * records its voices in a fixed set of slots. Volume and mute changes go through ApplyVolume to
 * the recorded voices, and disabling or destroying the player ends in Stop.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioBackend.h"

#include <algorithm>

namespace Engine {

// Copies the settings only: voice ids and slots stay empty, so a copy starts silent and cannot
// stop the original's sounds.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), m_Clip(other.m_Clip), m_Loop(other.m_Loop), m_Volume(other.m_Volume),
      m_Mute(other.m_Mute), m_PlayOnAwake(other.m_PlayOnAwake) {}

void AudioSource::SetVolume(float volume) {
    m_Volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
    m_Mute = mute;
    ApplyVolume();
}

void AudioSource::Play() {
    IAudioBackend& backend = AudioBackend::Current();
    // The old voice stops first, since replacing m_PlayingClip below may release the last
    // reference to the clip it plays.
    if (m_Voice != 0)
        backend.Stop(m_Voice);
    m_Voice = 0;
    // Holds the sounding clip separately, so SetClip during playback does not release it.
    m_PlayingClip = m_Clip;
    if (m_Clip)
        m_Voice = backend.Play(*m_Clip, m_Loop, Effective(1.0f));
}

void AudioSource::Stop() {
    IAudioBackend& backend = AudioBackend::Current();
    if (m_Voice != 0)
        backend.Stop(m_Voice);
    m_Voice = 0;
    m_PlayingClip.reset();
    for (OneShot& shot : m_OneShots) {
        if (shot.voice != 0)
            backend.Stop(shot.voice);
        shot = OneShot{};
    }
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip)
        return;
    IAudioBackend& backend = AudioBackend::Current();
    const float scale = std::max(0.0f, volumeScale);
    // With volume 0.5 and scale 0.8 the voice starts at 0.4. A muted player still starts it, at 0,
    // so unmuting can bring it in midway.
    const VoiceId voice = backend.Play(*clip, false, Effective(scale));
    if (voice == 0)
        return;
    // A free slot, or one whose sound has ended; when all are busy the sound plays untracked.
    for (OneShot& shot : m_OneShots)
        if (shot.voice == 0 || !backend.IsPlaying(shot.voice)) {
            // The scale is kept with the voice so that ApplyVolume can recompute its level from
            // the player's new volume.
            shot.voice = voice;
            shot.scale = scale;
            shot.clip = clip;
            return;
        }
}

bool AudioSource::isPlaying() const {
    return m_Voice != 0 && AudioBackend::Current().IsPlaying(m_Voice);
}

int AudioSource::oneShotsPlaying() const {
    const IAudioBackend& backend = AudioBackend::Current();
    int count = 0;
    for (const OneShot& shot : m_OneShots)
        if (shot.voice != 0 && backend.IsPlaying(shot.voice))
            ++count;
    return count;
}

void AudioSource::ApplyVolume() {
    IAudioBackend& backend = AudioBackend::Current();
    if (m_Voice != 0)
        backend.SetVolume(m_Voice, Effective(1.0f));
    for (const OneShot& shot : m_OneShots)
        if (shot.voice != 0)
            backend.SetVolume(shot.voice, Effective(shot.scale));
}

void AudioSource::Awake() {
    if (m_PlayOnAwake)
        Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

} // namespace Engine
