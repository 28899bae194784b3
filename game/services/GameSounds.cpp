#include "game/services/GameSounds.h"

#include "engine/audio/AudioClips.h"
#include "engine/scene/GameObject.h"
#include "game/services/SoundRegister.h"
#include "game/services/audio/MusicRecipe.h"
#include "game/services/audio/SoundRecipes.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr const char* kBackground = "Background";

std::string VariantName(const std::string& effect, int variant) {
    return effect + "." + std::to_string(variant);
}

} // namespace

namespace {

std::vector<std::thread>& Workers() {
    static std::vector<std::thread> workers;
    return workers;
}

// Registers a pending clip for every name not yet registered; returns them with their recipe.
struct PendingClip {
    std::shared_ptr<Engine::AudioClip> clip;
    std::string effect; // empty: the background music
    int variant = 0;
};
std::vector<PendingClip> RegisterPending() {
    std::vector<PendingClip> pending;
    for (const std::string& effect : SoundRecipes::Names())
        for (int v = 0; v < SoundRecipes::kVariants; ++v)
            if (const std::string name = VariantName(effect, v); !Engine::AudioClips::Get(name))
                pending.push_back({Engine::AudioClips::RegisterPending(name), effect, v});
    if (!Engine::AudioClips::Get(kBackground))
        pending.push_back({Engine::AudioClips::RegisterPending(kBackground), "", 0});
    return pending;
}

} // namespace

void GameSounds::RegisterClipsInBackground() {
    auto pending = std::make_shared<std::vector<PendingClip>>(RegisterPending());
    if (pending->empty())
        return;
    // The music takes longest: a thread of its own; the effects share the others.
    auto next = std::make_shared<std::atomic<std::size_t>>(0);
    auto work = [pending, next] {
        for (std::size_t i = next->fetch_add(1); i < pending->size(); i = next->fetch_add(1)) {
            const PendingClip& item = (*pending)[i];
            if (!item.effect.empty())
                item.clip->Fill(SoundRecipes::Render(item.effect, item.variant));
        }
    };
    for (const PendingClip& item : *pending)
        if (item.effect.empty())
            Workers().emplace_back([clip = item.clip] { clip->Fill(MusicRecipe::Background()); });
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 2u, 8u) - 1;
    for (unsigned t = 0; t < threads; ++t)
        Workers().emplace_back(work);
}

void GameSounds::RegisterSilentClips() {
    RegisterPending();
}

void GameSounds::FinishBackground() {
    for (std::thread& worker : Workers())
        worker.join();
    Workers().clear();
}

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
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == effectName)
            return static_cast<AudioEnums::SoundId>(i + 1);
    return AudioEnums::SoundId::None;
}

SoundRegister* GameSounds::AddRegister(Engine::GameObject& object) {
    // The lists are filled before the register enables (and registers them).
    Engine::DeferredAwakeScope fillFirst;
    auto* items = object.AddComponent<SoundRegister>();
    for (const std::string& effect : SoundRecipes::Names())
        for (int v = 0; v < SoundRecipes::kVariants; ++v)
            if (auto clip = Engine::AudioClips::Get(VariantName(effect, v)))
                items->soundItems.push_back({SoundIdOf(effect), std::move(clip)});
    if (auto music = Engine::AudioClips::Get(kBackground))
        items->musicItems.push_back({AudioEnums::MusicId::Background, std::move(music)});
    return items;
}
