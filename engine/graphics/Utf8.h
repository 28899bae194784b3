#pragma once
// UTF-8 helpers for text drawing and editing: stepping over code points, counting them, telling
// where a line may break, and repairing bytes that are not UTF-8 (outside input must never reach
// the font library as garbage). Offsets are byte offsets into the string.
#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    // Decoding: the code point at offset (kReplacement for a bad sequence) and its length in bytes
    // (1 for a bad byte, so that a loop always advances). offset must be < text.size().
    static char32_t Decode(std::string_view text, std::size_t offset, std::size_t& length);
    static void Append(std::string& out, char32_t codePoint);

    // Boundaries of whole code points: the next one after offset (text.size() at the end) and the
    // one before offset (0 at the start).
    static std::size_t Next(std::string_view text, std::size_t offset);
    static std::size_t Previous(std::string_view text, std::size_t offset);

    // Counting and conversion between code point indices and byte offsets (clamped to the text).
    static std::size_t Length(std::string_view text);
    static std::size_t OffsetOf(std::string_view text, std::size_t codePointIndex);
    static std::size_t IndexOf(std::string_view text, std::size_t byteOffset);

    // Validity: IsValid is false for overlong forms, surrogates, values past U+10FFFF and cut
    // sequences; Sanitized replaces each bad sequence by U+FFFD.
    static bool IsValid(std::string_view text);
    static std::string Sanitized(std::string_view text);

    // Line breaking. Ideographic scripts (CJK, kana, Hangul, full-width forms) break between any
    // two characters; NoBreakBefore lists closing punctuation that must not start a line.
    static bool IsIdeographic(char32_t c);
    static bool NoBreakBefore(char32_t c);
    static bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }
};

} // namespace Engine
