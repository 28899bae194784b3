#pragma once
// The framework's logging facade. Every framework, login and ad class logs through these static
// operations at four levels, each in a plain, an exception-carrying and a "{0}"-formatted form.
// Until a back end is installed with Init, everything goes to the engine console (debug and
// info as information; warnings, and errors that carry an exception, as warnings; formatted
// errors as information). After Init every call goes to the back end for the rest of the
// process, or until another Init replaces it.
//
// Logging never throws to the caller: a bad format string is logged as its own text.
// Main thread only; the facade takes no lock.
#include "framework/log/IJCsLogger.h"

#include <exception>
#include <memory>
#include <string_view>

#include <fmt/format.h>

namespace Kestrel::Framework::Utility {

class KSLog {
public:
    // The facade object, created on first use.
    static KSLog& log();
    static KSLog& Instance();
    static KSLog& GetInstance();

    // Installs the back end (replacing any earlier one) and runs its Init. An empty pointer
    // uninstalls it, so logging goes back to the engine console.
    static void Init(std::unique_ptr<IJCsLogger> jCsLogger);
    static IJCsLogger* Backend();

    // Plain messages.
    static void Debug(std::string_view message);
    static void Info(std::string_view message);
    static void Warn(std::string_view message);
    static void Error(std::string_view message);

    // Messages with the exception that caused them.
    static void Debug(std::string_view message, const std::exception& t);
    static void Info(std::string_view message, const std::exception& t);
    static void Warn(std::string_view message, const std::exception& t);
    static void Error(std::string_view message, const std::exception& t);

    // Formatted messages: KSLog::ErrorFormat("RaiseUIEvent {0} Happen Exception Index:{1}", id, what).
    template <typename... Args> static void DebugFormat(std::string_view format, const Args&... args) {
        VDebugFormat(format, fmt::make_format_args(args...));
    }
    template <typename... Args> static void InfoFormat(std::string_view format, const Args&... args) {
        VInfoFormat(format, fmt::make_format_args(args...));
    }
    template <typename... Args> static void WarnFormat(std::string_view format, const Args&... args) {
        VWarnFormat(format, fmt::make_format_args(args...));
    }
    template <typename... Args> static void ErrorFormat(std::string_view format, const Args&... args) {
        VErrorFormat(format, fmt::make_format_args(args...));
    }

    // The same with arguments already captured.
    static void VDebugFormat(std::string_view format, fmt::format_args args);
    static void VInfoFormat(std::string_view format, fmt::format_args args);
    static void VWarnFormat(std::string_view format, fmt::format_args args);
    static void VErrorFormat(std::string_view format, fmt::format_args args);

private:
    KSLog() = default;

    static std::unique_ptr<IJCsLogger>& Impl();
};

} // namespace Kestrel::Framework::Utility
