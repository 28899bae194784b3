#pragma once
// Facts about the running application and its folders.
//
//   dataPath              the packaged-assets folder: the shipped data/ directory. The build
//                         fixes it (MR_DATA_DIR); $MERGE_RALLY_DATA_DIR overrides it at run
//                         time, SetDataPathOverride (tests, --data-dir) overrides both.
//   streamingAssetsPath   the same folder (nothing is packed into an archive on the desktop)
//   persistentDataPath    per-user data that survives restarts (AppPaths)
//   temporaryCachePath    per-user cache (AppPaths)
//   version               the application version text, from the build's project version
//   platform              the platform the program runs on
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, WindowsEditor, OSXEditor };

class Application {
public:
    // Folders.
    static std::filesystem::path dataPath();
    static std::filesystem::path streamingAssetsPath();
    static std::filesystem::path persistentDataPath();
    static std::filesystem::path temporaryCachePath();
    static void SetDataPathOverride(const std::filesystem::path& directory); // empty clears

    // Facts.
    static std::string_view version();
    static RuntimePlatform platform();
    static bool isEditor();
    static bool isMobilePlatform();

    // Asks the running EngineLoop to stop after the current frame.
    static void Quit();
};

} // namespace Engine
