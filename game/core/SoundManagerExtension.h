#pragma once
// The static front through which game code plays sounds and flips the sound switches. Each call
// reaches the installed sound service (ISoundService: the sound manager's, installed by
// game/services) and forwards to the operation of the same name (PlayAudioSound to PlaySound,
// PlayAudioMusic to PlayMusic); while none is installed, or the loaded scenes hold no sound
// manager, it does nothing, so callers never check. `owner` is the calling object and only
// identifies the caller.
//
// A player of effects installed here (SoundPlayerHook: tools, tests that listen to the effects)
// takes the effects instead of the service for as long as it lives.
#include "engine/core/Delegate.h"
#include "framework/interface/Front.h"
#include "game/core/AudioEnums.h"

#include <cstdint>

// The sound service as game code sees it.
class ISoundService {
public:
    virtual ~ISoundService() = default;
    virtual void PlaySound(AudioEnums::SoundId SoundId) = 0;
    virtual void PlayMusic(AudioEnums::MusicId MusicId, bool IsLoop, bool IsReset) = 0;
    virtual void SetStateSound(bool IsEnable) = 0;
    virtual void SetStateMusic(bool IsEnable) = 0;
};
using SoundServiceFront = Kestrel::Framework::Interface::Front<ISoundService>;

// A listener that takes the effects instead of the sound service.
class ISoundPlayer {
public:
    virtual ~ISoundPlayer() = default;
    virtual void PlayAudioSound(std::int32_t SoundId) = 0;
};
using SoundPlayerFront = Kestrel::Framework::Interface::Front<ISoundPlayer>;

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

    // Whether a player of effects is installed.
    static bool IsInstalled();
};

// Effects to a delegate for as long as the hook lives.
class SoundPlayerHook final : public ISoundPlayer {
public:
    explicit SoundPlayerHook(SoundManagerExtension::SoundPlayer play);
    SoundPlayerHook(const SoundPlayerHook&) = delete;
    SoundPlayerHook& operator=(const SoundPlayerHook&) = delete;

    void PlayAudioSound(std::int32_t SoundId) override;

private:
    SoundManagerExtension::SoundPlayer m_Play;
    SoundPlayerFront::Token m_Token;
};
