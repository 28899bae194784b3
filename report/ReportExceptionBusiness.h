#pragma once
// The exception reporter: while enabled it listens to three sources and sends one report per
// qualifying entry to the crash service, through the SDK facade's crash-log role:
//   - the engine's log-message stream: exception entries only (severity LogException and up),
//     which includes every exception the frame loop caught escaping a component hook;
//   - the runtime's unhandled-exception event (Engine::UnhandledExceptions, raised by the
//     terminate handler on the thread where the exception escaped): only an exception whose
//     run-time type is exactly Engine::Exception, the system's base exception, is reported here;
//   - REPORT_EXCEPTION on the UI event bus (AnySDKReceiver::ReportException from any thread).
// When it starts it also reports the native crash records the last runs left (NativeCrashCapture).
//
// Each report is a name, a reason and a cleaned stack trace. The name is labelled with the app's
// version code ("NullReferenceException(1000)"), logged as the error "Exception:{0} {1} {2}" and
// sent with type TYPE_ENGINE_CRASH and quitProgram false. Nothing is throttled or de-duplicated:
// the same exception logged twice is reported twice. A report with an empty name is dropped.
//
// The analysis and cleaning steps are public statics so that they can be checked one by one.
#include "engine/log/Debug.h"
#include "engine/log/StackTrace.h"
#include "engine/scene/Component.h"
#include "report/LogSeverity.h"

#include <any>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

class ReportExceptionBusiness : public Engine::Component {
public:
    static constexpr int TYPE_ENGINE_CRASH = 4;
    static constexpr LogSeverity _autoReportLogLevel = LogSeverity::LogException;

    // Lifecycle: OnEnable subscribes to the three sources, OnDisable removes them; Start reports
    // the native crash records of earlier runs.
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // The three sources' handlers.
    void OnLogCallback(std::string_view message, std::string_view stackTrace, Engine::LogType type);
    void OnUnhandledException(std::exception_ptr exception);
    void OnReportException(const std::any& param);

    // Analysis of a log entry (name may be empty) and of an exception (message may be empty).
    static void AnalysisLog(LogSeverity severity, std::string_view name, std::string_view message,
                            std::string_view stackTrace);
    static void AnalysisException(std::exception_ptr exception, std::string_view message);
    // "Type.Method (Parameters) " per frame of the exception's own stack, plus "(at path:line)" for
    // frames that know their file; empty for exceptions that carry no stack.
    static std::string BuildStackTrace(const std::exception& exception);
    // One frame's line of it ("Thrower.Throw (int) (at assets/Game/Thrower.cpp:12)\n").
    static std::string FrameLine(const Engine::StackFrame& frame);
    // Labels, logs and sends; an empty stack trace is replaced by the current one, or "Empty".
    static void Send(std::string_view name, std::string_view reason, std::string_view stackTrace);
    // One line per kept frame, colons made dots except in an "(at /assets/...)" path.
    static std::string CleanStackTrace(std::string_view stackTrace);

    // The current stack trace Send falls back on (tests replace it; empty restores the engine's).
    using StackTraceSource = std::function<std::string()>;
    static void SetCurrentStackTraceSource(StackTraceSource source);
};
