#pragma once
// The engine's console log and its log-message stream. Everything above the engine logs
// through here (or through the framework's facade, which ends here until its back end is
// installed). Messages are UTF-8.
//
// Every message goes to the console (stderr) at once, from any thread; there a NUL byte shows as
// "\0" and a line longer than 16 KiB is cut with its length (listeners get the message as is). Listeners of
// the log-message stream receive (message, stack trace, type) on the main thread only: messages logged on the
// main thread are delivered during the call; those of other threads are queued and delivered by
// DispatchQueuedMessages, which the frame loop calls at the start of every frame. The main thread is the one
// that first touched Debug, or the one named by SetMainThread.
//
// Stack traces: LogException passes the exception's captured trace (Engine::Exception) or the
// current one; LogError and LogAssertion pass the current trace; Log and LogWarning pass an
// empty one (capturing for every line would cost more than the line).
//
// A listener that throws is not called again for that message; the failure is written to the
// console only (never back into the stream, which could loop).
#include "engine/core/Delegate.h"

#include <exception>
#include <string_view>

namespace Engine {

enum class LogType { Log, Warning, Error, Exception, Assert };

class Debug {
public:
    using LogMessageListener =
        Delegate<void(std::string_view message, std::string_view stackTrace, LogType type)>;

    // Console log, one line per call.
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogAssertion(std::string_view message);
    // "TypeName: what()" as an exception entry (TypeName is the short name of its run-time type).
    static void LogException(const std::exception& exception);

    // The log-message stream (listeners are compared by target and method for removal; adding
    // an equal listener twice keeps one).
    static void AddLogMessageListener(const LogMessageListener& listener);
    static void RemoveLogMessageListener(const LogMessageListener& listener);
    static void DispatchQueuedMessages();

    // Threading and console switches.
    static void SetMainThread(); // the calling thread becomes the main thread
    static bool IsMainThread();
    static void SetConsoleEnabled(bool enabled); // tests silence expected noise
};

} // namespace Engine
