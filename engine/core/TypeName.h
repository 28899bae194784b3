#pragma once
// Readable names of C++ types for messages and reports.
#include <string>
#include <typeinfo>

namespace Engine {

// "Engine::InvalidOperationException" (the demangled full name).
std::string FullTypeName(const std::type_info& type);
// "InvalidOperationException" (the last component, outside template arguments).
std::string ShortTypeName(const std::type_info& type);

} // namespace Engine
