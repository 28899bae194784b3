/*
 * Answers questions about the running program from build macros, the environment and a
 * process-wide override path. The data folder is worked out anew on each call, so a new override
 * affects the next look-up, while paths already handed out stay as they were.
 */
#include "engine/resources/Application.h"

#include "engine/app/EngineLoop.h"
#include "engine/platform/AppPaths.h"

#include <cstdlib>

#ifndef MR_DATA_DIR
#define MR_DATA_DIR "data"
#endif
#ifndef MR_APP_VERSION
#define MR_APP_VERSION "0.1.0"
#endif

namespace Engine {

namespace {
// Built on first use, so code that runs during static initialization can already set or read it.
std::filesystem::path& DataOverride() {
    static std::filesystem::path path;
    return path;
}
} // namespace

std::filesystem::path Application::dataPath() {
    if (!DataOverride().empty())
        return DataOverride();
    // A variable that is set but empty counts as unset, so the build's folder is used rather than
    // an empty path.
    if (const char* env = std::getenv("MERGE_RALLY_DATA_DIR"); env != nullptr && *env != '\0')
        return env;
    return MR_DATA_DIR;
}

std::filesystem::path Application::streamingAssetsPath() {
    return dataPath();
}
std::filesystem::path Application::persistentDataPath() {
    return AppPaths::PersistentDataPath();
}
std::filesystem::path Application::temporaryCachePath() {
    return AppPaths::TemporaryCachePath();
}
void Application::SetDataPathOverride(const std::filesystem::path& directory) {
    DataOverride() = directory;
}

std::string_view Application::version() {
    return MR_APP_VERSION;
}

RuntimePlatform Application::platform() {
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(_WIN32)
    return RuntimePlatform::WindowsPlayer;
#elif defined(__APPLE__)
    return RuntimePlatform::OSXPlayer;
#else
    return RuntimePlatform::LinuxPlayer;
#endif
}

bool Application::isEditor() {
    return false;
}
bool Application::isMobilePlatform() {
    return platform() == RuntimePlatform::Android;
}

// With no current loop the request is dropped, not kept for a loop started later.
void Application::Quit() {
    if (EngineLoop* loop = EngineLoop::Current())
        loop->RequestQuit();
}

} // namespace Engine
