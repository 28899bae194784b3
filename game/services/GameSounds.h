#pragma once
// The game's clips and which identifier plays which: every effect of SoundRecipes in all of its
// variants under the sound identifier of the same name (so repeated effects vary), and the
// background loop of MusicRecipe under MusicId::Background. The clips are synthesised once into
// the engine's clip registry (Engine::AudioClips), named "<Effect>.<variant>" and "Background".
#include "game/core/AudioEnums.h"

#include <string>

namespace Engine {
class GameObject;
}

class SoundRegister;

class GameSounds {
public:
    // Synthesises the clips not yet in the registry (a second call costs nothing).
    static void RegisterClips();
    // The identifier of an effect name ("Coins"); None for a name that is no effect.
    static AudioEnums::SoundId SoundIdOf(const std::string& effectName);
    // A SoundRegister on object listing every registered clip under its identifier (effects,
    // then music); it registers them with the sound service once it is enabled.
    static SoundRegister* AddRegister(Engine::GameObject& object);
};
