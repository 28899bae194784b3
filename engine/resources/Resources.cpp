/*
 * Turns resource paths into files below the data folder and reads them. A load checks the form of
 * the path, probes the disk, then opens the file. Nothing is cached, so a changed file or data
 * folder shows at the next call. A malformed path and an absent file give the same nullopt.
 */
#include "engine/resources/Resources.h"

#include "engine/resources/Application.h"

#include <array>
#include <fstream>
#include <sstream>
#include <system_error>

namespace Engine {

namespace {

constexpr std::array<std::string_view, 3> kExtensions = {".xml", ".json", ".txt"};

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// The error_code overload makes a failed query count as "no such file" instead of throwing.
bool IsRegularFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

} // namespace

bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/' ||
        path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    // For "a/b" (size 3) start goes 0, 2, 4: the last part ends at size() because no slash is
    // left, and 4 > 3 ends the loop.
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        start = slash + 1;
    }
    return true;
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view resourcePath) {
    if (!IsSafePath(resourcePath))
        return std::nullopt;
    const std::filesystem::path base =
        Application::dataPath() / std::filesystem::path(std::string(resourcePath));
    // A path that names its extension gets no fallback: if "XML/Quill.xml" is absent,
    // "XML/Quill.xml.json" is not tried.
    for (std::string_view extension : kExtensions)
        if (EndsWith(resourcePath, extension))
            return IsRegularFile(base) ? std::optional(base) : std::nullopt;
    for (std::string_view extension : kExtensions) {
        std::filesystem::path candidate = base;
        // Appends to the file name, where /= would start a new path level; "v1.2" becomes
        // "v1.2.xml".
        candidate += std::string(extension);
        if (IsRegularFile(candidate))
            return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view resourcePath) {
    const auto path = Resolve(resourcePath);
    if (!path)
        return std::nullopt;
    std::ifstream file(*path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream text;
    // An empty file sets failbit on text, not on file, so it loads as an empty string and not as
    // nullopt.
    text << file.rdbuf();
    if (file.bad())
        return std::nullopt;
    return text.str();
}

} // namespace Engine
