/*
 * Gives each JavaType the fixed spelling that error texts print; a value outside the enum yields
 * "?" instead of failing.
 */
#include "engine/java/JavaValue.h"

namespace Engine {

const char* JavaTypeName(JavaType type) {
    switch (type) {
    case JavaType::Void:
        return "void";
    case JavaType::Int:
        return "int";
    case JavaType::Long:
        return "long";
    case JavaType::Boolean:
        return "boolean";
    case JavaType::String:
        return "String";
    case JavaType::Object:
        return "Object";
    }
    return "?";
}

} // namespace Engine
