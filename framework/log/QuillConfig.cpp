/*
 * Turns the XML text into a checked description and then into spdlog loggers. Parse walks the
 * children of <quill>, stops at the first problem, and resolves references between elements after
 * the walk. Build makes one sink per appender and hands that same sink to each logger that refers
 * to it, relying on Parse for the existence of every layout and appender named. The properties in
 * LogGlobalContext have to be set before Build, because both the expansion and the removal of old
 * runs read them.
 */
#include "framework/log/QuillConfig.h"

#include "framework/log/LogGlobalContext.h"

#include <pugixml.hpp>
#include <spdlog/logger.h>
#include <spdlog/sinks/ansicolor_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>

#include <algorithm>
#include <charconv>
#include <set>
#include <stdexcept>
#include <system_error>

namespace Kestrel::Framework::Utility {

namespace {

// Used for an appender that names no layout. It is not passed through property expansion.
constexpr std::string_view kDefaultPattern = "%Y-%m-%d %H:%M:%S.%e [%l] %n: %v";
constexpr std::size_t kDefaultMaxSize = 1024 * 1024;
constexpr std::size_t kDefaultMaxFiles = 3;

// Matches the exact lower-case names, so "Info" or an empty text gives nothing, which ReadLevel
// reports as an error.
std::optional<spdlog::level::level_enum> ParseLevel(std::string_view text) {
    static constexpr std::pair<std::string_view, spdlog::level::level_enum> kLevels[] = {
        {"trace", spdlog::level::trace}, {"debug", spdlog::level::debug},
        {"info", spdlog::level::info},   {"warn", spdlog::level::warn},
        {"error", spdlog::level::err},   {"critical", spdlog::level::critical},
        {"off", spdlog::level::off},
    };
    for (const auto& [name, level] : kLevels) {
        if (name == text)
            return level;
    }
    return std::nullopt;
}

// Collects the first problem found, with the element it was found in.
class Problems {
public:
    // Keeps only a view of the source name, so the caller's text has to outlive this object.
    explicit Problems(std::string_view source) : m_source(source) {}

