#pragma once
// The calls of the game's other parts into the game HUD (UIGameManager). Each call reaches the
// scene's HUD (UIGameManager::InstanceLookup) and does nothing while no HUD is loaded -- the
// position queries then answer with the caller's fallback -- as the game's other fronts do when
// their scene singleton is absent, so callers never check.
//
// Operations installed here (tools, tests that listen to the progress code) take the two text
// updates instead of the HUD while they are installed.
#include "engine/core/Delegate.h"
#include "engine/core/Vector3.h"

class UIGameManagerExtension {
public:
    struct Operations {
        Engine::Delegate<void()> UpdateTextExp;   // redraw the experience gauge
        Engine::Delegate<void()> UpdateTextLevel; // redraw the level display
    };

    // Installation; Uninstall only removes the owner's own operations.
    static void Install(const void* owner, Operations operations);
    static void Uninstall(const void* owner);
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
