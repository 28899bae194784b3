/*
 * Joins a Java class name and message into the what() text.
 */
#include "engine/java/JavaException.h"

namespace Engine {

namespace {
std::string Describe(const std::string& className, const std::string& message) {
    return message.empty() ? className : className + ": " + message;
}
} // namespace

// The base initialises first, so Describe reads both strings before they are moved.
JavaException::JavaException(std::string className, std::string message)
    : std::runtime_error(Describe(className, message)), m_className(std::move(className)),
      m_message(std::move(message)) {}

} // namespace Engine
