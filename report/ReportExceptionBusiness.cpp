/*
 * Turns failures from four sources into one kind of report: engine log messages, unhandled
 * exceptions, REPORT_EXCEPTION events and crash records left by earlier runs. OnEnable registers
 * for the first three, OnDisable undoes that, and Start sends the crash records. Log messages go
 * through AnalysisLog and exceptions through AnalysisException, which work out name, reason and
 * stack trace; crash records arrive with these ready. The paths meet in Send, which fills in a
 * missing trace, tidies it, writes the log line and hands the report to AnySDK.
 */
#include "report/ReportExceptionBusiness.h"

#include "engine/core/TypeName.h"
#include "engine/log/Exception.h"
#include "engine/log/StackTrace.h"
#include "engine/log/UnhandledExceptions.h"
#include "engine/text/Regex.h"
#include "framework/device/Device.h"
#include "framework/event/UIEventDefine.h"
#include "framework/event/UIEventManager.h"
#include "framework/log/KSLog.h"
#include "framework/sdk/AnySDK.h"
#include "framework/sdk/ReportExceptionArgs.h"
#include "report/NativeCrashCapture.h"

#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <typeinfo>

#include <fmt/format.h>

using Kestrel::Framework::Device::Device;
using Kestrel::Framework::Event::UIEventDefine;
using Kestrel::Framework::Event::UIEventManager;
using Kestrel::Framework::SDK::AnySDK;
using Kestrel::Framework::SDK::ReportExceptionArgs;
using Kestrel::Framework::Utility::KSLog;

namespace {

constexpr std::string_view kLineSeparator = "\n";

// Returns a reference, so SetCurrentStackTraceSource assigns through it. While the function is
// empty, CurrentStackTrace captures the real stack.
ReportExceptionBusiness::StackTraceSource& CurrentStackTraceSource() {
    static ReportExceptionBusiness::StackTraceSource source;
    return source;
}

std::string CurrentStackTrace() {
    if (const auto& source = CurrentStackTraceSource())
        return source();
    return Engine::StackTrace::Capture(2).ToString();
}

// "Type: detail", where "." also crosses line breaks; bounded like every expression here.
const Engine::Regex& ErrorTypeRegex() {
    // The type part may hold colons itself, as long as it has no blanks: "Engine::Exception: bad
    // save" gives "Engine::Exception" and "bad save".
    static const Engine::Regex regex("^(?<errorType>\\S+):\\s*(?<errorMessage>.*)", Engine::Regex::DotAll);
    return regex;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Works byte by byte, so a position found in the lowered copy is valid in the original;
// ReportedPath and CleanStackTrace cut by such positions. The unsigned char parameter keeps
// std::tolower defined for bytes above 127.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::string ColonsToDots(std::string_view text) {
    std::string out(text);
    std::replace(out.begin(), out.end(), ':', '.');
    return out;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// "Engine.SceneRuntime" -> "SceneRuntime": the last dotted part outside template arguments.
std::string_view ShortName(std::string_view dotted) {
    // Dots inside brackets belong to arguments: "Engine.List<Game.Item>" gives "List<Game.Item>".
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < dotted.size(); ++i) {
        const char c = dotted[i];
        if (c == '<' || c == '(')
            ++depth;
        else if (c == '>' || c == ')')
            --depth;
        else if (c == '.' && depth == 0)
            start = i + 1;
    }
    return dotted.substr(start);
}

// The path of a frame's file as reports show it: forward slashes, from the assets folder on.
std::string ReportedPath(std::string file) {
    std::replace(file.begin(), file.end(), '\\', '/');
    const std::string lower = Lower(file);
    // A match with a leading slash is preferred, and the cut keeps that slash and the original
    // case: "C:\Work\Assets\A.cpp" becomes "/Assets/A.cpp". A path that already starts there, or
    // has no such folder, is not cut.
    std::size_t at = lower.find("/assets/");
    if (at == std::string::npos)
        at = lower.find("assets/");
    if (at != std::string::npos && at > 0)
        file = file.substr(at);
    return file;
}

// The short name of the exception in flight (std or not).
std::string CurrentExceptionTypeName() {
    // Needs an active catch block; outside one the runtime returns null and the name is empty.
    if (const std::type_info* type = abi::__cxa_current_exception_type())
        return Engine::ShortTypeName(*type);
    return {};
}

} // namespace

