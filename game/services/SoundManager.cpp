/*
 * Turns sound and music requests into work on two audio players, with fades whose completion
 * callbacks carry the next step. The fronts installed by the constructor look up the scene's
 * manager at each call and forward to it. Plays draw a clip from maps keyed by identifier, while
 * the switches and the background pause meet in Enable and Disable. Both paths move the volume of
 * the same music player, so PlayMusic, StopMusic, Enable and Disable first deal with the tweens
 * already on it. A player that is still null makes its requests do nothing.
 */
#include "game/services/SoundManager.h"

#include "engine/anim/TimedSystems.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "game/core/Contains.h"

#include <algorithm>
#include "framework/interface/GameFronts.h"
#include "game/core/SoundManagerExtension.h"

namespace {

// The sound fronts answer through the scene's sound manager, looked up as the fronts always
// found it (the known one, else the first active one of the loaded scenes), so they work from
// the first manager made on, whichever of its objects wakes first.
class SoundManagerLookup final : public ISoundService, public Kestrel::Framework::Interface::ISoundPause {
public:
    void PlaySound(AudioEnums::SoundId SoundId) override {
        if (SoundManager* sound = SoundManager::InstanceLookup())
            sound->PlaySound(SoundId);
    }
    void PlayMusic(AudioEnums::MusicId MusicId, bool IsLoop, bool IsReset) override {
        if (SoundManager* sound = SoundManager::InstanceLookup())
            sound->PlayMusic(MusicId, IsLoop, IsReset);
    }
    void SetStateSound(bool IsEnable) override {
        if (SoundManager* sound = SoundManager::InstanceLookup())
            sound->SetStateSound(IsEnable);
    }
    void SetStateMusic(bool IsEnable) override {
        if (SoundManager* sound = SoundManager::InstanceLookup())
            sound->SetStateMusic(IsEnable);
    }
    // Shares the path of a real trip to the background, so resuming applies the saved switches
    // instead of simply unmuting.
    void PauseSound(bool paused) override {
        if (SoundManager* sound = SoundManager::InstanceLookup())
            sound->OnApplicationPause(paused);
    }
};

// Function-local statics make this run once, however many managers are constructed. The lookup is
// declared before the tokens because statics are destroyed in reverse order, so it is still there
// when the tokens go.
void InstallFronts() {
    static SoundManagerLookup lookup;
    static const SoundServiceFront::Token service = SoundServiceFront::Install(lookup);
    static const Kestrel::Framework::Interface::SoundPauseFront::Token pause =
        Kestrel::Framework::Interface::SoundPauseFront::Install(lookup);
}

} // namespace

SoundManager::SoundManager() {
    InstallFronts();
}

namespace {
// Effects and music live in separate maps, so a sound and a music identifier with the same number
// do not collide.
constexpr std::int32_t Key(AudioEnums::SoundId id) {
    return static_cast<std::int32_t>(id);
}
constexpr std::int32_t Key(AudioEnums::MusicId id) {
    return static_cast<std::int32_t>(id);
}
} // namespace

// The copied pointers still name the original's players until OnCloned maps them. The clip maps
// start empty and have to be filled by registration.
SoundManager::SoundManager(const SoundManager& other)
    : Singleton<SoundManager>(other), _MusicAudioSource(other._MusicAudioSource),
      _SoundAudioSource(other._SoundAudioSource) {}

void SoundManager::OnCloned(const Engine::CloneMap& map) {
    _MusicAudioSource = map.MapComponent(_MusicAudioSource);
    _SoundAudioSource = map.MapComponent(_SoundAudioSource);
}

// --- Start-up and background ---------------------------------------------------------------------

void SoundManager::Awake() {
    if (_MusicAudioSource == nullptr)
        _MusicAudioSource = gameObject()->AddComponent<Engine::AudioSource>();
    if (_SoundAudioSource == nullptr)
        _SoundAudioSource = gameObject()->AddComponent<Engine::AudioSource>();
    // Runs after both players are in place, because Enable and Disable skip a null player and the
    // saved switch would be lost.
    SetStateSound(Contains::IsSoundOn());
    SetStateMusic(Contains::IsMusicOn());
}

