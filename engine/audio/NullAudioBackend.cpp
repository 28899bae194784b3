/*
 * Simulates playback using only a list of voices and the clock. There is no per-frame update:
 * voices whose time has run out are dropped when a voice is started, looked up or counted. Pausing
 * freezes the time that ages are measured against, and resuming shifts the start times by the
 * length of the pause.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace Engine {

double NullAudioBackend::Now() const {
    return m_Paused ? m_PausedAt : Time::realtimeSinceStartup();
}

void NullAudioBackend::Expire() const {
    // Erases from the mutable list even in const queries, so a pointer returned by Find must not
    // be kept across later calls.
    const double now = Now();
    std::erase_if(m_Voices, [now](const Voice& v) { return !v.loop && now - v.started >= v.length; });
}

VoiceId NullAudioBackend::Play(const AudioClip& clip, bool loop, float volume) {
    if (!clip.IsReady() || clip.samples().empty())
        return 0; // not ready: silent, and never played late
    Expire();
    Voice voice;
    // The first id is 1, which leaves 0 to mean that nothing started.
    voice.id = ++m_Next;
    voice.clipId = clip.id();
    voice.clipName = clip.name();
    voice.length = clip.length();
    voice.started = Now();
    voice.loop = loop;
    voice.volume = std::clamp(volume, 0.0f, 1.0f);
    m_Voices.push_back(std::move(voice));
    ++m_Plays;
    m_LastClip = clip.name();
    return m_Voices.back().id;
}

void NullAudioBackend::Stop(VoiceId voice) {
    std::erase_if(m_Voices, [voice](const Voice& v) { return v.id == voice; });
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    for (Voice& v : m_Voices)
        if (v.id == voice)
            v.volume = std::clamp(volume, 0.0f, 1.0f);
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
    return Find(voice) != nullptr;
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const {
    Expire();
    for (const Voice& v : m_Voices)
        if (v.id == voice)
            return &v;
    return nullptr;
}

int NullAudioBackend::playingCount() const {
    Expire();
    return static_cast<int>(m_Voices.size());
}

void NullAudioBackend::SetPaused(bool paused) {
    if (paused == m_Paused)
        return;
    if (paused) {
        m_PausedAt = Time::realtimeSinceStartup();
        m_Paused = true;
        return;
    }
    // Time spent paused does not count towards any voice's length.
    const double away = Time::realtimeSinceStartup() - m_PausedAt;
    // Paused at 5 s and resumed at 8 s, a voice started at 4 s moves to 7 s and is still 1 s old.
    for (Voice& v : m_Voices)
        v.started += away;
    m_Paused = false;
}

void NullAudioBackend::OnClipReleased(std::uint64_t clipId) {
    std::erase_if(m_Voices, [clipId](const Voice& v) { return v.clipId == clipId; });
}

void NullAudioBackend::Reset() {
    m_Voices.clear();
    // Ids start over at 1, so those obtained before a reset must not be used afterwards.
    m_Next = 0;
    m_Plays = 0;
    m_LastClip.clear();
    m_Paused = false;
}

} // namespace Engine