void ReportExceptionBusiness::OnEnable() {
    Engine::Debug::AddLogMessageListener({this, &ReportExceptionBusiness::OnLogCallback});
    Engine::UnhandledExceptions::AddListener({this, &ReportExceptionBusiness::OnUnhandledException});
    UIEventManager::Instance().AddEventListener(UIEventDefine::NormalEvent::REPORT_EXCEPTION, this,
                                                &ReportExceptionBusiness::OnReportException);
}

void ReportExceptionBusiness::OnDisable() {
    Engine::Debug::RemoveLogMessageListener({this, &ReportExceptionBusiness::OnLogCallback});
    Engine::UnhandledExceptions::RemoveListener({this, &ReportExceptionBusiness::OnUnhandledException});
    if (UIEventManager::HasInstance())
        UIEventManager::Instance().RemoveEventListener(UIEventDefine::NormalEvent::REPORT_EXCEPTION, this,
                                                       &ReportExceptionBusiness::OnReportException);
}

void ReportExceptionBusiness::Start() {
    // Goes straight to Send, past the severity threshold. A std::exception from Send leaves the
    // record in place for the next start.
    NativeCrashCapture::ReportPending(NativeCrashCapture::Folder(),
                                      [](std::string_view name, std::string_view reason,
                                         std::string_view stack) { Send(name, reason, stack); });
}

void ReportExceptionBusiness::OnLogCallback(std::string_view message, std::string_view stackTrace,
                                            Engine::LogType type) {
    if (!message.empty() && message.find("[BuglyAgent] <Log>") != std::string_view::npos)
        return;
    const LogSeverity severity = LogSeverityOf(type);
    // Severities compare by rank, so a threshold of LogError (5) also drops assertions (4).
    if (severity < _autoReportLogLevel)
        return;
    AnalysisLog(severity, {}, message, stackTrace);
}

void ReportExceptionBusiness::OnUnhandledException(std::exception_ptr exception) {
    if (!exception)
        return;
    // The exception is rethrown to learn its type; it is caught by reference, so typeid below
    // gives the dynamic type.
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        // Only the system's base exception itself; derived types are left to the other sources.
        if (typeid(e) != typeid(Engine::Exception))
            return;
    } catch (...) {
        return;
    }
    AnalysisException(exception, {});
}

void ReportExceptionBusiness::OnReportException(const std::any& param) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so a
    // parameter of another type is ignored, as is a null args pointer.
    if (const auto* args = std::any_cast<ReportExceptionArgs>(&param))
        AnalysisException(args->e, args->message);
    else if (const auto* pointer = std::any_cast<ReportExceptionArgs*>(&param); pointer && *pointer)
        AnalysisException((*pointer)->e, (*pointer)->message);
}

void ReportExceptionBusiness::AnalysisLog(LogSeverity severity, std::string_view name,
                                          std::string_view message, std::string_view stackTrace) {
    std::string parsedType;
    std::string detail;
    // Messages that do not mention "Exception" are not parsed. "LoadException: no file" is
    // reported as "LoadException" with the reason "no file"; "disk full" logged as an error
    // becomes "EngineLogError" with the whole message as reason.
    if (!message.empty() && message.find("Exception") != std::string_view::npos) {
        try {
            const Engine::Regex::Match match = ErrorTypeRegex().Find(message);
            if (match.Success()) {
                parsedType = std::string(Trim(match.Group("errorType").value_or("")));
                detail = std::string(Trim(match.Group("errorMessage").value_or("")));
            }
        } catch (...) {
            // Whatever was parsed stays; the reason falls back on the whole message.
        }
    }
    const std::string_view reason = !detail.empty() ? std::string_view(detail) : message;
    std::string reportName;
    if (!name.empty())
        reportName = std::string(name);
    else if (!parsedType.empty())
        reportName = parsedType;
    else
        reportName = fmt::format("Engine{0}", LogSeverityName(severity));
    Send(reportName, reason, stackTrace);
}