void SoundManager::OnApplicationPause(bool paused) {
    if (paused) {
        // Both calls ask for the animated form, so muting waits for the end of the fade. Coming
        // back earlier goes through Enable or Disable, which kill that fade first.
        DisableMusic(true);
        DisableSound(true);
    } else {
        SetStateMusic(Contains::IsMusicOn());
        SetStateSound(Contains::IsSoundOn());
    }
}

// --- Clip lists ----------------------------------------------------------------------------------

void SoundManager::Register(ClipMap& map, std::int32_t id, const Clip& clip) {
    // The test comes before map[id], which would otherwise create an empty list for the
    // identifier.
    if (clip)
        map[id].push_back(clip);
}

void SoundManager::Remove(ClipMap& map, std::int32_t id, const Clip& clip) {
    const auto it = map.find(id);
    if (it == map.end())
        return;
    ClipList& clips = it->second;
    // Compares shared pointers, so only the very same clip object matches, not another one with an
    // equal name. Removing A from [A, B, A] leaves [B, A].
    if (const auto found = std::find(clips.begin(), clips.end(), clip); found != clips.end())
        clips.erase(found);
    if (clips.empty())
        map.erase(it);
}

// The result points into the map's own list, so it holds only until that list changes; copy the
// clip to keep it longer.
const SoundManager::Clip* SoundManager::Draw(const ClipMap& map, std::int32_t id) {
    const auto it = map.find(id);
    if (it == map.end() || it->second.empty())
        return nullptr;
    const ClipList& clips = it->second;
    // Relies on Range leaving out its upper bound: three clips pass 0 and 3, and the index has to
    // stay within 0 to 2.
    return &clips[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(clips.size())))];
}

std::size_t SoundManager::Count(const ClipMap& map, std::int32_t id) {
    const auto it = map.find(id);
    return it == map.end() ? 0 : it->second.size();
}

void SoundManager::RegisterSound(const SoundProperties& sound) {
    Register(_SoundDictionary, Key(sound.SoundId), sound.AudioClip);
}

void SoundManager::RegisterMusic(const MusicProperties& music) {
    Register(_MusicDictionary, Key(music.MusicId), music.AudioClip);
}

void SoundManager::RemoveSound(const SoundProperties& sound) {
    Remove(_SoundDictionary, Key(sound.SoundId), sound.AudioClip);
}

void SoundManager::RemoveMusic(const MusicProperties& music) {
    Remove(_MusicDictionary, Key(music.MusicId), music.AudioClip);
}

std::size_t SoundManager::SoundClipCount(AudioEnums::SoundId id) const {
    return Count(_SoundDictionary, Key(id));
}

std::size_t SoundManager::MusicClipCount(AudioEnums::MusicId id) const {
    return Count(_MusicDictionary, Key(id));
}

// --- Playing -------------------------------------------------------------------------------------

void SoundManager::PlaySound(AudioEnums::SoundId id) {
    // The sound switch is not consulted here; when effects are off, it is the player's mute that
    // keeps the one-shot silent.
    if (_SoundAudioSource == nullptr)
        return;
    if (const Clip* clip = Draw(_SoundDictionary, Key(id)))
        _SoundAudioSource->PlayOneShot(*clip);
}

void SoundManager::PlayMusic(AudioEnums::MusicId id, bool IsLoop, bool IsReset) {
    Engine::AudioSource* player = _MusicAudioSource;
    if (player == nullptr)
        return;
    // Comes before the clip comparison below, since completing a pending track change runs
    // StartTrack and so changes the clip the player holds.
    Engine::Tweens().Complete(player);
    const Clip* drawn = Draw(_MusicDictionary, Key(id));
    if (drawn == nullptr)
        return;
    // Compares the drawn clip, not the identifier. If an identifier lists clips A and B and A is
    // playing, asking for it again keeps A when A is drawn but changes track when B is drawn.
    if (player->clip() && !IsReset && player->clip()->name() == (*drawn)->name())
        return;
    // Takes a shared copy, because the drawn pointer leads into the map and a SoundRegister may
    // remove that entry during the 0.5 s fade. The callback also uses this, hence the link to the
    // service.
    Clip clip = *drawn;
    Engine::Tweens()
        .Fade(*player, 0.0f, FadeDuration)
        ->SetLink(this)
        ->OnComplete([this, clip = std::move(clip), IsLoop] { StartTrack(clip, IsLoop); });
}

