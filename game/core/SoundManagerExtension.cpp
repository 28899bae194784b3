/*
 * Routes effects to an installed player if there is one and otherwise to the sound service; music
 * and the switches go straight to the service. A SoundPlayerHook installs itself as that player on
 * construction and passes the sound number to its delegate.
 */
#include "game/core/SoundManagerExtension.h"

void SoundManagerExtension::PlayAudioSound(const void* owner, AudioEnums::SoundId SoundId) {
    PlayAudioSound(owner, static_cast<std::int32_t>(SoundId));
}

void SoundManagerExtension::PlayAudioSound(const void* owner, std::int32_t SoundId) {
    (void)owner;
    if (ISoundPlayer* player = SoundPlayerFront::Get()) {
        player->PlayAudioSound(SoundId);
        return;
    }
    SoundServiceFront::Call(&ISoundService::PlaySound, static_cast<AudioEnums::SoundId>(SoundId));
}

void SoundManagerExtension::PlayAudioMusic(const void* owner, AudioEnums::MusicId MusicId, bool IsLoop,
                                           bool IsReset) {
    (void)owner;
    SoundServiceFront::Call(&ISoundService::PlayMusic, MusicId, IsLoop, IsReset);
}

void SoundManagerExtension::SetStateSound(bool IsEnable) {
    SoundServiceFront::Call(&ISoundService::SetStateSound, IsEnable);
}

void SoundManagerExtension::SetStateMusic(bool IsEnable) {
    SoundServiceFront::Call(&ISoundService::SetStateMusic, IsEnable);
}

bool SoundManagerExtension::IsInstalled() {
    return SoundPlayerFront::IsInstalled();
}

// m_Token is declared after m_Play, so the delegate is ready before the hook is installed and
// outlives the token on destruction.
SoundPlayerHook::SoundPlayerHook(SoundManagerExtension::SoundPlayer play)
    : m_Play(std::move(play)), m_Token(SoundPlayerFront::Install(*this)) {}

// With an empty delegate the effect is dropped, since the caller does not fall back to the
// service.
void SoundPlayerHook::PlayAudioSound(std::int32_t SoundId) {
    // A copy: the player may destroy its hook while it plays.
    if (const SoundManagerExtension::SoundPlayer play = m_Play)
        play(SoundId);
}
