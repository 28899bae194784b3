#pragma once
// The application's per-user folders. The persistent-data folder holds what must survive a
// restart (the preference store); the temporary-cache folder holds what may be rebuilt at any
// time. Each folder is resolved on every call from the first source that is set:
//
//   persistent data:  SetPersistentDataPathOverride (the app's --save-dir DIR)
//                     > $MERGE_RALLY_SAVE_DIR > $XDG_DATA_HOME/merge-rally
//                     > $HOME/.local/share/merge-rally
//   temporary cache:  SetTemporaryCachePathOverride > $MERGE_RALLY_CACHE_DIR
//                     > $XDG_CACHE_HOME/merge-rally > $HOME/.cache/merge-rally
//
// Empty variables count as unset, and relative XDG values are ignored, as the XDG base
// directory rules ask. Missing folders are created (mode 0700) before the path is returned; a
// folder that cannot be created is logged and its path still returned, so the caller's own
// file operation reports the failure where it happens.
#include <filesystem>

namespace Engine {

class AppPaths {
public:
    // Resolved folders (created when missing).
    static std::filesystem::path PersistentDataPath();
    static std::filesystem::path TemporaryCachePath();

    // Overrides set by the application from its command line, or by tests; empty clears.
    static void SetPersistentDataPathOverride(const std::filesystem::path& directory);
    static void SetTemporaryCachePathOverride(const std::filesystem::path& directory);

    // Creates a folder and its missing parents with mode 0700; true when it exists afterwards.
    static bool EnsureDirectory(const std::filesystem::path& directory);
};

} // namespace Engine
