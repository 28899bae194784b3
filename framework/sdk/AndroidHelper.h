#pragma once
// The Java bridge of the phone build: the three Java objects every binding works with, fetched
// once, on first use, through the engine's Java interop (Engine::JavaInterop).
//
// Start-up opens "me.kestrel.sdktool.EnginePlugin" and keeps what its static "instance" returns
// (the device plug-in) and, when that is not null, the plug-in's "getContext" (the activity
// context); then it opens "me.kestrel.sdktool.SDKPlugin" and keeps its static "getInstance"
// (the SDK plug-in). The class handles are released right after their call, whether it worked
// or not. A failed start-up throws the interop's error and leaves the bridge unstarted (every
// reference null), so no role is built from half a bridge; the next use tries again.
//
// The bridge is main-thread only. The stack-trace parsing below (the frame expressions, fixed at
// start-up) is pure and may run on any thread; RecordException goes to Java directly.
//
// Frame parsing: a frame line "Type.Method (Parameters) (at path/file.cpp:12)" yields the map
// {"class": "Type", "method": "Method", "file": "file.cpp", "line": "12"}; without a file part,
// file is the class and line "0". The expressions run under a match limit (Engine::Regex), so a
// pathological line is refused in bounded time and yields no frame.
#include "engine/java/JavaObject.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kestrel::Framework::SDK {

class AndroidHelper {
public:
    AndroidHelper() = delete;

    static constexpr std::string_view EnginePluginClass = "me.kestrel.sdktool.EnginePlugin";
    static constexpr std::string_view SDKPluginClass = "me.kestrel.sdktool.SDKPlugin";

    // The bridge's references, starting it on first use (may throw Engine::JavaException).
    static const Engine::JavaObject& GetPlugin();   // the device plug-in
    static const Engine::JavaObject& GetActivity(); // the activity context, null without a plug-in
    static const Engine::JavaObject& GetSDKPlugin();

    // State, and a fresh start for tests that replace the interop.
    static bool IsStarted();
    static void Reset();

    // Stack-frame parse settings.
    static constexpr std::array<std::string_view, 1> StringDelimiters = {"\n"}; // the line separator
    static constexpr std::string_view FrameArgsRegex = "\\s?\\(.*\\)";
    static const std::string FrameRegexWithoutFileInfo;
    static const std::string FrameRegexWithFileInfo;
    static constexpr std::string_view FilenameUnknownString = "<filename unknown>";

    // A parsed frame: "class", "method", "file" and "line".
    using Frame = std::map<std::string, std::string, std::less<>>;

    // Direct report to the crash SDK: a java.lang.Exception "name : reason" carrying the parsed
    // frames as its stack trace, handed to Crashlytics.logException. Java's errors reach the
    // caller (Engine::JavaException).
    static void RecordException(std::string_view name, std::string_view reason,
                                std::string_view stackTraceString);
    // Every line that parses, with the expression chosen by the first line (see the .cpp).
    static std::vector<Frame> ParseStackTraceString(std::string_view stackTraceString);
    // One line with the expression `regex` (the text of one of the two above, or another).
    static std::optional<Frame> ParseFrameString(std::string_view regex, std::string_view frameString);

private:
    static void EnsureStarted();
};

} // namespace Kestrel::Framework::SDK
