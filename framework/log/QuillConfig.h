#pragma once
// The logging configuration read from the XML resource "XML/Quill" (format: data/XML/README.md):
// layouts (line patterns), appenders (console, rolling file) and named loggers with their
// levels and appender references. Parse checks the whole document up front, so a bad resource
// is refused before anything is opened; Build then makes the loggers, expanding the global
// context properties (${LogName}) in file names and patterns.
//
// Log files always stay below the folder given to Build: absolute paths and ".." are refused.
// The loggers are private to the caller (not entered in any global registry).
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <spdlog/common.h>

namespace spdlog {
class logger;
}

namespace Kestrel::Framework::Utility {

class QuillConfig {
public:
    enum class AppenderType { Console, RollingFile };

    struct Layout {
        std::string name;
        std::string pattern;
    };
    struct Appender {
        std::string name;
        AppenderType type = AppenderType::Console;
        std::string layout;
        spdlog::level::level_enum threshold = spdlog::level::trace;
        std::string file;         // rolling file: template relative to the data folder
        std::size_t maxSize = 0;  // rolling file: bytes per file before it rolls
        std::size_t maxFiles = 0; // rolling file: rolled files kept besides the current one
        int keepRuns = 0;         // rolling file: runs (by ${LogName} number) kept; 0 keeps all
    };
    struct Logger {
        std::string name;
        spdlog::level::level_enum level = spdlog::level::info;
        spdlog::level::level_enum flushLevel = spdlog::level::warn;
        std::vector<std::string> appenders;
    };

    // Reading. Nothing on failure; `error` then says what is wrong and where.
    static std::optional<QuillConfig> Parse(std::string_view xml, std::string_view source,
                                            std::string* error);

    // Building. Throws std::runtime_error naming the problem (unknown property, file not openable).
    std::map<std::string, std::shared_ptr<spdlog::logger>, std::less<>>
    Build(const std::filesystem::path& dataFolder) const;

    // Contents.
    bool HasLogger(std::string_view name) const;
    const std::vector<Layout>& Layouts() const { return m_layouts; }
    const std::vector<Appender>& Appenders() const { return m_appenders; }
    const std::vector<Logger>& Loggers() const { return m_loggers; }

private:
    static void RemoveOldRuns(const std::filesystem::path& folder, const std::string& fileTemplate,
                              const Appender& appender);

    std::vector<Layout> m_layouts;
    std::vector<Appender> m_appenders;
    std::vector<Logger> m_loggers;
};

} // namespace Kestrel::Framework::Utility
