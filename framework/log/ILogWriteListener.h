#pragma once
// Receives the log lines that the native SDK writes, one call per line at its level. The SDK
// callback receiver implements it and passes the lines on to the framework's log.
#include <string_view>

namespace Kestrel::Framework::Utility {

class ILogWriteListener {
public:
    virtual ~ILogWriteListener() = default;

    // One line of the native side's log, by level.
    virtual void onLogDebug(std::string_view msg) = 0;
    virtual void onLogInfo(std::string_view msg) = 0;
    virtual void onLogError(std::string_view msg) = 0;
    virtual void onLogWarning(std::string_view msg) = 0;
};

} // namespace Kestrel::Framework::Utility
