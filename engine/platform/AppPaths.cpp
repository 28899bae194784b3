/*
 * Works out the per-user data and cache folders and creates them on demand. Both public getters
 * pass their override, variable names and home-relative default to Resolve, which picks the first
 * usable source and has EnsureDirectory create the folder. The overrides live in function-local
 * statics shared by setters and getters; no resolved path is kept, so a changed override or
 * variable takes effect on the next call.
 */
#include "engine/platform/AppPaths.h"

#include "engine/log/Debug.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {

namespace {

constexpr const char* kAppFolder = "merge-rally";

std::filesystem::path& PersistentOverride() {
    static std::filesystem::path path;
    return path;
}

std::filesystem::path& CacheOverride() {
    static std::filesystem::path path;
    return path;
}

const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return (value != nullptr && value[0] != '\0') ? value : nullptr;
}

// $HOME, or the password database's home when HOME is unset (services, some sandboxes).
std::filesystem::path HomeDirectory() {
    if (const char* home = NonEmptyEnv("HOME")) {
        return home;
    }
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system states no limit; the buffer then gets 16384 bytes.
    std::string buffer(size > 0 ? static_cast<std::size_t>(size) : 16384, '\0');
    passwd entry{};
    passwd* result = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result != nullptr &&
        result->pw_dir != nullptr && result->pw_dir[0] != '\0') {
        // pw_dir points into buffer, so it is copied into the returned path before buffer is
        // destroyed.
        return result->pw_dir;
    }
    Debug::LogWarning("AppPaths: no home directory known; using the current directory");
    return std::filesystem::current_path();
}

std::filesystem::path Resolve(const std::filesystem::path& override, const char* appVariable,
                              const char* xdgVariable, const char* homeRelative) {
    std::filesystem::path path;
    // The override and the app's own variable name the final folder itself; the XDG and home bases
    // get kAppFolder appended. With XDG_CACHE_HOME set to "cache", the '/' test fails and the home
    // default .cache/merge-rally is used.
    if (!override.empty()) {
        path = override;
    } else if (const char* appValue = NonEmptyEnv(appVariable)) {
        path = appValue;
    } else if (const char* xdg = NonEmptyEnv(xdgVariable); xdg != nullptr && xdg[0] == '/') {
        path = std::filesystem::path(xdg) / kAppFolder;
    } else {
        path = HomeDirectory() / homeRelative / kAppFolder;
    }
    AppPaths::EnsureDirectory(path);
    return path;
}

} // namespace

std::filesystem::path AppPaths::PersistentDataPath() {
    return Resolve(PersistentOverride(), "MERGE_RALLY_SAVE_DIR", "XDG_DATA_HOME", ".local/share");
}

std::filesystem::path AppPaths::TemporaryCachePath() {
    return Resolve(CacheOverride(), "MERGE_RALLY_CACHE_DIR", "XDG_CACHE_HOME", ".cache");
}

void AppPaths::SetPersistentDataPathOverride(const std::filesystem::path& directory) {
    PersistentOverride() = directory;
}

void AppPaths::SetTemporaryCachePathOverride(const std::filesystem::path& directory) {
    CacheOverride() = directory;
}

bool AppPaths::EnsureDirectory(const std::filesystem::path& directory) {
    std::error_code error;
    if (std::filesystem::is_directory(directory, error)) {
        return true;
    }
    // Walk down from the first existing ancestor so every created level gets 0700.
    std::filesystem::path partial;
    for (const auto& part : directory.lexically_normal()) {
        partial /= part;
        // A trailing slash yields an empty last part, which names no new level.
        if (part.empty() || std::filesystem::is_directory(partial, error)) {
            continue;
        }
        // EEXIST is tolerated because another process may create the level after the check above.
        // A plain file of that name still ends in false, at the next level's mkdir or in the last
        // check.
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            Debug::LogError("AppPaths: cannot create directory " + partial.string() + ": " +
                            std::strerror(errno));
            return false;
        }
    }
    return std::filesystem::is_directory(directory, error);
}

} // namespace Engine
