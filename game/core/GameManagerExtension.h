#pragma once
// The calls of the game-progress code (level-up, flying coins) into the board controller, the
// merge grid and race line's GameManager, which is built on its own. A call does nothing while
// no board controller is loaded, as the game's other fronts do when their scene singleton is
// absent: the board controller installs its operations when it wakes and removes them when it
// goes, so progress code never needs to know whether a board is present (menus, tests, the
// loading scene).
#include "engine/core/Delegate.h"

class GameManagerExtension {
public:
    struct Operations {
        Engine::Delegate<void()> ShakeCoins;                 // shake the HUD coin icon
        Engine::Delegate<void()> InstanceBaseActive;         // race-line capacity for the level
        Engine::Delegate<void()> InstanceBase;               // board size and re-centring
        Engine::Delegate<void()> UpdateBaseActiveForEarning; // earning of the racers on the line
        Engine::Delegate<void()> UpdateFreeList;             // rebuild the free cells
    };

    // Installation by the board controller; Uninstall only removes the owner's own operations.
    static void Install(const void* owner, Operations operations);
    static void Uninstall(const void* owner);
    static bool IsInstalled();

    // The board's operations (nothing without a board).
    static void ShakeCoins();
    static void InstanceBaseActive();
    static void InstanceBase();
    static void UpdateBaseActiveForEarning();
    static void UpdateFreeList();
};
