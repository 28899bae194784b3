/*
 * Names severities for report names and maps engine log types onto the ordered severity scale.
 */
#include "report/LogSeverity.h"

std::string_view LogSeverityName(LogSeverity severity) {
    switch (severity) {
    case LogSeverity::Log:
        return "Log";
    case LogSeverity::LogDebug:
        return "LogDebug";
    case LogSeverity::LogInfo:
        return "LogInfo";
    case LogSeverity::LogWarning:
        return "LogWarning";
    case LogSeverity::LogAssert:
        return "LogAssert";
    case LogSeverity::LogError:
        return "LogError";
    case LogSeverity::LogException:
        return "LogException";
    }
    // Reached only for a number outside the enumeration, so the result is never empty.
    return "Log";
}

LogSeverity LogSeverityOf(Engine::LogType type) {
    switch (type) {
    case Engine::LogType::Error:
        return LogSeverity::LogError;
    case Engine::LogType::Assert:
        return LogSeverity::LogAssert;
    case Engine::LogType::Warning:
        return LogSeverity::LogWarning;
    // Plain logs rank as LogDebug (1); no engine type maps to LogInfo here.
    case Engine::LogType::Log:
        return LogSeverity::LogDebug;
    case Engine::LogType::Exception:
        return LogSeverity::LogException;
    }
    return LogSeverity::Log;
}
