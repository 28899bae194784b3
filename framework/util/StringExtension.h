#pragma once
// StringExtension: string helpers that must agree with other platforms. JavaHashCode gives the
// same 32-bit number as the Java side's String.hashCode for the same text, so keys hashed here
// and in the plug-in match: the UTF-8 input is read as UTF-16 code units (characters beyond the
// basic plane as surrogate pairs), each malformed UTF-8 byte counting as U+FFFD, as Java's
// decoder does.
#include <cstdint>
#include <string>
#include <string_view>

namespace Kestrel::Framework::Utility {

class StringExtension {
public:
    // --- hashing ---
    // h = 31 * h + unit over the UTF-16 units, from 0, wrapping; "" gives 0.
    static std::int32_t JavaHashCode(std::string_view s);
    // The same after mapping units 'A'-'Z' to 'a'-'z' (every other unit unchanged).
    static std::int32_t JavaHashCodeIgnoreCase(std::string_view s);

    // --- paths ---
    // Every '\' replaced by '/'.
    static std::string make_linux(std::string_view path);
    // Every '/' replaced by '\'.
    static std::string make_windows(std::string_view path);
};

} // namespace Kestrel::Framework::Utility
