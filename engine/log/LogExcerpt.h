#pragma once
// Outside text (a script line, a saved value, a language string, a plug-in payload) quoted in a
// log or error line. Such text may be megabytes long or hold NUL and control bytes that would cut
// or garble the line, so it is shown as a short excerpt with those bytes escaped:
//
//   Excerpt("tap\0x")            -> tap\0x
//   Excerpt(1 MB of "a", 8)      -> aaaaaaaa... (1048576 bytes)
//
// Escapes: \0 \t \r \n \\ \" and \xNN for the other bytes below 0x20 and 0x7F. Longer text is cut
// at maxBytes of the original (never inside a UTF-8 sequence) and ends with its length.
#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

constexpr std::size_t kExcerptBytes = 64;

std::string Excerpt(std::string_view text, std::size_t maxBytes = kExcerptBytes);

} // namespace Engine
