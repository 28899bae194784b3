#pragma once
// The calls of the game-progress code into the game HUD (UIGameManager), which is built on its
// own. A call does nothing while no HUD is loaded, as the game's other fronts do when their
// scene singleton is absent: the HUD installs its operations when it wakes and removes them
// when it goes.
#include "engine/core/Delegate.h"

class UIGameManagerExtension {
public:
    struct Operations {
        Engine::Delegate<void()> UpdateTextExp;   // redraw the experience gauge
        Engine::Delegate<void()> UpdateTextLevel; // redraw the level display
    };

    // Installation by the HUD; Uninstall only removes the owner's own operations.
    static void Install(const void* owner, Operations operations);
    static void Uninstall(const void* owner);
    static bool IsInstalled();

    // The HUD's operations (nothing without a HUD).
    static void UpdateTextExp();
    static void UpdateTextLevel();
};
