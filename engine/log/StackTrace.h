#pragma once
// A captured call stack, resolved to readable frames. Capture uses the C library's backtrace;
// each frame is resolved through the dynamic symbol table (the engine links with -rdynamic)
// and demangled into type, method and parameters. File and line are left empty: the binary
// carries no line table at run time. Frames of the capture machinery itself are skipped.
//
// ToString writes one frame per line as "Type.Method (Parameters)", the module when the
// symbol is unknown, e.g.
//     Engine.SceneRuntime.RunStartAndUpdate ()
//     GameManager.Update ()
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

struct StackFrame {
    std::string type;       // "Engine::SceneRuntime" -> "Engine.SceneRuntime"; empty for free functions
    std::string method;     // "RunStartAndUpdate"; "??" when unresolved
    std::string parameters; // "int, std::string const&" without the parentheses
    std::string file;       // source file, empty when unknown
    int line = 0;           // 0 when unknown
    std::string module;     // the binary or library holding the frame
    std::uintptr_t address = 0;
};

class StackTrace {
public:
    StackTrace() = default;
    // The caller's stack; skipFrames drops that many frames above the caller.
    static StackTrace Capture(int skipFrames = 0);

    const std::vector<StackFrame>& frames() const { return m_Frames; }
    bool empty() const { return m_Frames.empty(); }
    std::string ToString() const;

    // Splits a demangled symbol into type, method and parameters (exposed for tests).
    static void SplitSymbol(const std::string& demangled, StackFrame& frame);

private:
    std::vector<StackFrame> m_Frames;
};

} // namespace Engine
