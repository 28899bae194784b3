#include "framework/util/StringExtension.h"

#include <algorithm>

namespace Kestrel::Framework::Utility {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at `i` and advances past it. Malformed input becomes U+FFFD as Java's
// decoder makes it: a bad lead byte, or the longest start of a sequence that breaks off, is one
// U+FFFD and decoding resumes at the breaking byte; an encoded surrogate (ED A0..BF xx) is one
// U+FFFD for all its bytes.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int trail;                          // continuation bytes expected
    unsigned char lo = 0x80, hi = 0xBF; // allowed range of the first continuation byte
    char32_t cp;
    if (lead >= 0xC2 && lead <= 0xDF) {
        trail = 1, cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        trail = 2, cp = lead & 0x0F;
        if (lead == 0xE0)
            lo = 0xA0; // no overlong forms
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        trail = 3, cp = lead & 0x07;
        if (lead == 0xF0)
            lo = 0x90; // no overlong forms
        if (lead == 0xF4)
            hi = 0x8F; // nothing beyond U+10FFFF
    } else {
        ++i;
        return kReplacement;
    }
    std::size_t k = i + 1;
    for (int n = 0; n < trail; ++n, ++k) {
        if (k >= s.size() || byte(k) < lo || byte(k) > hi) {
            i = k;
            return kReplacement;
        }
        cp = (cp << 6) | (byte(k) & 0x3F);
        lo = 0x80, hi = 0xBF;
    }
    i = k;
    if (cp >= 0xD800 && cp <= 0xDFFF)
        return kReplacement;
    return cp;
}

template <class MapUnit> std::int32_t HashUnits(std::string_view s, MapUnit map) {
    std::uint32_t h = 0; // unsigned: the wrap-around of Java's int arithmetic, without UB
    const auto add = [&](char16_t unit) { h = 31u * h + static_cast<std::uint32_t>(map(unit)); };
    for (std::size_t i = 0; i < s.size();) {
        const char32_t cp = NextCodePoint(s, i);
        if (cp >= 0x10000) {
            const char32_t v = cp - 0x10000;
            add(static_cast<char16_t>(0xD800 + (v >> 10)));
            add(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            add(static_cast<char16_t>(cp));
        }
    }
    return static_cast<std::int32_t>(h);
}

std::string Replace(std::string_view path, char from, char to) {
    std::string out(path);
    std::replace(out.begin(), out.end(), from, to);
    return out;
}

} // namespace

std::int32_t StringExtension::JavaHashCode(std::string_view s) {
    return HashUnits(s, [](char16_t unit) { return unit; });
}

std::int32_t StringExtension::JavaHashCodeIgnoreCase(std::string_view s) {
    return HashUnits(s, [](char16_t unit) {
        return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit - u'A' + u'a') : unit;
    });
}

std::string StringExtension::make_linux(std::string_view path) {
    return Replace(path, '\\', '/');
}

std::string StringExtension::make_windows(std::string_view path) {
    return Replace(path, '/', '\\');
}

} // namespace Kestrel::Framework::Utility
