#pragma once
// A Java exception that crossed into C++: the Java class of the throwable and its message.
// Every interop implementation turns a pending Java exception into this, after clearing it on
// the Java side, so the caller sees an ordinary C++ exception and the VM stays usable.
// Failures the JVM itself would report as errors (no such class or method, null receiver) are
// raised the same way with the Java error class they correspond to.
#include <stdexcept>
#include <string>

namespace Engine {

class JavaException : public std::runtime_error {
public:
    // what() is "<class>: <message>", or just "<class>" when the message is empty.
    JavaException(std::string className, std::string message);

    const std::string& ClassName() const { return m_className; } // "java.lang.IllegalStateException"
    const std::string& Message() const { return m_message; }     // getMessage(), "" when null

private:
    std::string m_className;
    std::string m_message;
};

} // namespace Engine
