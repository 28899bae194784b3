#pragma once
// The logging framework's global context properties: named texts that identify the run
// ("LogName" = "Log-101", "LogTimes" = "7") and that the configuration refers to as
// ${LogName} in file names and layouts. Set by the back end before it configures the loggers.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Kestrel::Framework::Utility {

class LogGlobalContext {
public:
    // Property access.
    static void SetProperty(std::string_view name, std::string_view value);
    static std::optional<std::string> GetProperty(std::string_view name);
    static void Clear();

    // Replaces every ${Name} in the text by the property's value; an unknown name or an
    // unclosed "${" makes it return nothing and name the problem in `error`.
    static std::optional<std::string> Expand(std::string_view text, std::string* error = nullptr);

private:
    static std::map<std::string, std::string, std::less<>>& Properties();
};

} // namespace Kestrel::Framework::Utility
