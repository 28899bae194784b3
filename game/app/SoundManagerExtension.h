#pragma once
// The static front through which game code plays sounds and flips the sound switches. Each call
// reaches the scene's sound service (SoundManager::InstanceLookup) and forwards to the operation
// of the same name (PlayAudioSound to PlaySound, PlayAudioMusic to PlayMusic); while the loaded
// scenes hold no sound service it does nothing, so callers never check. `owner` is the calling
// object and only identifies the caller.
//
// A player installed here (tools, tests that listen to the effects) takes the effects instead
// of the service while it is installed.
#include "engine/core/Delegate.h"
#include "game/app/AudioEnums.h"

#include <cstdint>

class SoundManagerExtension {
public:
    using SoundPlayer = Engine::Delegate<void(std::int32_t)>;

    // Effects and music.
    static void PlayAudioSound(const void* owner, AudioEnums::SoundId SoundId);
    static void PlayAudioSound(const void* owner, std::int32_t SoundId); // a value of AudioEnums::SoundId
    static void PlayAudioMusic(const void* owner, AudioEnums::MusicId MusicId, bool IsLoop, bool IsReset);

    // Switches, with a fade.
    static void SetStateSound(bool IsEnable);
    static void SetStateMusic(bool IsEnable);

    // Installation of a player of effects; Uninstall only removes the owner's own player.
    static void Install(const void* owner, SoundPlayer playSound);
    static void Uninstall(const void* owner);
    static bool IsInstalled();
};
