#include "game/core/UIGameManagerExtension.h"

namespace {

struct Installed {
    const void* owner = nullptr;
    UIGameManagerExtension::Operations operations;
};

Installed& Current() {
    static Installed installed;
    return installed;
}

// The installed operation when there is one, else the HUD's own.
void Call(Engine::Delegate<void()> UIGameManagerExtension::Operations::*operation, void (IGameHud::*own)()) {
    const Engine::Delegate<void()> call = Current().operations.*operation;
    if (call) {
        call();
        return;
    }
    GameHudFront::Call(own);
}

Engine::Vector3 Position(Engine::Vector3 (IGameHud::*query)(Engine::Vector3) const,
                         Engine::Vector3 fallback) {
    return GameHudFront::CallOr(fallback, query, fallback);
}

} // namespace

void UIGameManagerExtension::Install(const void* owner, Operations operations) {
    Current() = Installed{owner, std::move(operations)};
}

void UIGameManagerExtension::Uninstall(const void* owner) {
    if (Current().owner == owner)
        Current() = Installed{};
}

bool UIGameManagerExtension::IsInstalled() {
    return Current().owner != nullptr;
}

void UIGameManagerExtension::UpdateTextExp() {
    Call(&Operations::UpdateTextExp, &IGameHud::UpdateTextExp);
}

void UIGameManagerExtension::UpdateTextLevel() {
    Call(&Operations::UpdateTextLevel, &IGameHud::UpdateTextLevel);
}

void UIGameManagerExtension::UpdateTextCoins(bool IsAnimation) {
    GameHudFront::Call(&IGameHud::UpdateTextCoins, IsAnimation);
}

void UIGameManagerExtension::UpdateTextProfitPerSec() {
    GameHudFront::Call(&IGameHud::UpdateTextProfitPerSec);
}

void UIGameManagerExtension::EnableHubCoins() {
    GameHudFront::Call(&IGameHud::EnableHubCoins);
}

void UIGameManagerExtension::EnableHubLevel() {
    GameHudFront::Call(&IGameHud::EnableHubLevel);
}

Engine::Vector3 UIGameManagerExtension::GetPositionHubCoins(Engine::Vector3 fallback) {
    return Position(&IGameHud::GetPositionHubCoins, fallback);
}

Engine::Vector3 UIGameManagerExtension::GetPositionHubDiamonds(Engine::Vector3 fallback) {
    return Position(&IGameHud::GetPositionHubDiamonds, fallback);
}

Engine::Vector3 UIGameManagerExtension::GetPositionHubCoca(Engine::Vector3 fallback) {
    return Position(&IGameHud::GetPositionHubCoca, fallback);
}

Engine::Vector3 UIGameManagerExtension::GetPositionHubExp(Engine::Vector3 fallback) {
    return Position(&IGameHud::GetPositionHubExp, fallback);
}
