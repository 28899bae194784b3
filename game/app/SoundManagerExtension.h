#pragma once
// The static front through which game code plays sound effects. A call does nothing while no
// sound manager is loaded: the sound manager installs its player when it wakes and removes it
// when it goes. `owner` is the calling object and only identifies the caller; sound ids are
// the values of the sound table (AudioEnums::SoundId).
#include "engine/core/Delegate.h"

#include <cstdint>

class SoundManagerExtension {
public:
    using SoundPlayer = Engine::Delegate<void(std::int32_t)>;

    // Installation by the sound manager; Uninstall only removes the owner's own player.
    static void Install(const void* owner, SoundPlayer playSound);
    static void Uninstall(const void* owner);
    static bool IsInstalled();

    // Plays one effect (nothing without a sound manager).
    static void PlayAudioSound(const void* owner, std::int32_t SoundId);
};
