/*
 * Turns JNI signature text into interop kinds and checks arguments against them. Parse walks the
 * text with one position that ReadType advances past each descriptor, so parameters and result
 * share the same reader. For example "(I[Ljava/lang/String;)V" gives Int and Object as parameters
 * and Void as the result.
 */
#include "engine/java/JavaSignature.h"

namespace Engine {

namespace {
// Reads one field descriptor at `pos`, advancing it; nullopt for kinds the interop lacks.
std::optional<JavaType> ReadType(std::string_view s, std::size_t& pos, bool allowVoid) {
    if (pos >= s.size()) {
        return std::nullopt;
    }
    const char c = s[pos++];
    switch (c) {
    case 'V':
        return allowVoid ? std::optional(JavaType::Void) : std::nullopt;
    case 'I':
        return JavaType::Int;
    case 'J':
        return JavaType::Long;
    case 'Z':
        return JavaType::Boolean;
    case 'L': {
        const std::size_t end = s.find(';', pos);
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        // The name lies between 'L' and ';', and pos moves past the ';' so the next read starts on
        // a new descriptor.
        const std::string_view name = s.substr(pos, end - pos);
        pos = end + 1;
        return name == "java/lang/String" ? JavaType::String : JavaType::Object;
    }
    case '[': {
        // Skips further dimensions, so "[[I" reads as one Object just as "[I" does.
        while (pos < s.size() && s[pos] == '[') {
            ++pos;
        }
        if (pos >= s.size()) {
            return std::nullopt;
        }
        // The element type only has to be well formed. Even an array of strings is an Object, and
        // kinds refused on their own, such as 'F', are accepted here because the array is passed
        // as a handle.
        if (s[pos] == 'L') {
            const std::size_t end = s.find(';', pos);
            if (end == std::string_view::npos) {
                return std::nullopt;
            }
            pos = end + 1;
        } else if (std::string_view("IJZBCSFD").find(s[pos]) != std::string_view::npos) {
            ++pos;
        } else {
            return std::nullopt;
        }
        return JavaType::Object;
    }
    default:
        return std::nullopt;
    }
}
} // namespace

std::optional<JavaSignature> JavaSignature::Parse(std::string_view signature) {
    if (signature.empty() || signature.front() != '(') {
        return std::nullopt;
    }
    JavaSignature parsed;
    std::size_t pos = 1;
    while (pos < signature.size() && signature[pos] != ')') {
        // Passing false makes a 'V' among the parameters fail the parse.
        auto type = ReadType(signature, pos, false);
        if (!type) {
            return std::nullopt;
        }
        parsed.params.push_back(*type);
    }
    if (pos >= signature.size()) {
        return std::nullopt;
    }
    ++pos;
    auto result = ReadType(signature, pos, true);
    // The result must end the text: "()VI" stops at position 3 of 4 and is rejected.
    if (!result || pos != signature.size()) {
        return std::nullopt;
    }
    parsed.result = *result;
    return parsed;
}

bool JavaSignature::ArgsFit(std::span<const JavaArg> args, std::span<const JavaType> params) {
    if (args.size() != params.size()) {
        return false;
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        const JavaType have = args[i].Type();
        const JavaType want = params[i];
        // Kinds are not converted, so an Int does not fit a Long parameter. A non-null Object is
        // refused for a String parameter, as its kind does not show that it holds a string.
        const bool fits = have == want || (want == JavaType::Object && have == JavaType::String) ||
                          (want == JavaType::String && have == JavaType::Object && args[i].IsNull());
        if (!fits) {
            return false;
        }
    }
    return true;
}

std::string DescribeJavaCall(std::string_view method, bool isStatic, std::span<const JavaArg> args,
                             JavaType result) {
    std::string text = isStatic ? "static " : "";
    text.append(method);
    text.push_back('(');
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0) {
            text.append(", ");
        }
        text.append(JavaTypeName(args[i].Type()));
    }
    text.append(") -> ");
    text.append(JavaTypeName(result));
    return text;
}

} // namespace Engine
