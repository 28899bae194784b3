#pragma once
// JNI method signatures ("(ILjava/lang/String;I)V") in terms of the interop's kinds, and the
// text of a call for error messages. Shared by the implementations so that both describe a
// missing method the same way.
#include "engine/java/JavaValue.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct JavaSignature {
    std::vector<JavaType> params;
    JavaType result = JavaType::Void;

    // Parses a JNI method signature; a class or array parameter other than java.lang.String reads
    // as Object, float/double/short/byte/char as nothing this interop carries (nullopt).
    static std::optional<JavaSignature> Parse(std::string_view signature);

    // Whether the arguments fit these parameters: same kind, a string for an Object parameter,
    // a null object for a String parameter.
    bool Accepts(std::span<const JavaArg> args) const { return ArgsFit(args, params); }
    static bool ArgsFit(std::span<const JavaArg> args, std::span<const JavaType> params);
};

// "static loadAd(int, String, int) -> void": the call as an error text.
std::string DescribeJavaCall(std::string_view method, bool isStatic, std::span<const JavaArg> args,
                             JavaType result);

} // namespace Engine
