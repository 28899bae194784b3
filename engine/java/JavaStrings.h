#pragma once
// UTF-8 <-> UTF-16 for strings crossing into Java. Java strings are UTF-16; the engine's are
// UTF-8. JNI's own "UTF" functions use a modified UTF-8 that mangles characters outside the
// basic plane (emoji) and rejects some valid input under -Xcheck:jni, so the JNI code converts
// itself. Malformed input (bad UTF-8 bytes, unpaired surrogates) becomes U+FFFD rather than
// failing: text from outside never stops a call.
#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

// Replaces `out` with the UTF-16 form of `utf8`; reuses out's capacity.
void Utf8ToUtf16(std::string_view utf8, std::u16string& out);
// Replaces `out` with the UTF-8 form of `utf16` (length in code units); reuses out's capacity.
void Utf16ToUtf8(const char16_t* utf16, std::size_t length, std::string& out);

} // namespace Engine
