/*
 * Steps through UTF-8 one code point at a time and never fails on bad bytes. Decode carries the
 * rest: Next moves by the length it reports, and counting, index conversion, validation and repair
 * are loops over the two. Because a bad byte has length 1, these loops always advance and all
 * agree on where characters begin. Nothing here keeps state.
 */
#include "engine/graphics/Utf8.h"

namespace Engine {

char32_t Utf8::Decode(std::string_view text, std::size_t offset, std::size_t& length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(offset);
    // Stays 1 on every failing path below, so the caller skips just the lead byte and decoding
    // resumes at the next byte, which may start a good character.
    length = 1;
    if (lead < 0x80)
        return lead;
    int extra = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    // The high bits of the lead give the number of bytes to follow. For E2 82 AC the lead leaves 2
    // with two to come; 2 * 64 + 2 = 130, then 130 * 64 + 44 = 8364, which is U+20AC.
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, value = lead & 0x07, minimum = 0x10000;
    } else {
        return kReplacement;
    }
    if (offset + static_cast<std::size_t>(extra) >= text.size())
        return kReplacement; // cut short by the end of the text
    for (int i = 1; i <= extra; ++i) {
        const unsigned char next = byte(offset + static_cast<std::size_t>(i));
        if ((next & 0xC0) != 0x80)
            return kReplacement;
        value = (value << 6) | (next & 0x3F);
    }
    // The minimum catches overlong forms: C0 80 decodes to 0, below 0x80, and is refused, so each
    // character has a single accepted spelling.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return kReplacement;
    length = static_cast<std::size_t>(extra) + 1;
    return value;
}

void Utf8::Append(std::string& out, char32_t c) {
    // Values that UTF-8 cannot carry are replaced before encoding, so what is appended is always a
    // valid sequence.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = kReplacement;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::size_t Utf8::Next(std::string_view text, std::size_t offset) {
    if (offset >= text.size())
        return text.size();
    std::size_t length = 1;
    Decode(text, offset, length);
    return offset + length;
}

std::size_t Utf8::Previous(std::string_view text, std::size_t offset) {
    if (offset == 0)
        return 0;
    if (offset > text.size())
        return text.size();
    // Step back over at most three continuation bytes, then check that the sequence found really
    // ends at offset; a stray continuation byte counts as one character of its own.
    std::size_t start = offset - 1;
    int back = 0;
    while (start > 0 && back < 3 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) {
        --start;
        ++back;
    }
    std::size_t length = 1;
    Decode(text, start, length);
    // In 61 C3 A9 with offset 3, start goes back to 1, the length is 2 and 1 + 2 matches, giving
    // 1. In 61 A9 with offset 2, start reaches 0 but the length is 1, so the stray byte stands
    // alone and the result is 1.
    return start + length == offset ? start : offset - 1;
}

std::size_t Utf8::Length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i = Next(text, i))
        ++count;
    return count;
}

std::size_t Utf8::OffsetOf(std::string_view text, std::size_t codePointIndex) {
    std::size_t offset = 0;
    for (std::size_t i = 0; i < codePointIndex && offset < text.size(); ++i)
        offset = Next(text, offset);
    return offset;
}

// Counts the characters that start before byteOffset, so an offset inside a character counts that
// one too: offset 1 in a two-byte character gives 1.
std::size_t Utf8::IndexOf(std::string_view text, std::size_t byteOffset) {
    std::size_t index = 0;
    for (std::size_t i = 0; i < text.size() && i < byteOffset; i = Next(text, i))
        ++index;
    return index;
}

bool Utf8::IsValid(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        const char32_t c = Decode(text, i, length);
        // Decode returns kReplacement both for bad bytes and for a real U+FFFD in the text; only
        // the real one has length 3, so the length tells them apart.
        if (c == kReplacement && !(length == 3 && text.substr(i, 3) == "\xEF\xBF\xBD"))
            return false;
        i += length;
    }
    return true;
}

std::string Utf8::Sanitized(std::string_view text) {
    if (IsValid(text))
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        // Works per bad byte: a text ending in the cut sequence E2 82 gets two U+FFFD. Each takes
        // three bytes, so the result can outgrow the reserve above.
        Append(out, Decode(text, i, length));
        i += length;
    }
    return out;
}

bool Utf8::IsIdeographic(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

bool Utf8::NoBreakBefore(char32_t c) {
    switch (c) {
    case U',':
    case U'.':
    case U'!':
    case U'?':
    case U';':
    case U':':
    case U')':
    case U']':
    case U'}':
    case U'%':
    case 0x3001: // 、
    case 0x3002: // 。
    case 0xFF0C: // ，
    case 0xFF01: // ！
    case 0xFF1F: // ？
    case 0xFF1B: // ；
    case 0xFF1A: // ：
    case 0xFF09: // ）
    case 0x300D: // 」
    case 0x300F: // 』
    case 0x300B: // 》
    case 0x3011: // 】
    case 0x201D: // ”
    case 0x2019: // ’
        return true;
    default:
        return false;
    }
}

} // namespace Engine
