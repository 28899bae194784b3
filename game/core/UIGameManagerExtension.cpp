/*
 * Routes HUD requests from the rest of the game. The experience and level updates go through Call,
 * which prefers an installed operation over the HUD; the other updates go straight to
 * GameHudFront. Position queries go through Position, which supplies the fallback.
 */
#include "game/core/UIGameManagerExtension.h"

namespace {

// The installed operation when there is one, else the HUD's own.
void Call(Engine::Delegate<void()> UIGameManagerExtension::Operations::*operation, void (IGameHud::*own)()) {
    const UIGameManagerExtension::Operations* operations = UIGameManagerExtension::Installed::Front::Get();
    // The member pointer picks which delegate to use. An installation that leaves this one empty
    // falls through to the HUD, so the two updates can be replaced separately.
    const Engine::Delegate<void()> call =
        operations != nullptr ? operations->*operation : Engine::Delegate<void()>{};
    if (call) {
        call();
        return;
    }
    GameHudFront::Call(own);
}

Engine::Vector3 Position(Engine::Vector3 (IGameHud::*query)(Engine::Vector3) const,
                         Engine::Vector3 fallback) {
    // The fallback is given twice: first as the answer when the front has nothing to call, then as
    // the argument of the query itself.
    return GameHudFront::CallOr(fallback, query, fallback);
}

} // namespace

UIGameManagerExtension::Installed UIGameManagerExtension::Install(Operations operations) {
    return Installed(std::move(operations));
}

// Tells only whether Operations are installed; it says nothing about the HUD.
bool UIGameManagerExtension::IsInstalled() {
    return Installed::Front::IsInstalled();
}

void UIGameManagerExtension::UpdateTextExp() {
    Call(&Operations::UpdateTextExp, &IGameHud::UpdateTextExp);
}

void UIGameManagerExtension::UpdateTextLevel() {
    Call(&Operations::UpdateTextLevel, &IGameHud::UpdateTextLevel);
}

void UIGameManagerExtension::UpdateTextCoins(bool IsAnimation) {
    // Not part of Operations, so an installation does not intercept it.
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
