#pragma once
// The calls of the game-progress code into the application manager (ApplicationManager), which
// is built on its own and holds the scene's level table. A call does nothing while no
// application manager is loaded, as the game's other fronts do when their scene singleton is
// absent: the manager installs its operations when it wakes and removes them when it goes.
//
// LoadLevelParameter(levels) is the level-parameter rule itself, for the manager to run with
// its own table.
#include "engine/core/Delegate.h"
#include "game/core/InstalledOperations.h"

class LevelData;

class ApplicationManagerExtension {
public:
    struct Operations {
        Engine::Delegate<void()> LoadLevelParameter; // experience needed for the current level
    };

    // Installation for as long as the returned holder lives; the newest installed answers.
    using Installed = InstalledOperations<Operations>;
    [[nodiscard]] static Installed Install(Operations operations);
    static bool IsInstalled();

    // The manager's operation (nothing without a manager).
    static void LoadLevelParameter();
    // Contains::ExpNeedReach = the level table's experience for PlayerData::Level.
    static void LoadLevelParameter(const LevelData& levelData);
};
