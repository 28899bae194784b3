#pragma once
// Text resources shipped with the game, by resource path. A resource path is relative to the
// packaged-assets folder (Application::dataPath), uses "/" and names no extension:
//
//   "XML/Quill"         -> <data>/XML/Quill.xml
//   "XML/DefineConfig"  -> <data>/XML/DefineConfig.xml
//   "tables/items"      -> <data>/tables/items.json
//
// The first of <path>.xml, <path>.json, <path>.txt that exists is the resource; a path that
// already ends in one of these extensions ("XML/DefineConfig.xml") is taken as it is. Paths
// that could leave the folder (absolute, "..", "\", empty parts) are refused: the resource is
// simply absent.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class Resources {
public:
    // The file a resource path stands for, or nullopt when there is none.
    static std::optional<std::filesystem::path> Resolve(std::string_view resourcePath);
    // The whole file as text (bytes as stored), or nullopt when absent or unreadable.
    static std::optional<std::string> LoadText(std::string_view resourcePath);
    // Whether a resource path is well formed (see above).
    static bool IsSafePath(std::string_view resourcePath);
};

} // namespace Engine
