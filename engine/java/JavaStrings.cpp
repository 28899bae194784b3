/*
 * Converts text through code points: each loop decodes one from the input, replaces it if
 * malformed, and encodes it for the other side. Both functions go on after an error, so one bad
 * sequence does not lose the text after it.
 */
#include "engine/java/JavaStrings.h"

#include <cstdint>

namespace Engine {

namespace {
constexpr char32_t Replacement = 0xFFFD;

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}
} // namespace

void Utf8ToUtf16(std::string_view utf8, std::u16string& out) {
    out.clear();
    // Unsigned bytes keep the range tests valid where plain char is signed.
    const auto* s = reinterpret_cast<const std::uint8_t*>(utf8.data());
    const std::size_t n = utf8.size();
    std::size_t i = 0;
    while (i < n) {
        const std::uint8_t lead = s[i];
        char32_t cp = Replacement;
        std::size_t extra = 0;
        // Smallest code point that needs this sequence length; anything lower is overlong.
        char32_t min = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            cp = lead & 0x1F;
            extra = 1;
            min = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            cp = lead & 0x0F;
            extra = 2;
            min = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            cp = lead & 0x07;
            extra = 3;
            min = 0x10000;
        } else {
            out.push_back(static_cast<char16_t>(Replacement));
            ++i;
            continue;
        }
        std::size_t j = 1;
        // Leaves j at or below extra when a continuation byte is missing. E2 82 AC completes: 0x2,
        // then 0x82, then 0x20AC.
        for (; j <= extra; ++j) {
            if (i + j >= n || (s[i + j] & 0xC0) != 0x80) {
                break;
            }
            cp = (cp << 6) | (s[i + j] & 0x3F);
        }
        if (j <= extra || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            // A truncated or overlong sequence, or an encoded surrogate: one replacement for the
            // bytes read so far, then go on with the byte that broke it.
            out.push_back(static_cast<char16_t>(Replacement));
            // For E2 82 41 the loop stops at j = 2, so two bytes are skipped and 41 is still
            // decoded as 'A'.
            i += (j <= extra) ? j : extra + 1;
            continue;
        }
        i += extra + 1;
        if (cp >= 0x10000) {
            // The remaining 20 bits split into two halves: U+1F600 becomes 0xF600, giving D83D and
            // DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
}

void Utf16ToUtf8(const char16_t* utf16, std::size_t length, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < length; ++i) {
        const char16_t unit = utf16[i];
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // A high surrogate without its partner consumes only itself, so the following unit is
            // still converted.
            if (i + 1 < length && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
                const char32_t cp =
                    0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
                AppendUtf8(out, cp);
                // Steps over the low surrogate already used in the pair.
                ++i;
            } else {
                AppendUtf8(out, Replacement);
            }
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            AppendUtf8(out, Replacement);
        } else {
            AppendUtf8(out, unit);
        }
    }
}

} // namespace Engine