    // Returns false in every case, so a reader can report and fail in one return statement. With
    // source "XML/Quill", a layout called "main" without a pattern gives: XML/Quill: <layout
    // name="main">: missing pattern.
    bool Fail(const pugi::xml_node& node, const std::string& what) {
        if (m_message.empty()) {
            m_message = std::string(m_source) + ": <" + node.name();
            if (const auto name = node.attribute("name"))
                m_message += std::string(" name=\"") + name.value() + "\"";
            m_message += ">: " + what;
        }
        return false;
    }
    bool Fail(const std::string& what) {
        if (m_message.empty())
            m_message = std::string(m_source) + ": " + what;
        return false;
    }
    const std::string& Message() const { return m_message; }

private:
    std::string_view m_source;
    std::string m_message;
};

bool ReadSize(const pugi::xml_node& node, const char* attribute, std::size_t fallback, std::size_t minimum,
              std::size_t& out, Problems& problems) {
    const pugi::xml_attribute a = node.attribute(attribute);
    // Only an absent attribute takes the fallback, and the fallback is not compared with the
    // minimum. An attribute that is present but empty goes on to the number check and fails.
    if (!a) {
        out = fallback;
        return true;
    }
    const std::string_view text = a.value();
    std::size_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Requiring end to reach the end of the text refuses "10k", where parsing stops at the k. A
    // value too large for size_t is refused through ec, and "0" is refused when the minimum is 1.
    if (ec != std::errc() || end != text.data() + text.size() || value < minimum)
        return problems.Fail(node, std::string(attribute) + " \"" + std::string(text) +
                                       "\" is not a whole number of at least " + std::to_string(minimum));
    out = value;
    return true;
}

bool ReadLevel(const pugi::xml_node& node, const char* attribute, spdlog::level::level_enum fallback,
               spdlog::level::level_enum& out, Problems& problems) {
    const pugi::xml_attribute a = node.attribute(attribute);
    // As in ReadSize, absent means fallback, while an empty or misspelt level is an error.
    if (!a) {
        out = fallback;
        return true;
    }
    const auto level = ParseLevel(a.value());
    if (!level)
        return problems.Fail(node, std::string(attribute) + " \"" + a.value() + "\" is not a level");
    out = *level;
    return true;
}

// Only the properties the back end sets before configuring may be named, so that a bad name is
// refused with the rest of the document, before any run is numbered.
std::optional<std::string> CheckProperties(std::string_view text) {
    // A name added here must also be set before Build runs; otherwise the document passes Parse
    // and Build throws on the unknown property. The result is the problem found, so an empty
    // optional means the text is acceptable.
    static constexpr std::string_view kKnown[] = {"LogName", "LogTimes"};
    for (size_t open = text.find("${"); open != std::string_view::npos; open = text.find("${", open + 2)) {
        const size_t close = text.find('}', open + 2);
        if (close == std::string_view::npos)
            return "a \"${\" without \"}\"";
        const std::string_view name = text.substr(open + 2, close - open - 2);
        if (std::find(std::begin(kKnown), std::end(kKnown), name) == std::end(kKnown))
            return "unknown property ${" + std::string(name) + "}";
    }
    return std::nullopt;
}

// A file template may only name a place below the data folder.
bool IsContainedRelative(const std::filesystem::path& path) {
    // The root parts are tested separately because on Windows "C:x" and "\x" are not absolute, yet
    // joining either to the data folder can discard part or all of that folder.
    if (path.empty() || path.is_absolute() || path.has_root_name() || path.has_root_directory())
        return false;
    // Refuses a path such as "logs/", which names a folder and no file.
    if (!path.has_filename())
        return false;
    // Compares whole path components, so "a/../b.log" is refused but "a..b.log" is accepted.
    return std::none_of(path.begin(), path.end(), [](const auto& part) { return part == ".."; });
}

} // namespace

std::optional<QuillConfig> QuillConfig::Parse(std::string_view xml, std::string_view source,
                                              std::string* error) {
    Problems problems(source);
    // Ends Parse after a problem has been recorded: copies the message out if the caller wants it
    // and yields the empty result.
    auto fail = [&]() -> std::optional<QuillConfig> {
        if (error)
            *error = problems.Message();
        return std::nullopt;
    };

    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        problems.Fail("not well-formed XML at offset " + std::to_string(parsed.offset) + ": " +
                      parsed.description());
        return fail();
    }
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != "quill") {
        problems.Fail(std::string("root element is <") + root.name() + ">, expected <quill>");
        return fail();
    }

    QuillConfig config;
    // Holds keys of the form "layout:main", so a layout and an appender may share a name but two
    // layouts may not. The reference checks after the loop look up the same keys.
    std::set<std::string, std::less<>> names;
    for (const pugi::xml_node node : root.children()) {
        if (node.type() != pugi::node_element)
            continue;
        const std::string_view kind = node.name();
        // pugixml gives an empty string for a missing attribute, so a missing and an empty name
        // are refused alike below.
        const std::string name = node.attribute("name").value();
        if (kind != "layout" && kind != "appender" && kind != "logger") {
            problems.Fail(node, "unknown element");
            return fail();
        }
        if (name.empty()) {
            problems.Fail(node, "missing name");
            return fail();
        }
        if (!names.insert(std::string(kind) + ":" + name).second) {
            problems.Fail(node, "second " + std::string(kind) + " of this name");
            return fail();
        }

        if (kind == "layout") {
            const pugi::xml_attribute pattern = node.attribute("pattern");
            if (!pattern) {
                problems.Fail(node, "missing pattern");
                return fail();
            }
            if (const auto bad = CheckProperties(pattern.value())) {
                problems.Fail(node, *bad);
                return fail();
            }
            config.m_layouts.push_back({name, pattern.value()});
        } else if (kind == "appender") {
            Appender appender;
            appender.name = name;
            const std::string_view type = node.attribute("type").value();
            if (type == "console") {
                // The file, size and run attributes are read only for a rolling-file appender; on
                // a console appender they are passed over without an error.
                appender.type = AppenderType::Console;
            } else if (type == "rolling-file") {
                appender.type = AppenderType::RollingFile;
                appender.file = node.attribute("file").value();
                if (const auto bad = CheckProperties(appender.file)) {
                    problems.Fail(node, *bad);
                    return fail();
                }
                // Tests the template before expansion, so a bad path is refused while nothing has
                // been opened. Build repeats the test on the expanded path, since a property value
                // could bring in separators or "..".
                if (!IsContainedRelative(std::filesystem::path(appender.file))) {
                    problems.Fail(node, "file \"" + appender.file +
                                            "\" must be a relative file path without \"..\"");
                    return fail();
                }
                std::size_t keepRuns = 0;
                if (!ReadSize(node, "max-size", kDefaultMaxSize, 1, appender.maxSize, problems) ||
                    !ReadSize(node, "max-files", kDefaultMaxFiles, 0, appender.maxFiles, problems) ||
                    !ReadSize(node, "keep-runs", 0, 0, keepRuns, problems))
                    return fail();
                // The bound also guarantees that the cast to int below keeps the value.
                if (keepRuns > 100000) {
                    problems.Fail(node, "keep-runs above 100000");
                    return fail();
                }
                appender.keepRuns = static_cast<int>(keepRuns);
            } else {
                problems.Fail(node, "type \"" + std::string(type) + "\" is not console or rolling-file");
                return fail();
            }
            // Stays empty when no layout is given, which selects the default pattern in Build.
            appender.layout = node.attribute("layout").value();
            if (!ReadLevel(node, "threshold", spdlog::level::trace, appender.threshold, problems))
                return fail();
            config.m_appenders.push_back(std::move(appender));
        } else {
            Logger logger;
            logger.name = name;
            if (!ReadLevel(node, "level", spdlog::level::info, logger.level, problems) ||
                !ReadLevel(node, "flush", spdlog::level::warn, logger.flushLevel, problems))
                return fail();
            // A logger without any appender-ref is accepted and ends up with no sinks. A reference
            // given twice is kept twice, so that logger writes each line twice to the sink.
            for (const pugi::xml_node ref : node.children()) {
                if (ref.type() != pugi::node_element)
                    continue;
                if (std::string_view(ref.name()) != "appender-ref" || !*ref.attribute("ref").value()) {
                    problems.Fail(node, std::string("child <") + ref.name() +
                                            "> is not <appender-ref ref=\"...\">");
                    return fail();
                }
                logger.appenders.emplace_back(ref.attribute("ref").value());
            }
            config.m_loggers.push_back(std::move(logger));
        }
    }

    // References are checked once everything is read, so the order of elements is free.
    for (const Appender& appender : config.m_appenders) {
        if (!appender.layout.empty() && !names.contains("layout:" + appender.layout)) {
            problems.Fail("appender \"" + appender.name + "\" names unknown layout \"" + appender.layout +
                          "\"");
            return fail();
        }
    }
    for (const Logger& logger : config.m_loggers) {
        for (const std::string& ref : logger.appenders) {
            if (!names.contains("appender:" + ref)) {
                problems.Fail("logger \"" + logger.name + "\" names unknown appender \"" + ref + "\"");
                return fail();
            }
        }
    }
    return config;
}

