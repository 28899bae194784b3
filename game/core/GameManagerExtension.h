#pragma once
// The calls of the game-progress code (level-up, flying coins) into the board controller, the
// merge grid and race line's GameManager, which is built on its own. A call does nothing while
// no board controller is loaded, as the game's other fronts do when their scene singleton is
// absent: the board controller installs its operations when it wakes and keeps the returned
// holder for as long as it lives, so progress code never needs to know whether a board is present (menus,
// tests, the loading scene).
#include "engine/core/Delegate.h"
#include "game/core/InstalledOperations.h"

class GameManagerExtension {
public:
    struct Operations {
        Engine::Delegate<void()> ShakeCoins;                 // shake the HUD coin icon
        Engine::Delegate<void()> InstanceBaseActive;         // race-line capacity for the level
        Engine::Delegate<void()> InstanceBase;               // board size and re-centring
        Engine::Delegate<void()> UpdateBaseActiveForEarning; // earning of the racers on the line
        Engine::Delegate<void()> UpdateFreeList;             // rebuild the free cells
        Engine::Delegate<void()> CelebrateLevelUp;           // fireworks, fanfare, new cells grow in
    };

    // Installation for as long as the returned holder lives; the newest installed answers.
    using Installed = InstalledOperations<Operations>;
    [[nodiscard]] static Installed Install(Operations operations);
    static bool IsInstalled();

    // The board's operations (nothing without a board).
    static void ShakeCoins();
    static void InstanceBaseActive();
    static void InstanceBase();
    static void UpdateBaseActiveForEarning();
    static void UpdateFreeList();
    static void CelebrateLevelUp();
};
