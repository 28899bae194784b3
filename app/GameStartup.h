#pragma once
// What runs before the first scene: the save is opened and loaded, the tables are read. A table
// that cannot be read stops start-up with its error; a damaged save never does (the store puts
// a bad file aside and starts fresh).
#include "game/core/GameTables.h"

#include <memory>

class GameStartup {
public:
    // Opens the store in the persistent-data folder, loads the tables into GameConfig and the
    // save into PlayerData. Throws TableError for a bad shipped table.
    static void Run();
    // Marks the first-run tutorial completed in the opened save (--skip-tutorial).
    static void SkipTutorial();

    // The tables read by Run (empty before it).
    static const GameTables& Tables();

    // A few lines about the loaded save, for the console; the cars are counted on the started
    // game board (StartScenes::StartGameScene), 0 without one.
    static std::string Summary();
};