std::map<std::string, std::shared_ptr<spdlog::logger>, std::less<>>
QuillConfig::Build(const std::filesystem::path& dataFolder) const {
    // Turns a failed expansion into the exception that Build promises its caller.
    auto expand = [](std::string_view text) {
        std::string error;
        auto value = LogGlobalContext::Expand(text, &error);
        if (!value)
            throw std::runtime_error(error);
        return *value;
    };

    std::map<std::string, spdlog::sink_ptr, std::less<>> sinks;
    for (const Appender& appender : m_appenders) {
        std::string pattern(kDefaultPattern);
        if (!appender.layout.empty()) {
            // The result is used without a test for end(): Parse has already refused an appender
            // whose layout does not exist.
            auto layout = std::find_if(m_layouts.begin(), m_layouts.end(),
                                       [&](const Layout& l) { return l.name == appender.layout; });
            pattern = expand(layout->pattern);
        }
        spdlog::sink_ptr sink;
        if (appender.type == AppenderType::Console) {
            sink = std::make_shared<spdlog::sinks::ansicolor_stderr_sink_mt>(spdlog::color_mode::automatic);
        } else {
            const std::filesystem::path relative(expand(appender.file));
            if (!IsContainedRelative(relative))
                throw std::runtime_error("appender \"" + appender.name + "\": file \"" + relative.string() +
                                         "\" leaves the log folder");
            const std::filesystem::path path = dataFolder / relative;
            std::error_code ec;
            // An error here is not reported at once. If the folder is really missing, opening the
            // file below fails and that exception carries the appender's name.
            std::filesystem::create_directories(path.parent_path(), ec);
            // Gets the unexpanded template, because the position of ${LogName} in it tells where
            // the run number stands in a file name.
            if (appender.keepRuns > 0)
                RemoveOldRuns(path.parent_path(), appender.file, appender);
            try {
                sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path.string(), appender.maxSize,
                                                                              appender.maxFiles);
            } catch (const std::exception& e) {
                throw std::runtime_error("appender \"" + appender.name + "\": " + e.what());
            }
        }
        // The pattern is set on the sink and not on the logger, so each appender keeps its own
        // layout even when loggers share it.
        sink->set_pattern(pattern);
        // A message has to pass the logger's level first and then this threshold.
        sink->set_level(appender.threshold);
        sinks.emplace(appender.name, std::move(sink));
    }

    std::map<std::string, std::shared_ptr<spdlog::logger>, std::less<>> loggers;
    for (const Logger& definition : m_loggers) {
        std::vector<spdlog::sink_ptr> used;
        // Parse has matched each reference to an appender, and the loop above made a sink for each
        // appender, so at() finds them all.
        for (const std::string& ref : definition.appenders)
            used.push_back(sinks.at(ref));
        auto logger = std::make_shared<spdlog::logger>(definition.name, used.begin(), used.end());
        logger->set_level(definition.level);
        // A message at this level or a more severe one flushes the sinks immediately; milder ones
        // may wait in the buffer.
        logger->flush_on(definition.flushLevel);
        loggers.emplace(definition.name, std::move(logger));
    }
    return loggers;
}

