/*
 * Routes calls from the rest of the game to the HUD, looking it up anew on each call so that no
 * pointer to it is kept here. One static record holds an owner and two optional delegates.
 * UpdateTextExp and UpdateTextLevel go through Call, which prefers a set delegate; the other
 * updates go straight to the HUD, and the position queries share Position.
 */
#include "game/app/UIGameManagerExtension.h"

#include "game/app/UIGameManager.h"

namespace {

struct Installed {
    const void* owner = nullptr;
    UIGameManagerExtension::Operations operations;
};

// A function-local static is built on first use, so Install also works from another file's static
// initialiser.
Installed& Current() {
    static Installed installed;
    return installed;
}

// The installed operation when there is one, else the HUD's own.
void Call(Engine::Delegate<void()> UIGameManagerExtension::Operations::*operation,
          void (UIGameManager::*own)()) {
    // Taken as a copy because the operation may call Install or Uninstall, which overwrites the
    // stored delegate while it is still running.
    const Engine::Delegate<void()> call = Current().operations.*operation;
    if (call) {
        call();
        return;
    }
    // Each operation is checked on its own: with only UpdateTextExp set, UpdateTextLevel still
    // reaches the HUD.
    if (UIGameManager* hud = UIGameManager::InstanceLookup())
        (hud->*own)();
}

Engine::Vector3 Position(Engine::Vector3 (UIGameManager::*query)() const, Engine::Vector3 fallback) {
    const UIGameManager* hud = UIGameManager::InstanceLookup();
    return hud != nullptr ? (hud->*query)() : fallback;
}

} // namespace

void UIGameManagerExtension::Install(const void* owner, Operations operations) {
    // Replaces owner and operations together, whoever installed before; the last caller wins.
    Current() = Installed{owner, std::move(operations)};
}

void UIGameManagerExtension::Uninstall(const void* owner) {
    // A late Uninstall from an owner that has already been replaced must not remove its
    // successor's operations.
    if (Current().owner == owner)
        Current() = Installed{};
}

bool UIGameManagerExtension::IsInstalled() {
    // Judged by the owner alone, so Install needs a non-null owner to be seen here.
    return Current().owner != nullptr;
}

void UIGameManagerExtension::UpdateTextExp() {
    Call(&Operations::UpdateTextExp, &UIGameManager::UpdateTextExp);
}

void UIGameManagerExtension::UpdateTextLevel() {
    Call(&Operations::UpdateTextLevel, &UIGameManager::UpdateTextLevel);
}

void UIGameManagerExtension::UpdateTextCoins(bool IsAnimation) {
    if (UIGameManager* hud = UIGameManager::InstanceLookup())
        hud->UpdateTextCoins(IsAnimation);
}

void UIGameManagerExtension::UpdateTextProfitPerSec() {
    if (UIGameManager* hud = UIGameManager::InstanceLookup())
        hud->UpdateTextProfitPerSec();
}

void UIGameManagerExtension::EnableHubCoins() {
    if (UIGameManager* hud = UIGameManager::InstanceLookup())
        hud->EnableHubCoins();
}

void UIGameManagerExtension::EnableHubLevel() {
    if (UIGameManager* hud = UIGameManager::InstanceLookup())
        hud->EnableHubLevel();
}

Engine::Vector3 UIGameManagerExtension::GetPositionHubCoins(Engine::Vector3 fallback) {
    return Position(&UIGameManager::GetPositionHubCoins, fallback);
}

Engine::Vector3 UIGameManagerExtension::GetPositionHubDiamonds(Engine::Vector3 fallback) {
    return Position(&UIGameManager::GetPositionHubDiamonds, fallback);
}

Engine::Vector3 UIGameManagerExtension::GetPositionHubCoca(Engine::Vector3 fallback) {
    return Position(&UIGameManager::GetPositionHubCoca, fallback);
}

Engine::Vector3 UIGameManagerExtension::GetPositionHubExp(Engine::Vector3 fallback) {
    return Position(&UIGameManager::GetPositionHubExp, fallback);
}
