#include "game/core/GameManagerExtension.h"

namespace {

struct Installed {
    const void* owner = nullptr;
    GameManagerExtension::Operations operations;
};

Installed& Current() {
    static Installed installed;
    return installed;
}

void Call(Engine::Delegate<void()> GameManagerExtension::Operations::*operation) {
    // A copy: the operation may uninstall the board (a level-up that reloads the scene).
    const Engine::Delegate<void()> call = Current().operations.*operation;
    if (call)
        call();
}

} // namespace

void GameManagerExtension::Install(const void* owner, Operations operations) {
    Current() = Installed{owner, std::move(operations)};
}

void GameManagerExtension::Uninstall(const void* owner) {
    if (Current().owner == owner)
        Current() = Installed{};
}

bool GameManagerExtension::IsInstalled() {
    return Current().owner != nullptr;
}

void GameManagerExtension::ShakeCoins() {
    Call(&Operations::ShakeCoins);
}

void GameManagerExtension::InstanceBaseActive() {
    Call(&Operations::InstanceBaseActive);
}

void GameManagerExtension::InstanceBase() {
    Call(&Operations::InstanceBase);
}

void GameManagerExtension::UpdateBaseActiveForEarning() {
    Call(&Operations::UpdateBaseActiveForEarning);
}

void GameManagerExtension::UpdateFreeList() {
    Call(&Operations::UpdateFreeList);
}
