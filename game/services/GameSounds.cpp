/*
 * Fills the engine's clip registry with rendered effects and music, then lists those clips for
 * playback. Both steps build the same names through VariantName, which is how AddRegister finds
 * what RegisterClips stored. RegisterClips has to run first, because AddRegister skips a clip the
 * registry lacks and does not render it.
 */
#include "game/services/GameSounds.h"

#include "engine/audio/AudioClips.h"
#include "engine/scene/GameObject.h"
#include "game/services/SoundRegister.h"
#include "game/services/audio/MusicRecipe.h"
#include "game/services/audio/SoundRecipes.h"

namespace {

constexpr const char* kBackground = "Background";

std::string VariantName(const std::string& effect, int variant) {
    return effect + "." + std::to_string(variant);
}

} // namespace

void GameSounds::RegisterClips() {
    for (const std::string& effect : SoundRecipes::Names())
        for (int v = 0; v < SoundRecipes::kVariants; ++v)
            if (const std::string name = VariantName(effect, v); !Engine::AudioClips::Get(name))
                Engine::AudioClips::Register(name, SoundRecipes::Render(effect, v));
    if (!Engine::AudioClips::Get(kBackground))
        Engine::AudioClips::Register(kBackground, MusicRecipe::Background());
}

AudioEnums::SoundId GameSounds::SoundIdOf(const std::string& effectName) {
    // The recipes list their effects in the order of the identifiers, from 1.
    const auto& names = SoundRecipes::Names();
    // The position decides the identifier: the name at index 2 gives identifier 3. Reordering the
    // recipe names without the enum would put clips under the wrong sounds.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == effectName)
            return static_cast<AudioEnums::SoundId>(i + 1);
    return AudioEnums::SoundId::None;
}

SoundRegister* GameSounds::AddRegister(Engine::GameObject& object) {
    // The lists are filled before the register enables (and registers them).
    Engine::DeferredAwakeScope fillFirst;
    auto* items = object.AddComponent<SoundRegister>();
    // The variants of one effect become separate entries with the same identifier.
    for (const std::string& effect : SoundRecipes::Names())
        for (int v = 0; v < SoundRecipes::kVariants; ++v)
            if (auto clip = Engine::AudioClips::Get(VariantName(effect, v)))
                items->soundItems.push_back({SoundIdOf(effect), std::move(clip)});
    if (auto music = Engine::AudioClips::Get(kBackground))
        items->musicItems.push_back({AudioEnums::MusicId::Background, std::move(music)});
    return items;
}
