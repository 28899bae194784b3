#include "engine/log/StackTrace.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace Engine {

namespace {

// On a deeper stack the outermost frames are lost; the most recent ones are kept.
constexpr int kMaxFrames = 64;

// The demangler returns a malloc'ed buffer, so it is released with free. A name it rejects, such
// as the plain C name "main", is returned as it is.
std::string Demangle(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                std::free);
    return (status == 0 && text) ? std::string(text.get()) : std::string(mangled);
}

std::string BaseName(const char* path) {
    std::string text = path ? path : "";
    const auto slash = text.find_last_of('/');
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

// "Engine::Scene Runtime" style qualified names -> dotted, without spaces, so that a report
// parser can take "Type.Method" as one word.
std::string Dotted(const std::string& qualified) {
    // Bracket depth keeps template arguments as they are: "Engine::Pool<std::string>" becomes
    // "Engine.Pool<std::string>".
    std::string out;
    int depth = 0;
    for (std::size_t i = 0; i < qualified.size(); ++i) {
        const char c = qualified[i];
        if (c == '<' || c == '(' || c == '{')
            ++depth;
        else if (c == '>' || c == ')' || c == '}')
            --depth;
        if (depth == 0 && c == ':' && i + 1 < qualified.size() && qualified[i + 1] == ':') {
            out += '.';
            ++i;
        } else if (c != ' ') {
            out += c;
        }
    }
    return out;
}

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would not end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

StackTrace StackTrace::Capture(int skipFrames) {
    void* addresses[kMaxFrames];
    const int count = backtrace(addresses, kMaxFrames);
    StackTrace trace;
    // Index 0 is Capture itself. Capture(1) also drops its caller and starts at index 2; a
    // negative skip counts as 0.
    const int first = 1 + (skipFrames > 0 ? skipFrames : 0);
    for (int i = first; i < count; ++i) {
        StackFrame frame;
        frame.address = reinterpret_cast<std::uintptr_t>(addresses[i]);
        Dl_info info{};
        if (dladdr(addresses[i], &info) != 0) {
            frame.module = BaseName(info.dli_fname);
            if (info.dli_sname != nullptr)
                SplitSymbol(Demangle(info.dli_sname), frame);
        }
        if (frame.method.empty())
            frame.method = "??";
        trace.m_Frames.push_back(std::move(frame));
    }
    return trace;
}

// Fills type, method and parameters. "void Engine::Foo<int>::Bar(int) const" gives parameters
// "int", then type "Engine.Foo<int>" and method "Bar"; the trailing const is dropped.
void StackTrace::SplitSymbol(const std::string& demangledIn, StackFrame& frame) {
    std::string demangled = demangledIn;
    // Done first, because these parentheses could pass for a parameter list in a name that has
    // none.
    ReplaceAll(demangled, "(anonymous namespace)", "anonymous");
    // The parameter list is the last top-level "( ... )"; qualifiers may follow it.
    std::size_t close = demangled.find_last_of(')');
    std::size_t open = std::string::npos;
    if (close != std::string::npos) {
        int depth = 0;
        // Walks back from the last ')' to its partner, so nested parentheses stay inside:
        // "Run(void (*)(int))" gives "void (*)(int)". The decrement in the condition lets the
        // unsigned index reach 0.
        for (std::size_t i = close + 1; i-- > 0;) {
            if (demangled[i] == ')')
                ++depth;
            else if (demangled[i] == '(' && --depth == 0) {
                open = i;
                break;
            }
        }
    }
    std::string name = demangled;
    if (open != std::string::npos) {
        frame.parameters = demangled.substr(open + 1, close - open - 1);
        name = demangled.substr(0, open);
    }
    // Drop a return type ("void Foo<int>::Bar"): the last top-level space separates it.
    int depth = 0;
    std::size_t nameStart = 0;
    // Spaces inside brackets do not count, so the one in "Foo<a, b>" does not cut the name.
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '<' || c == '(' || c == '{')
            ++depth;
        else if (c == '>' || c == ')' || c == '}')
            --depth;
        else if (c == ' ' && depth == 0)
            nameStart = i + 1;
    }
    name = name.substr(nameStart);
    // Split at the last top-level "::".
    depth = 0;
    std::size_t split = std::string::npos;
    for (std::size_t i = 0; i + 1 < name.size(); ++i) {
        const char c = name[i];
        if (c == '<' || c == '(' || c == '{')
            ++depth;
        else if (c == '>' || c == ')' || c == '}')
            --depth;
        else if (depth == 0 && c == ':' && name[i + 1] == ':')
            split = i;
    }
    // No top-level "::" means a function outside any scope: the type stays empty and ToString
    // prints no dot.
    if (split == std::string::npos) {
        frame.type.clear();
        frame.method = name;
    } else {
        frame.type = Dotted(name.substr(0, split));
        frame.method = name.substr(split + 2);
    }
}

std::string StackTrace::ToString() const {
    std::string text;
    for (const auto& frame : m_Frames) {
        if (frame.method == "??") {
            text += frame.module.empty() ? "??" : frame.module;
            text += ".?? ()";
        } else {
            if (!frame.type.empty()) {
                text += frame.type;
                text += '.';
            }
            text += frame.method;
            text += " (";
            text += frame.parameters;
            text += ')';
        }
        if (!frame.file.empty()) {
            text += " (at ";
            text += frame.file;
            text += ':';
            text += std::to_string(frame.line);
            text += ')';
        }
        text += '\n';
    }
    return text;
}

} // namespace Engine
