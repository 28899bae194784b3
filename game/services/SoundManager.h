#pragma once
// The game's one sound service, one per scene (Singleton). It owns two players: music (one
// looping track at a time, at volume 0.6) and effects (one-shots that overlap, at volume 1.0).
// Game code names sounds by identifier (AudioEnums); each identifier has a list of clips that
// SoundRegister components fill from the scene, and every play draws one of them uniformly at
// random (Engine::Random), so repeated effects vary. A clip listed twice is drawn twice as often;
// an identifier whose list empties is forgotten.
//
// Switches: the settings panel's Contains::IsSoundOn / IsMusicOn. Switching a player off fades it
// to 0 and then mutes it; switching on unmutes it and fades back to its level. A switched-off
// music player keeps playing silently, so switching on resumes the track where it is. These
// on/off fades run in real time (an advertisement that freezes game time does not stop them);
// the fades of a track change and of StopMusic run in game time. Every fade lasts 0.5 s.
//
// Track changes (PlayMusic): first every running tween of the music player completes (a pending
// stop stops, a pending switch-off mutes, a pending track change starts its track); then the
// player fades out, takes the drawn clip and fades in. The same track asked again without reset
// keeps playing untouched.
//
// Background: going there fades both players out and mutes them whatever the switches say;
// coming back applies the switches again (music first), so a player whose switch is off stays
// muted.
//
// Players assigned in the scene are used as they are and must live as long as the service; a
// missing one is added to the service's own object when it wakes (music first, then effects).
// Everything else plays sounds through SoundManagerExtension.
#include "engine/scene/Singleton.h"
#include "game/core/AudioEnums.h"
#include "game/services/MusicProperties.h"
#include "game/services/SoundProperties.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Engine {
class AudioClip;
class AudioSource;
} // namespace Engine

class SoundManager : public Singleton<SoundManager> {
public:
    static constexpr float SoundVolume = 1.0f;
    static constexpr float MusicVolume = 0.6f;
    static constexpr float FadeDuration = 0.5f;

    SoundManager();                          // installs the sound fronts' answers on first use
    SoundManager(const SoundManager& other); // the assigned players only, no clips

    // The players (scene data; filled in when the service wakes).
    Engine::AudioSource* _MusicAudioSource = nullptr;
    Engine::AudioSource* _SoundAudioSource = nullptr;

    // Clip lists. A record without a clip is ignored.
    void RegisterSound(const SoundProperties& sound);
    void RegisterMusic(const MusicProperties& music);
    void RemoveSound(const SoundProperties& sound); // first occurrence of the clip
    void RemoveMusic(const MusicProperties& music);
    std::size_t SoundClipCount(AudioEnums::SoundId id) const;
    std::size_t MusicClipCount(AudioEnums::MusicId id) const;

    // Playing.
    void PlaySound(AudioEnums::SoundId id);
    void PlayMusic(AudioEnums::MusicId id, bool IsLoop, bool IsReset);
    void StopMusic();

    // Switches: on or off, always with a fade.
    void SetStateSound(bool isEnable);
    void SetStateMusic(bool isEnable);
    void EnableSound(bool IsUseAnimation);
    void DisableSound(bool IsUseAnimation);
    void EnableMusic(bool IsUseAnimation);
    void DisableMusic(bool IsUseAnimation);

    // Lifecycle.
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    using Clip = std::shared_ptr<Engine::AudioClip>;
    using ClipList = std::vector<Clip>;
    using ClipMap = std::unordered_map<std::int32_t, ClipList>;

    static void Register(ClipMap& map, std::int32_t id, const Clip& clip);
    static void Remove(ClipMap& map, std::int32_t id, const Clip& clip);
    static const Clip* Draw(const ClipMap& map, std::int32_t id); // nullptr when the id has no clip
    static std::size_t Count(const ClipMap& map, std::int32_t id);

    void Enable(Engine::AudioSource* player, float level, bool IsUseAnimation);
    void Disable(Engine::AudioSource* player, bool IsUseAnimation, void (SoundManager::*mute)());
    void MuteSoundPlayer();
    void MuteMusicPlayer();
    void StartTrack(const Clip& clip, bool IsLoop);
    void StopMusicPlayer();

    ClipMap _SoundDictionary;
    ClipMap _MusicDictionary;
};
