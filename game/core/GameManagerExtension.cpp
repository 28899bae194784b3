/*
 * Forwards board calls through one helper, which fetches the currently answering operations and
 * runs the chosen delegate. Install moves the operations into a holder, and calls have an effect
 * only while a holder is installed.
 */
#include "game/core/GameManagerExtension.h"

namespace {

// The member pointer picks the delegate, so the forwards share one lookup and its checks.
void Call(Engine::Delegate<void()> GameManagerExtension::Operations::*operation) {
    const GameManagerExtension::Operations* operations = GameManagerExtension::Installed::Front::Get();
    if (operations == nullptr)
        return;
    // A copy: the operation may uninstall the board (a level-up that reloads the scene).
    const Engine::Delegate<void()> call = operations->*operation;
    // An operation the installer left unset is skipped, just like an absent board.
    if (call)
        call();
}

} // namespace

GameManagerExtension::Installed GameManagerExtension::Install(Operations operations) {
    return Installed(std::move(operations));
}

bool GameManagerExtension::IsInstalled() {
    return Installed::Front::IsInstalled();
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

void GameManagerExtension::CelebrateLevelUp() {
    Call(&Operations::CelebrateLevelUp);
}
