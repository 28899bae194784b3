/*
 * Keeps one process-wide map of named texts and substitutes them into templates. Expand reads the
 * map at the time of the call, so a property has to be set before a text that names it is
 * expanded. No lock guards the map.
 */
#include "framework/log/LogGlobalContext.h"

namespace Kestrel::Framework::Utility {

void LogGlobalContext::SetProperty(std::string_view name, std::string_view value) {
    Properties().insert_or_assign(std::string(name), std::string(value));
}

std::optional<std::string> LogGlobalContext::GetProperty(std::string_view name) {
    auto it = Properties().find(name);
    if (it == Properties().end())
        return std::nullopt;
    return it->second;
}

void LogGlobalContext::Clear() {
    Properties().clear();
}

std::optional<std::string> LogGlobalContext::Expand(std::string_view text, std::string* error) {
    std::string out;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t open = text.find("${", pos);
        if (open == std::string_view::npos) {
            out.append(text.substr(pos));
            break;
        }
        out.append(text.substr(pos, open - pos));
        const size_t close = text.find('}', open + 2);
        if (close == std::string_view::npos) {
            if (error)
                *error = "unclosed \"${\" in \"" + std::string(text) + "\"";
            return std::nullopt;
        }
        // In "logs/${LogName}.log", open is 5 and close is 14, so the name is the 7 characters
        // from index 7 and the scan resumes at 15.
        const std::string_view name = text.substr(open + 2, close - open - 2);
        auto it = Properties().find(name);
        if (it == Properties().end()) {
            if (error)
                *error = "unknown property ${" + std::string(name) + "}";
            return std::nullopt;
        }
        // The value is appended without being scanned again, so a "${" inside a value stays as
        // plain text.
        out.append(it->second);
        pos = close + 1;
    }
    return out;
}

std::map<std::string, std::string, std::less<>>& LogGlobalContext::Properties() {
    static std::map<std::string, std::string, std::less<>> properties;
    return properties;
}

} // namespace Kestrel::Framework::Utility
