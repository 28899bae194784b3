#pragma once
// The values that cross the Java boundary.
//
// JavaArg is a borrowed view of one call argument: strings and objects are not copied, so an
// argument list lives no longer than the call it is passed to (an initializer list at the call
// site does exactly that). JavaValue owns what a call returned. Java's null string is kept
// apart from the empty string, because callers tell them apart.
#include "engine/java/JavaObject.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

// The kinds of argument and result the interop carries. Object covers arrays too.
enum class JavaType : std::uint8_t { Void, Int, Long, Boolean, String, Object };

// "void", "int", "long", "boolean", "String", "Object": for error texts.
const char* JavaTypeName(JavaType type);

class JavaArg {
public:
    // Implicit from the C++ types that map one to one; anything else must be converted
    // explicitly by the caller (a size_t or an enum does not silently become an int).
    JavaArg(std::int32_t value) : m_type(JavaType::Int), m_int(value) {}
    JavaArg(std::int64_t value) : m_type(JavaType::Long), m_int(value) {}
    JavaArg(bool value) : m_type(JavaType::Boolean), m_int(value ? 1 : 0) {}
    JavaArg(const char* value)
        : m_type(JavaType::String), m_null(value == nullptr), m_string(value ? value : "") {}
    JavaArg(std::string_view value) : m_type(JavaType::String), m_string(value) {}
    JavaArg(const std::string& value) : m_type(JavaType::String), m_string(value) {}
    JavaArg(const JavaObject& value) : m_type(JavaType::Object), m_null(value.IsNull()), m_object(&value) {}

    static JavaArg Long(std::int64_t value) { return JavaArg(value); }
    static JavaArg NullString() { return JavaArg(static_cast<const char*>(nullptr)); }

    JavaType Type() const { return m_type; }
    bool IsNull() const { return m_null; } // a null string or a null object
    std::int32_t AsInt() const { return static_cast<std::int32_t>(m_int); }
    std::int64_t AsLong() const { return m_int; }
    bool AsBool() const { return m_int != 0; }
    std::string_view AsString() const { return m_string; }
    const JavaObject* AsObject() const { return m_object; } // null for a null object

private:
    JavaType m_type;
    bool m_null = false;
    std::int64_t m_int = 0;
    std::string_view m_string;
    const JavaObject* m_object = nullptr;
};

class JavaValue {
public:
    using Storage = std::variant<std::monostate, std::int32_t, std::int64_t, bool, std::optional<std::string>,
                                 JavaObject>;

    JavaValue() = default;
    static JavaValue Int(std::int32_t v) { return JavaValue(Storage(std::in_place_index<1>, v)); }
    static JavaValue Long(std::int64_t v) { return JavaValue(Storage(std::in_place_index<2>, v)); }
    static JavaValue Boolean(bool v) { return JavaValue(Storage(std::in_place_index<3>, v)); }
    static JavaValue String(std::optional<std::string> v) {
        return JavaValue(Storage(std::in_place_index<4>, std::move(v)));
    }
    static JavaValue Object(JavaObject v) { return JavaValue(Storage(std::in_place_index<5>, std::move(v))); }

    // The variant's alternatives follow JavaType's order.
    JavaType Type() const { return static_cast<JavaType>(m_value.index()); }

    // Typed reads; reading another kind than the value holds is a programming error
    // (std::bad_variant_access).
    std::int32_t AsInt() const { return std::get<1>(m_value); }
    std::int64_t AsLong() const { return std::get<2>(m_value); }
    bool AsBool() const { return std::get<3>(m_value); }
    const std::optional<std::string>& AsString() const { return std::get<4>(m_value); }
    std::optional<std::string> TakeString() { return std::move(std::get<4>(m_value)); }
    const JavaObject& AsObject() const { return std::get<5>(m_value); }
    JavaObject TakeObject() { return std::move(std::get<5>(m_value)); }

private:
    explicit JavaValue(Storage value) : m_value(std::move(value)) {}
    Storage m_value;
};

} // namespace Engine
