#pragma once
// The back end behind KSLog. KSLog forwards each of its twelve logging operations to the
// same-named operation here once a back end is installed; Init is called once by KSLog::Init.
//
// Messages are UTF-8 text. The formatted operations take "{0}"-style format strings and their
// already captured arguments; an implementation must never let a bad format escape as an
// exception, since logging never fails the caller.
#include <exception>
#include <string_view>

#include <fmt/format.h>

namespace Kestrel::Framework::Utility {

class IJCsLogger {
public:
    virtual ~IJCsLogger() = default;

    // Set-up, run by KSLog::Init.
    virtual void Init() = 0;

    // Plain messages.
    virtual void Debug(std::string_view message) = 0;
    virtual void Info(std::string_view message) = 0;
    virtual void Warn(std::string_view message) = 0;
    virtual void Error(std::string_view message) = 0;

    // Messages with the exception that caused them.
    virtual void Debug(std::string_view message, const std::exception& t) = 0;
    virtual void Info(std::string_view message, const std::exception& t) = 0;
    virtual void Warn(std::string_view message, const std::exception& t) = 0;
    virtual void Error(std::string_view message, const std::exception& t) = 0;

    // Formatted messages.
    virtual void DebugFormat(std::string_view format, fmt::format_args args) = 0;
    virtual void InfoFormat(std::string_view format, fmt::format_args args) = 0;
    virtual void WarnFormat(std::string_view format, fmt::format_args args) = 0;
    virtual void ErrorFormat(std::string_view format, fmt::format_args args) = 0;
};

} // namespace Kestrel::Framework::Utility