bool QuillConfig::HasLogger(std::string_view name) const {
    return std::any_of(m_loggers.begin(), m_loggers.end(), [&](const Logger& l) { return l.name == name; });
}

// Deletes files whose run number is at most the current run minus keepRuns. With "LogName" set to
// "Log-101" and keepRuns 10, runs up to 91 go and 92 to 101 stay.
void QuillConfig::RemoveOldRuns(const std::filesystem::path& folder, const std::string& fileTemplate,
                                const Appender& appender) {
    // Every start writes a new numbered file; without this the folder would grow forever.
    const std::string nameTemplate = std::filesystem::path(fileTemplate).filename().string();
    const size_t at = nameTemplate.find("${LogName}");
    const auto current = LogGlobalContext::GetProperty("LogName");
    // Without ${LogName} in the file name itself, or with a value not of the form "Log-<n>", no
    // run number can be told, so nothing is removed.
    if (at == std::string::npos || !current || !current->starts_with("Log-"))
        return;
    int run = 0;
    // Skips the 4 characters of "Log-".
    const std::string_view digits = std::string_view(*current).substr(4);
    if (std::from_chars(digits.data(), digits.data() + digits.size(), run).ec != std::errc())
        return;
    const auto prefix = LogGlobalContext::Expand(std::string_view(nameTemplate).substr(0, at));
    // 10 is the length of "${LogName}", so the suffix starts just after the placeholder.
    const auto suffix = LogGlobalContext::Expand(std::string_view(nameTemplate).substr(at + 10));
    if (!prefix || !suffix)
        return;
    const std::string head = *prefix + "Log-";
    // For the suffix "-main.log" this is ".log" and the stem used below is "-main"; without a dot
    // the extension is empty and the whole suffix is the stem.
    const std::string_view extension = suffix->find('.') == std::string::npos
                                           ? std::string_view()
                                           : std::string_view(*suffix).substr(suffix->rfind('.'));

    std::error_code ec;
    // If the folder cannot be opened, the iterator starts at its end and the loop does nothing.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file(ec))
            continue;
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(head))
            continue;
        std::string_view rest = std::string_view(name).substr(head.size());
        int number = 0;
        const auto [end, parseError] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
        // Names whose text after the head does not start with a number that fits an int belong to
        // something else and are left alone.
        if (parseError != std::errc() || end == rest.data())
            continue;
        rest.remove_prefix(static_cast<size_t>(end - rest.data()));
        // The rolled copies of a run are named like "Log-7.2.log" for "Log-7.log".
        bool matches = rest == *suffix;
        // Trace for "Log-7.2.log" with suffix ".log": the number is 7, rest is ".2.log", the stem
        // is empty and middle is ".2". After the dot is dropped, "2" is all digits, so the file
        // matches. The size test demands at least one character after that dot.
        if (!matches && rest.size() > suffix->size() && rest.ends_with(extension)) {
            const std::string_view stem =
                std::string_view(*suffix).substr(0, suffix->size() - extension.size());
            std::string_view middle = rest.substr(0, rest.size() - extension.size());
            if (middle.starts_with(stem) && middle.size() > stem.size() + 1 && middle[stem.size()] == '.') {
                middle.remove_prefix(stem.size() + 1);
                matches =
                    std::all_of(middle.begin(), middle.end(), [](char c) { return c >= '0' && c <= '9'; });
            }
        }
        // Since keepRuns is above 0 here, the current run's own files do not qualify. A file that
        // cannot be deleted is left, and the loop goes on.
        if (matches && number <= run - appender.keepRuns)
            std::filesystem::remove(entry.path(), ec);
    }
}

} // namespace Kestrel::Framework::Utility
