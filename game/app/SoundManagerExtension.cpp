/*
 * Directs sound calls to their receiver. Effects given as an enum value pass through the integer
 * overload, which prefers an installed player and otherwise asks the scene's sound service; music
 * and the switches go straight to the service. One shared record holds the installed player and
 * its owner.
 */
#include "game/app/SoundManagerExtension.h"

#include "game/app/SoundManager.h"

namespace {

struct Installed {
    const void* owner = nullptr;
    SoundManagerExtension::SoundPlayer playSound;
};

// Created on first use, so it is ready however early the first call comes.
Installed& Current() {
    static Installed installed;
    return installed;
}

} // namespace

void SoundManagerExtension::PlayAudioSound(const void* owner, AudioEnums::SoundId SoundId) {
    PlayAudioSound(owner, static_cast<std::int32_t>(SoundId));
}

void SoundManagerExtension::PlayAudioSound(const void* owner, std::int32_t SoundId) {
    (void)owner;
    // A copy: the player may uninstall itself while it plays.
    if (const SoundPlayer play = Current().playSound) {
        play(SoundId);
        return;
    }
    if (SoundManager* sound = SoundManager::InstanceLookup())
        sound->PlaySound(static_cast<AudioEnums::SoundId>(SoundId));
}

void SoundManagerExtension::PlayAudioMusic(const void* owner, AudioEnums::MusicId MusicId, bool IsLoop,
                                           bool IsReset) {
    (void)owner;
    if (SoundManager* sound = SoundManager::InstanceLookup())
        sound->PlayMusic(MusicId, IsLoop, IsReset);
}

void SoundManagerExtension::SetStateSound(bool IsEnable) {
    if (SoundManager* sound = SoundManager::InstanceLookup())
        sound->SetStateSound(IsEnable);
}

void SoundManagerExtension::SetStateMusic(bool IsEnable) {
    if (SoundManager* sound = SoundManager::InstanceLookup())
        sound->SetStateMusic(IsEnable);
}

// Replaces any earlier player. If A installs and then B, only B's player is called, and a later
// Uninstall by A changes nothing because the owner no longer matches.
void SoundManagerExtension::Install(const void* owner, SoundPlayer playSound) {
    Current() = Installed{owner, std::move(playSound)};
}

void SoundManagerExtension::Uninstall(const void* owner) {
    if (Current().owner == owner)
        Current() = Installed{};
}

bool SoundManagerExtension::IsInstalled() {
    return Current().owner != nullptr;
}
