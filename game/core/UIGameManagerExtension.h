#pragma once
// The calls of the game's other parts into the game HUD (UIGameManager). Each call reaches the
// installed IGameHud (the HUD's, installed by game/hud, which looks up the scene's HUD) and does
// nothing while none is installed or no HUD is loaded -- the position queries then answer with
// the caller's fallback -- as the game's other fronts do when their scene singleton is absent,
// so callers never check.
//
// Operations installed here (tools, tests that listen to the progress code) take the two text
// updates instead of the HUD while they are installed.
#include "engine/core/Delegate.h"
#include "engine/core/Vector3.h"
#include "framework/interface/Front.h"
#include "game/core/InstalledOperations.h"

// The HUD as the game's other parts see it (UIGameManager's operations of the same names).
class IGameHud {
public:
    virtual ~IGameHud() = default;
    virtual void UpdateTextExp() = 0;
    virtual void UpdateTextLevel() = 0;
    virtual void UpdateTextCoins(bool IsAnimation) = 0;
    virtual void UpdateTextProfitPerSec() = 0;
    virtual void EnableHubCoins() = 0;
    virtual void EnableHubLevel() = 0;
    virtual Engine::Vector3 GetPositionHubCoins(Engine::Vector3 fallback) const = 0;
    virtual Engine::Vector3 GetPositionHubDiamonds(Engine::Vector3 fallback) const = 0;
    virtual Engine::Vector3 GetPositionHubCoca(Engine::Vector3 fallback) const = 0;
    virtual Engine::Vector3 GetPositionHubExp(Engine::Vector3 fallback) const = 0;
};
using GameHudFront = Kestrel::Framework::Interface::Front<IGameHud>;

class UIGameManagerExtension {
public:
    struct Operations {
        Engine::Delegate<void()> UpdateTextExp;   // redraw the experience gauge
        Engine::Delegate<void()> UpdateTextLevel; // redraw the level display
    };

    // Installation for as long as the returned holder lives; the newest installed answers.
    using Installed = InstalledOperations<Operations>;
    [[nodiscard]] static Installed Install(Operations operations);
    static bool IsInstalled();

    // Texts.
    static void UpdateTextExp();
    static void UpdateTextLevel();
    static void UpdateTextCoins(bool IsAnimation);
    static void UpdateTextProfitPerSec();

    // The counters while a dialog is open (coins) and after (level).
    static void EnableHubCoins();
    static void EnableHubLevel();

    // Where flying rewards land, in world coordinates; fallback without a HUD.
    static Engine::Vector3 GetPositionHubCoins(Engine::Vector3 fallback);
    static Engine::Vector3 GetPositionHubDiamonds(Engine::Vector3 fallback);
    static Engine::Vector3 GetPositionHubCoca(Engine::Vector3 fallback);
    static Engine::Vector3 GetPositionHubExp(Engine::Vector3 fallback);
};
