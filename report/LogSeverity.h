#pragma once
// Severities of the log entries the exception reporter sees, lowest first. The enumerator names
// are part of report names ("EngineLogException").
#include "engine/log/Debug.h"

#include <string_view>

enum class LogSeverity {
    Log = 0,
    LogDebug = 1,
    LogInfo = 2,
    LogWarning = 3,
    LogAssert = 4,
    LogError = 5,
    LogException = 6
};

// The enumerator's name ("LogException").
std::string_view LogSeverityName(LogSeverity severity);
// error -> LogError, assertion -> LogAssert, warning -> LogWarning, plain log -> LogDebug,
// exception -> LogException; anything else -> Log.
LogSeverity LogSeverityOf(Engine::LogType type);
