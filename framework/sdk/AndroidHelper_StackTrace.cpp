// AndroidHelper's stack-trace side: frame parsing and the direct report to the crash SDK.
#include "framework/sdk/AndroidHelper.h"

#include "engine/java/JavaInterop.h"
#include "engine/text/Regex.h"

#include <charconv>
#include <climits>
#include <memory>
#include <mutex>

namespace Kestrel::Framework::SDK {

// The method group cannot contain a dot, so the class group takes everything up to the last dot
// before the method: "Game.Player.Jump (Int32 x)" gives class "Game.Player" and method "Jump".
const std::string AndroidHelper::FrameRegexWithoutFileInfo =
    std::string("(?<class>[^\\s]+)\\.(?<method>[^\\s\\.]+)") + std::string(FrameArgsRegex);
// Must stay below FrameRegexWithoutFileInfo, because it is built from it and statics in one source
// file are set up in order of definition. A slash, bar or backslash is required before the file
// name, so "(at dir/Player.cpp:12)" matches with file "Player.cpp" and line "12", while "(at
// Player.cpp:12)" does not match.
const std::string AndroidHelper::FrameRegexWithFileInfo =
    FrameRegexWithoutFileInfo + " .*[/|\\\\](?<file>.+):(?<line>\\d+)";

namespace {

// Compiled expressions by their text, made once; the report path may run on any thread.
const Engine::Regex& Compiled(std::string_view pattern) {
    // The lock covers both the lookup and the insertion, so two threads cannot change the map at
    // once. Entries are never removed, which keeps the returned reference valid after the lock is
    // released.
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<Engine::Regex>, std::less<>> cache;
    std::lock_guard lock(mutex);
    auto it = cache.find(pattern);
    if (it == cache.end())
        it = cache.emplace(std::string(pattern), std::make_unique<Engine::Regex>(pattern)).first;
    return *it->second;
}

// The frame's line as a Java int; a number beyond its range is no line, rather than a failed report.
std::int32_t LineNumber(std::string_view text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed. from_chars stops at the first character that is not a digit without
    // reporting an error, so "12a" is caught by the end test; "99999999999" is above 2147483647
    // and is caught by the error test. Both give 0, as does empty text.
    if (error != std::errc() || end != text.data() + text.size())
        return 0;
    return value;
}

// The result has at least one piece, which ParseStackTraceString relies on when it reads the
// front: "" gives one empty piece, and "a\n\nb" gives "a", "" and "b". The pieces are views into
// text, so text must outlive them. The separator must not be empty, or the search would never move
// forward.
std::vector<std::string_view> SplitKeepingEmpty(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> pieces;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(separator, from);
        if (at == std::string_view::npos) {
            pieces.push_back(text.substr(from));
            return pieces;
        }
        pieces.push_back(text.substr(from, at - from));
        from = at + separator.size();
    }
}

} // namespace

std::optional<AndroidHelper::Frame> AndroidHelper::ParseFrameString(std::string_view regex,
                                                                    std::string_view frameString) {
    const Engine::Regex::Match match = Compiled(regex).Find(frameString);
    if (!match.Success())
        return std::nullopt;
    const auto cls = match.Group("class");
    const auto method = match.Group("method");
    // A frame needs both a class and a method, so a match that lacks either is treated like no
    // match.
    if (!cls || !method)
        return std::nullopt;
    const auto file = match.Group("file");
    const auto line = match.Group("line");
    Frame frame;
    frame["class"] = std::string(*cls);
    frame["method"] = std::string(*method);
    frame["file"] = file ? std::string(*file) : std::string(*cls);
    frame["line"] = line ? std::string(*line) : std::string("0");
    // File and line are replaced together, so a line number is never paired with a class name
    // standing in for the file: an unknown file with line "7" becomes the class with line "0".
    if (frame["file"] == FilenameUnknownString) {
        frame["file"] = std::string(*cls);
        frame["line"] = "0";
    }
    return frame;
}

// The first line picks the expression: the one with file information when it matches that line
// exactly once, else the one without, else the trace is not one we can read.
std::vector<AndroidHelper::Frame> AndroidHelper::ParseStackTraceString(std::string_view stackTraceString) {
    const std::vector<std::string_view> pieces = SplitKeepingEmpty(stackTraceString, StringDelimiters[0]);
    std::string_view regex;
    // The longer expression is tried first because the shorter one also matches lines with file
    // information and would lose the file and line. An empty first line matches neither, so a
    // trace that opens with a line break yields no frames.
    if (Compiled(FrameRegexWithFileInfo).Count(pieces.front(), 2) == 1)
        regex = FrameRegexWithFileInfo;
    else if (Compiled(FrameRegexWithoutFileInfo).Count(pieces.front(), 2) == 1)
        regex = FrameRegexWithoutFileInfo;
    else
        return {};
    std::vector<Frame> frames;
    // Lines that do not fit the chosen expression are skipped and the rest keep their order. If
    // the first line has file information, later lines without it are left out.
    for (std::string_view piece : pieces)
        if (auto frame = ParseFrameString(regex, piece))
            frames.push_back(std::move(*frame));
    return frames;
}

void AndroidHelper::RecordException(std::string_view name, std::string_view reason,
                                    std::string_view stackTraceString) {
    Engine::IJavaInterop& java = Engine::JavaInterop::Get();
    const std::string text = std::string(name) + " : " + std::string(reason);
    Engine::JavaClass exceptionClass = java.FindClass("java/lang/Exception");
    const Engine::JavaObject exception = java.New(exceptionClass, {text}, "(Ljava/lang/String;)V");
    exceptionClass.Release();

    // A trace that cannot be read gives no frames; the exception is still reported, with an empty
    // array as its trace.
    const std::vector<Frame> frames = ParseStackTraceString(stackTraceString);
    Engine::JavaClass elementClass = java.FindClass("java/lang/StackTraceElement");
    std::vector<Engine::JavaObject> elements;
    elements.reserve(frames.size());
    for (const Frame& frame : frames) {
        const std::int32_t line = LineNumber(frame.at("line"));
        elements.push_back(java.New(elementClass,
                                    {frame.at("class"), frame.at("method"), frame.at("file"), line},
                                    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V"));
    }
    elementClass.Release();
    std::vector<Engine::JavaArg> arrayArgs(elements.begin(), elements.end());
    const Engine::JavaObject array =
        java.CreateArray(Engine::JavaType::Object, arrayArgs, "java/lang/StackTraceElement");
    // Replaces the trace that Java recorded when the exception object was created, which would
    // show this reporting call instead of the place of the error. It has to happen before the
    // exception is logged.
    java.CallVoid(exception, {"setStackTrace", "([Ljava/lang/StackTraceElement;)V"}, {array});

    Engine::JavaClass crashlytics = java.FindClass("com/crashlytics/android/Crashlytics");
    java.CallStaticVoid(crashlytics, {"logException", "(Ljava/lang/Throwable;)V"}, {exception});
}

} // namespace Kestrel::Framework::SDK
