#pragma once
// The app's three base folders and the one rule for joining folder and file names.
//
//   work path    the packaged-assets folder (on Android its "APKAssets" subfolder inside the
//                package's streaming assets; on the desktop the shipped data folder itself)
//   update path  persistent data + "/RuntimeAssets/UpdateAssets" (downloaded updates)
//   cache path   the temporary-cache folder
//
// The folders are fixed when the singleton is created; Init creates the cache and update
// folders when missing. Paths are UTF-8 text with "/" separators.
#include "framework/util/TSingleton.h"

#include <string>
#include <string_view>

namespace Kestrel::Framework::Setting {

class FileManager : public Utility::TSingleton<FileManager> {
public:
    void Init() override;

    // Folders.
    static bool CreateDirectory(std::string_view directory); // false when it already exists (or fails)
    static bool IsDirectoryExist(std::string_view directory);

    // Base folders, alone or with a file name joined.
    std::string GetIFSWorkPath() const { return m_workPath; }
    std::string GetIFSWorkPath(std::string_view filename) const { return CombinePath(m_workPath, filename); }
    std::string GetIFSUpdatePath() const { return m_updatePath; }
    std::string GetIFSUpdatePath(std::string_view filename) const {
        return CombinePath(m_updatePath, filename);
    }
    std::string GetCachePath() const { return m_cachePath; }

    // path1 + "/" + path2 with exactly one slash added or removed at the joint; backslashes
    // are not separators.
    static std::string CombinePath(std::string_view path1, std::string_view path2);

private:
    friend class Utility::TSingleton<FileManager>;
    FileManager();

    std::string m_workPath;
    std::string m_updatePath;
    std::string m_cachePath;
};

} // namespace Kestrel::Framework::Setting
