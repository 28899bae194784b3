/*
 * Routes each log call to the installed back end, or to the engine console while there is none.
 * The logging methods share one shape: they test Impl() at the moment of the call, so a change of
 * back end takes effect with the next message, and they run inside Safely, so an exception on
 * either route is dropped. Init swaps the pointer that all of them read.
 */
#include "framework/log/KSLog.h"

#include "engine/log/Debug.h"
#include "framework/log/LogText.h"

namespace Kestrel::Framework::Utility {

namespace {

// Every path below swallows failures: a log call must never break its caller.
template <typename F> void Safely(F&& write) noexcept {
    // catch (...) also takes exceptions not derived from std::exception; one that escaped from
    // here would meet noexcept and end the process.
    try {
        write();
    } catch (...) {
    }
}

} // namespace

KSLog& KSLog::log() {
    static KSLog* instance = new KSLog(); // never destroyed: logging may run during shutdown
    return *instance;
}

KSLog& KSLog::Instance() {
    return log();
}
KSLog& KSLog::GetInstance() {
    return log();
}

// A function static exists from its first use, so logging from another file's static initializer
// finds a valid, empty pointer.
std::unique_ptr<IJCsLogger>& KSLog::Impl() {
    static std::unique_ptr<IJCsLogger> impl;
    return impl;
}

void KSLog::Init(std::unique_ptr<IJCsLogger> jCsLogger) {
    log();
    // The pointer is set before the back end's Init runs, so messages logged during that Init
    // already reach it. If Init throws, the back end stays installed.
    Impl() = std::move(jCsLogger);
    if (Impl())
        Safely([] { Impl()->Init(); });
}

// Borrowed pointer: the facade keeps ownership, and the next Init destroys the object.
IJCsLogger* KSLog::Backend() {
    return Impl().get();
}

void KSLog::Debug(std::string_view message) {
    Safely([&] { Impl() ? Impl()->Debug(message) : Engine::Debug::Log(message); });
}

void KSLog::Info(std::string_view message) {
    Safely([&] { Impl() ? Impl()->Info(message) : Engine::Debug::Log(message); });
}

void KSLog::Warn(std::string_view message) {
    Safely([&] { Impl() ? Impl()->Warn(message) : Engine::Debug::LogWarning(message); });
}

void KSLog::Error(std::string_view message) {
    Safely([&] { Impl() ? Impl()->Error(message) : Engine::Debug::LogError(message); });
}

void KSLog::Debug(std::string_view message, const std::exception& t) {
    // On the console route only the message is written, without t.what().
    Safely([&] { Impl() ? Impl()->Debug(message, t) : Engine::Debug::Log(message); });
}

void KSLog::Info(std::string_view message, const std::exception& t) {
    Safely([&] { Impl() ? Impl()->Info(message, t) : Engine::Debug::Log(message); });
}

void KSLog::Warn(std::string_view message, const std::exception& t) {
    Safely([&] { Impl() ? Impl()->Warn(message, t) : Engine::Debug::LogWarning(message); });
}

void KSLog::Error(std::string_view message, const std::exception& t) {
    Safely([&] { Impl() ? Impl()->Error(message, t) : Engine::Debug::LogWarning(message); });
}

void KSLog::VDebugFormat(std::string_view format, fmt::format_args args) {
    // args merely refers to the caller's values, so a back end has to format them before it
    // returns.
    Safely([&] {
        Impl() ? Impl()->DebugFormat(format, args) : Engine::Debug::Log(LogText::Format(format, args));
    });
}

void KSLog::VInfoFormat(std::string_view format, fmt::format_args args) {
    Safely([&] {
        Impl() ? Impl()->InfoFormat(format, args) : Engine::Debug::Log(LogText::Format(format, args));
    });
}

void KSLog::VWarnFormat(std::string_view format, fmt::format_args args) {
    Safely([&] {
        Impl() ? Impl()->WarnFormat(format, args) : Engine::Debug::LogWarning(LogText::Format(format, args));
    });
}

void KSLog::VErrorFormat(std::string_view format, fmt::format_args args) {
    Safely([&] {
        Impl() ? Impl()->ErrorFormat(format, args) : Engine::Debug::Log(LogText::Format(format, args));
    });
}

} // namespace Kestrel::Framework::Utility
