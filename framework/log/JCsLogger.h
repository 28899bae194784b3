#pragma once
// The installed back end of KSLog: configures the logging framework from the text resource
// "XML/Quill", numbers the run, and logs through the named logger of the build kind ("Editor"
// in debug builds, "Release" otherwise).
//
// Each Init advances the run numbers kept in the engine's preference store: "LogName" (default
// 100) becomes the context property "LogName" = "Log-<n>" and is stored as n + 1; "LogTimes"
// (default 0) becomes the property "LogTimes" and is stored as n + 1, restarting after the
// largest int. A missing or malformed resource is reported once on the engine console
// ("Quill Init Failed,ConfigPath:XML/Quill") before any number moves, and leaves this back end
// silent: every later call is dropped. Logging calls never throw.
#include "framework/log/IJCsLogger.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace spdlog {
class logger;
}

namespace Kestrel::Framework::Utility {

class JCsLogger : public IJCsLogger {
public:
    // Reads a text resource by path ("XML/Quill"); nothing when it does not exist.
    using TextLoader = std::function<std::optional<std::string>(std::string_view path)>;

    static constexpr std::string_view ConfigPath = "XML/Quill";

    // The game's back end: engine text resources, logs below the persistent-data folder.
    JCsLogger();
    // Everything injectable; an empty folder means the persistent-data folder at Init time.
    JCsLogger(TextLoader loader, std::filesystem::path logFolder, std::string loggerName);
    ~JCsLogger() override;

    // The logger the build kind picks.
    static std::string DefaultLoggerName();

    // IJCsLogger.
    void Init() override;
    void Debug(std::string_view message) override;
    void Info(std::string_view message) override;
    void Warn(std::string_view message) override;
    void Error(std::string_view message) override;
    void Debug(std::string_view message, const std::exception& t) override;
    void Info(std::string_view message, const std::exception& t) override;
    void Warn(std::string_view message, const std::exception& t) override;
    void Error(std::string_view message, const std::exception& t) override;
    void DebugFormat(std::string_view format, fmt::format_args args) override;
    void InfoFormat(std::string_view format, fmt::format_args args) override;
    void WarnFormat(std::string_view format, fmt::format_args args) override;
    void ErrorFormat(std::string_view format, fmt::format_args args) override;

    // This run's numbers as read at the last Init (0 before).
    static int LogName() { return logName; }
    static int LogTimes() { return logTimes; }

    // The framework logger in use; null when configuration failed or before Init.
    spdlog::logger* Logger() const { return log.get(); }
    void Flush();

private:
    void Write(int level, std::string_view message);
    void WriteFormat(int level, std::string_view format, fmt::format_args args);

    static int logName;
    static int logTimes;

    TextLoader m_loader;
    std::filesystem::path m_logFolder;
    std::string m_loggerName;
    std::map<std::string, std::shared_ptr<spdlog::logger>, std::less<>> m_loggers;
    std::shared_ptr<spdlog::logger> log;
};

} // namespace Kestrel::Framework::Utility