// Runs when the fade-out ends, with the volume at 0, so the new clip starts silent and rises to
// 0.6. The mute flag is left alone: a track started while music is switched off plays on unheard.
void SoundManager::StartTrack(const Clip& clip, bool IsLoop) {
    Engine::AudioSource* player = _MusicAudioSource;
    if (player == nullptr)
        return;
    player->SetClip(clip);
    player->SetLoop(IsLoop);
    player->Play();
    Engine::Tweens().Fade(*player, MusicVolume, FadeDuration)->SetLink(this);
}

void SoundManager::StopMusic() {
    Engine::AudioSource* player = _MusicAudioSource;
    if (player == nullptr)
        return;
    Engine::Tweens().Kill(player, true);
    // Stopping waits for the end of the fade, so the music does not break off abruptly.
    Engine::Tweens()
        .Fade(*player, 0.0f, FadeDuration)
        ->SetLink(this)
        ->OnComplete({this, &SoundManager::StopMusicPlayer});
}

void SoundManager::StopMusicPlayer() {
    if (_MusicAudioSource != nullptr)
        _MusicAudioSource->Stop();
}

// --- Switches ------------------------------------------------------------------------------------

void SoundManager::SetStateSound(bool isEnable) {
    if (isEnable)
        EnableSound(true);
    else
        DisableSound(true);
}

void SoundManager::SetStateMusic(bool isEnable) {
    if (isEnable)
        EnableMusic(true);
    else
        DisableMusic(true);
}

void SoundManager::EnableSound(bool IsUseAnimation) {
    Enable(_SoundAudioSource, SoundVolume, IsUseAnimation);
}

void SoundManager::DisableSound(bool IsUseAnimation) {
    Disable(_SoundAudioSource, IsUseAnimation, &SoundManager::MuteSoundPlayer);
}

void SoundManager::EnableMusic(bool IsUseAnimation) {
    Enable(_MusicAudioSource, MusicVolume, IsUseAnimation);
}

void SoundManager::DisableMusic(bool IsUseAnimation) {
    Disable(_MusicAudioSource, IsUseAnimation, &SoundManager::MuteMusicPlayer);
}

// Kills a switch-off fade that may still be running, whose callback would otherwise mute the
// player after it was switched on. Unmuting comes before the fade so that the rise can be heard.
void SoundManager::Enable(Engine::AudioSource* player, float level, bool IsUseAnimation) {
    if (player == nullptr)
        return;
    player->SetMute(false);
    Engine::Tweens().Kill(player);
    if (IsUseAnimation)
        Engine::Tweens().Fade(*player, level, FadeDuration)->SetUpdate(true)->SetLink(this);
    else
        player->SetVolume(level);
}

// The mute argument names the member to call when the fade ends, one for each player, because the
// callback is bound to this service and takes no player. Only the fade path uses it.
void SoundManager::Disable(Engine::AudioSource* player, bool IsUseAnimation, void (SoundManager::*mute)()) {
    if (player == nullptr)
        return;
    Engine::Tweens().Kill(player);
    if (IsUseAnimation) {
        Engine::Tweens()
            .Fade(*player, 0.0f, FadeDuration)
            ->SetUpdate(true)
            ->SetLink(this)
            ->OnComplete({this, mute});
    } else {
        // The volume goes to 0 as well, so a later animated Enable rises from silence, for music
        // from 0 to 0.6, instead of starting at full level.
        player->SetMute(true);
        player->SetVolume(0.0f);
    }
}

void SoundManager::MuteSoundPlayer() {
    if (_SoundAudioSource != nullptr)
        _SoundAudioSource->SetMute(true);
}

// Completion callback of the music fade in Disable. It changes only the mute flag, so the track
// keeps its position.
void SoundManager::MuteMusicPlayer() {
    if (_MusicAudioSource != nullptr)
        _MusicAudioSource->SetMute(true);
}
