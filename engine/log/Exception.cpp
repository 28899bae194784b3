/*
 * Captures the stack in the constructor, leaving out the constructor's own frame, and reads type
 * names through RTTI.
 */
#include "engine/log/Exception.h"

#include "engine/core/TypeName.h"

namespace Engine {

Exception::Exception(std::string message)
    : m_Message(std::move(message)), m_StackTrace(StackTrace::Capture(1)) {}

Exception::~Exception() = default;

std::string Exception::TypeName(const std::exception& exception) {
    return ShortTypeName(typeid(exception));
}

} // namespace Engine
