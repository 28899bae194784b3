#pragma once
// The base of the exceptions the system throws. It captures the stack at construction, so an
// exception report has frames even after the stack unwound. TypeName gives the short name of
// the run-time type ("InvalidOperationException"), as reports print it.
#include "engine/log/StackTrace.h"

#include <exception>
#include <string>
#include <string_view>

namespace Engine {

class Exception : public std::exception {
public:
    explicit Exception(std::string message);
    ~Exception() override;

    // What happened.
    const char* what() const noexcept override { return m_Message.c_str(); }
    const std::string& Message() const { return m_Message; }
    // Where it was made.
    const StackTrace& stackTrace() const { return m_StackTrace; }
    std::string StackTraceText() const { return m_StackTrace.ToString(); }

    // Short name of the run-time type of any exception ("out_of_range", "Exception").
    static std::string TypeName(const std::exception& exception);

private:
    std::string m_Message;
    StackTrace m_StackTrace;
};

// Programming errors with fixed texts (the message is the text given).
class ArgumentException : public Exception {
public:
    using Exception::Exception;
};
class ArgumentNullException : public ArgumentException {
public:
    using ArgumentException::ArgumentException;
};
class ArgumentOutOfRangeException : public ArgumentException {
public:
    using ArgumentException::ArgumentException;
};
class InvalidOperationException : public Exception {
public:
    using Exception::Exception;
};
class NotSupportedException : public Exception {
public:
    using Exception::Exception;
};
// Outside input in a shape the system cannot read (a plug-in payload, a record).
class FormatException : public Exception {
public:
    using Exception::Exception;
};

} // namespace Engine
