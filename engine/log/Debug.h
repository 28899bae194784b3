#pragma once
// The engine's console log. Everything above the engine logs through here (or through the
// framework's facade, which ends here until its back end is installed). Messages are UTF-8.
#include <string_view>

namespace Engine {

enum class LogType { Log, Warning, Error, Exception, Assert };

class Debug {
public:
    // Console log, one line per call.
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
};

} // namespace Engine
