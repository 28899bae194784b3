#pragma once
// Where the game's shipped tables are read from: the tables/ folder of the engine's
// packaged-assets folder (Engine::Application::dataPath, which the build, $MERGE_RALLY_DATA_DIR
// and --data-dir decide).
#include <filesystem>

class DataPath {
public:
    // The data folder and its tables folder.
    static std::filesystem::path Root();
    static std::filesystem::path Tables();
};
