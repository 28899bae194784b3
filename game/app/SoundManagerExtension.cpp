#include "game/app/SoundManagerExtension.h"

namespace {

struct Installed {
    const void* owner = nullptr;
    SoundManagerExtension::SoundPlayer playSound;
};

Installed& Current() {
    static Installed installed;
    return installed;
}

} // namespace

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

void SoundManagerExtension::PlayAudioSound(const void* owner, std::int32_t SoundId) {
    (void)owner;
    const SoundPlayer play = Current().playSound;
    if (play)
        play(SoundId);
}
