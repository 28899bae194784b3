/*
 * Hands the listed effect and music clips to the scene's SoundManager on enabling, and takes them
 * back through Clear.
 */
#include "game/services/SoundRegister.h"

#include "game/services/SoundManager.h"

void SoundRegister::OnEnable() {
    SoundManager* sound = SoundManager::InstanceLookup();
    if (sound == nullptr)
        return;
    for (const SoundProperties& item : soundItems)
        sound->RegisterSound(item);
    for (const MusicProperties& item : musicItems)
        sound->RegisterMusic(item);
}

void SoundRegister::OnDisable() {
    if (IsAutomaticClear)
        Clear();
}

// Each item removes one occurrence: a clip registered by two activations is still listed once
// after a single Clear.
void SoundRegister::Clear() {
    SoundManager* sound = SoundManager::InstanceLookup();
    if (sound == nullptr)
        return;
    for (const SoundProperties& item : soundItems)
        sound->RemoveSound(item);
    for (const MusicProperties& item : musicItems)
        sound->RemoveMusic(item);
}
