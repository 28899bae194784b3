#pragma once
// One clip for a music identifier, as a SoundRegister lists it in the scene. Clips are shared
// with the clip registry and the players.
#include "game/core/AudioEnums.h"

#include <memory>

namespace Engine {
class AudioClip;
}

struct MusicProperties {
    AudioEnums::MusicId MusicId = AudioEnums::MusicId::None;
    std::shared_ptr<Engine::AudioClip> AudioClip;
};
