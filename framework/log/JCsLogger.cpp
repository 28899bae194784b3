/*
 * Builds spdlog loggers from the config text at ConfigPath and sends messages to the one named
 * m_loggerName. Init has to succeed first: until then, or once it has failed, log is null and
 * messages are dropped. Init also takes two run numbers from PlayerPrefs, publishes them as global
 * log properties and stores their successors. The plain, exception and formatted operations all
 * end in Write, which swallows what spdlog throws so that logging does not fail the caller.
 */
#include "framework/log/JCsLogger.h"

#include "engine/log/Debug.h"
#include "engine/resources/Application.h"
#include "engine/resources/Resources.h"
#include "engine/store/PlayerPrefs.h"
#include "framework/log/LogGlobalContext.h"
#include "framework/log/LogText.h"
#include "framework/log/QuillConfig.h"

#include <spdlog/logger.h>

#include <climits>

namespace Kestrel::Framework::Utility {

namespace {

// Goes to the engine's log because log is still null whenever Init fails. An empty reason leaves
// just the fixed line.
void ReportInitFailure(const std::string& reason) {
    Engine::Debug::LogError(fmt::format("Quill Init Failed,ConfigPath:{0}", JCsLogger::ConfigPath));
    if (!reason.empty())
        Engine::Debug::LogError(reason);
}

// The cast is unchecked, so level must hold an spdlog level value, as the callers here pass.
spdlog::level::level_enum Level(int level) {
    return static_cast<spdlog::level::level_enum>(level);
}

} // namespace

int JCsLogger::logName = 0;
int JCsLogger::logTimes = 0;

// The empty folder is resolved to the persistent data path in Init, not here.
JCsLogger::JCsLogger() : JCsLogger(&Engine::Resources::LoadText, {}, DefaultLoggerName()) {}

JCsLogger::JCsLogger(TextLoader loader, std::filesystem::path logFolder, std::string loggerName)
    : m_loader(std::move(loader)), m_logFolder(std::move(logFolder)), m_loggerName(std::move(loggerName)) {}

JCsLogger::~JCsLogger() {
    Flush();
}

// The config must define a logger of this name, or Init fails for a default-constructed object.
std::string JCsLogger::DefaultLoggerName() {
#ifdef NDEBUG
    return "Release";
#else
    return "Editor";
#endif
}

void JCsLogger::Init() {
    // Dropped first, so a repeated Init that fails leaves no logger instead of the previous one.
    log.reset();
    m_loggers.clear();

    const std::optional<std::string> text = m_loader ? m_loader(ConfigPath) : std::nullopt;
    if (!text) {
        ReportInitFailure({});
        return;
    }
    std::string problem;
    const std::optional<QuillConfig> config = QuillConfig::Parse(*text, ConfigPath, &problem);
    if (!config) {
        ReportInitFailure(problem);
        return;
    }
    // Checked before the counters move, so a config lacking this logger uses up no run number.
    if (!config->HasLogger(m_loggerName)) {
        ReportInitFailure(std::string(ConfigPath) + ": no logger named \"" + m_loggerName + "\"");
        return;
    }

    // A first run reads 100, publishes "Log-100" and stores 101 for the next.
    logName = Engine::PlayerPrefs::GetInt("LogName", 100);
    LogGlobalContext::SetProperty("LogName", "Log-" + std::to_string(logName));
    // The name number restarts rather than overflow (which would also give a negative name).
    Engine::PlayerPrefs::SetInt("LogName", logName == INT_MAX ? 100 : logName + 1);

    logTimes = Engine::PlayerPrefs::GetInt("LogTimes", 0);
    LogGlobalContext::SetProperty("LogTimes", std::to_string(logTimes));
    // Keeps the + 1 below from overflowing: after a run numbered INT_MAX, 1 is stored.
    if (logTimes == INT_MAX)
        logTimes = 0;
    Engine::PlayerPrefs::SetInt("LogTimes", logTimes + 1);

    const std::filesystem::path folder =
        m_logFolder.empty() ? Engine::Application::persistentDataPath() : m_logFolder;
    try {
        m_loggers = config->Build(folder);
    } catch (const std::exception& e) {
        ReportInitFailure(std::string(ConfigPath) + ": " + e.what());
        m_loggers.clear();
        return;
    }
    // Relies on Build returning an entry for the name HasLogger accepted, since at() throws on a
    // missing key.
    log = m_loggers.at(m_loggerName);
}

void JCsLogger::Debug(std::string_view message) {
    Write(spdlog::level::debug, message);
}
void JCsLogger::Info(std::string_view message) {
    Write(spdlog::level::info, message);
}
void JCsLogger::Warn(std::string_view message) {
    Write(spdlog::level::warn, message);
}
void JCsLogger::Error(std::string_view message) {
    Write(spdlog::level::err, message);
}

void JCsLogger::Debug(std::string_view message, const std::exception& t) {
    // The level is tested here so that the exception text is not built for a message that would be
    // discarded.
    if (log && log->should_log(spdlog::level::debug))
        Write(spdlog::level::debug, LogText::WithException(message, t));
}
void JCsLogger::Info(std::string_view message, const std::exception& t) {
    if (log && log->should_log(spdlog::level::info))
        Write(spdlog::level::info, LogText::WithException(message, t));
}
void JCsLogger::Warn(std::string_view message, const std::exception& t) {
    if (log && log->should_log(spdlog::level::warn))
        Write(spdlog::level::warn, LogText::WithException(message, t));
}
void JCsLogger::Error(std::string_view message, const std::exception& t) {
    if (log && log->should_log(spdlog::level::err))
        Write(spdlog::level::err, LogText::WithException(message, t));
}

void JCsLogger::DebugFormat(std::string_view format, fmt::format_args args) {
    WriteFormat(spdlog::level::debug, format, args);
}
void JCsLogger::InfoFormat(std::string_view format, fmt::format_args args) {
    WriteFormat(spdlog::level::info, format, args);
}
void JCsLogger::WarnFormat(std::string_view format, fmt::format_args args) {
    WriteFormat(spdlog::level::warn, format, args);
}
void JCsLogger::ErrorFormat(std::string_view format, fmt::format_args args) {
    WriteFormat(spdlog::level::err, format, args);
}

// Flushes every built logger, not only log. Each has its own try, so one failure neither stops the
// rest nor escapes the destructor.
void JCsLogger::Flush() {
    for (auto& [name, logger] : m_loggers) {
        try {
            logger->flush();
        } catch (...) {
        }
    }
}

void JCsLogger::Write(int level, std::string_view message) {
    if (!log)
        return;
    try {
        // Passed as a plain string view, not as a format string, so braces in a message are
        // written literally.
        log->log(Level(level), fmt::string_view(message.data(), message.size()));
    } catch (...) {
    }
}

// Formatting happens outside the try in Write, so LogText::Format must itself cope with a bad
// format.
void JCsLogger::WriteFormat(int level, std::string_view format, fmt::format_args args) {
    if (log && log->should_log(Level(level)))
        Write(level, LogText::Format(format, args));
}

} // namespace Kestrel::Framework::Utility
