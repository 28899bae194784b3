#pragma once
// One clip for a sound identifier, as a SoundRegister lists it in the scene. Clips are shared
// with the clip registry and the players.
#include "game/core/AudioEnums.h"

#include <memory>

namespace Engine {
class AudioClip;
}

struct SoundProperties {
    AudioEnums::SoundId SoundId = AudioEnums::SoundId::None;
    std::shared_ptr<Engine::AudioClip> AudioClip;
};
