#pragma once
// Where the shipped data (tables, scene layouts, texts, XML configuration) is read from. The
// folder is resolved on every call from the first source that is set: the override (the app's
// command line, or a test), $MERGE_RALLY_DATA_DIR, then the data/ folder of the source tree
// this program was built from. Empty values count as unset.
#include <filesystem>

class DataPath {
public:
    // The data folder and its tables folder.
    static std::filesystem::path Root();
    static std::filesystem::path Tables();

    // Replaces the data folder; an empty path clears the override.
    static void SetRootOverride(const std::filesystem::path& directory);
};
