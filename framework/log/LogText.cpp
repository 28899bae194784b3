/*
 * Builds the final text of a log line; when fmt rejects a format, as for "{1}" with one argument,
 * the catch block returns that format with the reason in brackets.
 */
#include "framework/log/LogText.h"

namespace Kestrel::Framework::Utility {

std::string LogText::Format(std::string_view format, fmt::format_args args) {
    try {
        return fmt::vformat(fmt::string_view(format.data(), format.size()), args);
    } catch (const std::exception& e) {
        std::string text(format);
        text += " [log format error: ";
        text += e.what();
        text += ']';
        return text;
    }
}

std::string LogText::WithException(std::string_view message, const std::exception& t) {
    std::string text(message);
    text += '\n';
    text += t.what();
    return text;
}

} // namespace Kestrel::Framework::Utility
