#pragma once
// The argument errors the framework's containers raise on misuse. Each what() is one fixed text
// (the constants of ExceptionResource) or, for a missing argument, the argument's name, so that
// callers and tests can tell the faults apart without parsing messages.
#include <stdexcept>
#include <string>

namespace Kestrel::Framework::STL {

// The fixed texts of container misuse.
struct ExceptionResource {
    static constexpr const char* ArgumentOutOfRange_NeedNonNegNum = "ArgumentOutOfRange_NeedNonNegNum";
    static constexpr const char* ArgumentOutOfRange_Index = "ArgumentOutOfRange_Index";
    static constexpr const char* ArgumentOutOfRange_Count = "ArgumentOutOfRange_Count";
    static constexpr const char* Argument_InvalidOffLen = "Argument_InvalidOffLen";
    static constexpr const char* InvalidOperation_EnumOpCantHappen = "InvalidOperation_EnumOpCantHappen";
    static constexpr const char* InvalidOperation_IComparerFailed = "InvalidOperation_IComparerFailed";
};

// An argument that is present but wrong (offset and length overrunning a list).
class ArgumentException : public std::invalid_argument {
public:
    explicit ArgumentException(const std::string& text) : std::invalid_argument(text) {}
};

// A required argument that is absent; what() is the argument's name ("match", "collection").
class ArgumentNullException : public std::invalid_argument {
public:
    explicit ArgumentNullException(const std::string& paramName) : std::invalid_argument(paramName) {}
};

// An index, count or capacity outside what the container allows.
class ArgumentOutOfRangeException : public std::out_of_range {
public:
    explicit ArgumentOutOfRangeException(const std::string& text) : std::out_of_range(text) {}
};

// An operation that the object's current state does not allow (enumerator outside its range).
class InvalidOperationException : public std::logic_error {
public:
    explicit InvalidOperationException(const std::string& text) : std::logic_error(text) {}
};

} // namespace Kestrel::Framework::STL
