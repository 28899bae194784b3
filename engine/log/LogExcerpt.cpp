/*
 * Quotes text in two steps: it first finds where to cut the original bytes, then escapes the kept
 * ones, so escapes can make the result longer than maxBytes.
 */
#include "engine/log/LogExcerpt.h"

namespace Engine {

std::string Excerpt(std::string_view text, std::size_t maxBytes) {
    std::size_t cut = text.size();
    if (cut > maxBytes) {
        // With maxBytes 4 and "abcé", where é fills bytes 3 and 4, text[4] is a continuation byte;
        // cut goes back to 3 and é is dropped whole.
        cut = maxBytes;
        // Back up to the start of a UTF-8 sequence (continuation bytes are 10xxxxxx).
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
    }
    std::string out;
    out.reserve(cut + 24);
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < cut; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        switch (byte) {
        case '\0':
            out += "\\0";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        default:
            // Byte 0x1B becomes \x1B, high half first. Bytes from 0x80 up pass unchanged, so UTF-8
            // text stays readable.
            if (byte < 0x20 || byte == 0x7F) {
                out += "\\x";
                out += kHex[byte >> 4];
                out += kHex[byte & 0xF];
            } else {
                out += static_cast<char>(byte);
            }
        }
    }
    if (cut < text.size()) {
        out += "... (";
        out += std::to_string(text.size());
        out += " bytes)";
    }
    return out;
}

} // namespace Engine
