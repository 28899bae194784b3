#pragma once
// Text helpers shared by the log facade and its back end: formatting that never throws, and the
// rendering of a message with its exception.
#include <exception>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace Kestrel::Framework::Utility {

class LogText {
public:
    // "{0}"-style formatting; a format that does not match its arguments yields the format
    // text itself followed by the reason, instead of an exception.
    static std::string Format(std::string_view format, fmt::format_args args);

    // The message, then the exception's text on the next line.
    static std::string WithException(std::string_view message, const std::exception& t);
};

} // namespace Kestrel::Framework::Utility
