/*
 * Fixes three base folders as text when the object is constructed, and supplies helpers that
 * create, test and join folder names. Init depends on those paths and creates the cache and update
 * folders, but not the work folder. Filesystem failures in the helpers come back as false through
 * error codes.
 */
#include "framework/setting/FileManager.h"

#include "engine/log/Debug.h"
#include "engine/resources/Application.h"

#include <filesystem>
#include <system_error>

namespace Kestrel::Framework::Setting {

namespace {

std::string Text(const std::filesystem::path& path) {
    return path.generic_string();
}

} // namespace

FileManager::FileManager() {
    const std::string streaming = Text(Engine::Application::streamingAssetsPath());
    m_workPath = Engine::Application::platform() == Engine::RuntimePlatform::Android
                     ? streaming + "/APKAssets"
                     : streaming;
    m_updatePath = Text(Engine::Application::persistentDataPath()) + "/RuntimeAssets/UpdateAssets";
    m_cachePath = Text(Engine::Application::temporaryCachePath());
}

void FileManager::Init() {
    if (!IsDirectoryExist(m_cachePath))
        CreateDirectory(m_cachePath);
    if (!IsDirectoryExist(m_updatePath))
        CreateDirectory(m_updatePath);
}

bool FileManager::CreateDirectory(std::string_view directory) {
    // Going through u8string makes the bytes read as UTF-8 whatever the platform's narrow
    // encoding.
    const std::filesystem::path path{std::u8string(directory.begin(), directory.end())};
    std::error_code ec;
    // True for a plain file too, so a file of that name gives false without a log line.
    if (std::filesystem::exists(path, ec))
        return false;
    if (!std::filesystem::create_directories(path, ec)) {
        Engine::Debug::LogError("FileManager: cannot create " + std::string(directory) + ": " + ec.message());
        return false;
    }
    return true;
}

bool FileManager::IsDirectoryExist(std::string_view directory) {
    std::error_code ec;
    return std::filesystem::is_directory(
        std::filesystem::path{std::u8string(directory.begin(), directory.end())}, ec);
}

std::string FileManager::CombinePath(std::string_view path1, std::string_view path2) {
    std::string joined(path1);
    // One slash at most is handled per side: "a/" and "/b" give "a/b", while an empty path1 gives
    // "/b".
    if (!joined.ends_with('/'))
        joined += '/';
    if (path2.starts_with('/'))
        path2.remove_prefix(1);
    joined.append(path2);
    return joined;
}

} // namespace Kestrel::Framework::Setting