void ReportExceptionBusiness::AnalysisException(std::exception_ptr exception, std::string_view message) {
    if (!exception)
        return;
    std::string name;
    std::string exceptionMessage;
    std::string stackTrace;
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        name = Engine::Exception::TypeName(e);
        exceptionMessage = e.what();
        stackTrace = BuildStackTrace(e);
    } catch (...) {
        // An object outside std::exception offers no what() and no frames here; its type name is
        // still needed, because Send drops a report without one.
        name = CurrentExceptionTypeName();
    }
    std::string reason = exceptionMessage;
    // The caller's text follows the exception's on a new line: "bad save" with message "slot 2"
    // gives "bad save", a line break, then "***slot 2".
    if (!message.empty())
        reason = fmt::format("{0}{1}***{2}", exceptionMessage, kLineSeparator, message);
    Send(name, reason, stackTrace);
}

std::string ReportExceptionBusiness::BuildStackTrace(const std::exception& exception) {
    // For other exceptions no frames are available; the empty result makes Send use the stack at
    // the point of reporting instead.
    const auto* own = dynamic_cast<const Engine::Exception*>(&exception);
    if (own == nullptr)
        return {};
    std::string text;
    for (const Engine::StackFrame& frame : own->stackTrace().frames())
        text += FrameLine(frame);
    return text;
}

std::string ReportExceptionBusiness::FrameLine(const Engine::StackFrame& frame) {
    std::string text;
    if (frame.method == "??")
        text += fmt::format("{0}.{1}", frame.module.empty() ? std::string("??") : frame.module, frame.method);
    else if (frame.type.empty())
        text += frame.method;
    else
        text += fmt::format("{0}.{1}", ShortName(frame.type), frame.method);
    // Native frames know their parameter types only; they stand for the whole list.
    text += frame.parameters.empty() ? std::string(" () ") : " (" + frame.parameters + ") ";
    if (!frame.file.empty() && Lower(frame.file) != "unknown")
        text += fmt::format("(at {0}:{1})", ReportedPath(frame.file), frame.line);
    text += '\n';
    return text;
}

void ReportExceptionBusiness::Send(std::string_view name, std::string_view reason,
                                   std::string_view stackTraceIn) {
    if (name.empty())
        return;
    std::string stackTrace(stackTraceIn);
    bool clean = true;
    if (stackTrace.empty()) {
        stackTrace = CurrentStackTrace();
        if (stackTrace.empty()) {
            stackTrace = "Empty";
            clean = false;
        }
    }
    if (clean) {
        try {
            // The assignment happens only if cleaning succeeds, so after an exception the raw
            // trace is still sent.
            stackTrace = CleanStackTrace(stackTrace);
        } catch (...) {
            KSLog::Error("Error to parse the stack trace");
        }
    }
    // The version code becomes part of the name: "EngineLogError" at code 37 is sent as
    // "EngineLogError(37)".
    const std::string label = fmt::format("{0}({1})", name, Device::Instance().GetAppVersionCode());
    KSLog::ErrorFormat("Exception:{0} {1} {2}", label, reason, stackTrace);
    AnySDK::Instance().ReportException(TYPE_ENGINE_CRASH, label, reason, stackTrace, false);
}

std::string ReportExceptionBusiness::CleanStackTrace(std::string_view stackTrace) {
    std::string out;
    std::size_t from = 0;
    while (from <= stackTrace.size()) {
        std::size_t end = stackTrace.find('\n', from);
        if (end == std::string_view::npos)
            end = stackTrace.size();
        const std::string_view line = Trim(stackTrace.substr(from, end - from));
        from = end + 1;
        if (line.empty())
            continue;
        // Frames of these kinds are left out of the report; the test runs on the trimmed line
        // before its colons are changed.
        if (StartsWith(line, "System.Collections.Generic.") || StartsWith(line, "ShimEnumerator") ||
            StartsWith(line, "Bugly") || line.find("..ctor") != std::string_view::npos)
            continue;
        const std::string lower = Lower(line);
        const std::size_t at = lower.find("(at");
        const std::size_t assets = lower.find("/assets/");
        // Colons become dots in the call part, while the path keeps its own: "A:B () (at
        // /home/x/Assets/A.cpp:12)" becomes "A.B () (at /Assets/A.cpp:12)".
        if (at != std::string::npos && assets != std::string::npos && at > 0 && assets > 0)
            out += fmt::format("{0}(at {1}", ColonsToDots(line.substr(0, at)), line.substr(assets));
        else
            out += ColonsToDots(line);
        out += '\n';
    }
    return out;
}

// Passing an empty function brings back the real capture.
void ReportExceptionBusiness::SetCurrentStackTraceSource(StackTraceSource source) {
    CurrentStackTraceSource() = std::move(source);
}
