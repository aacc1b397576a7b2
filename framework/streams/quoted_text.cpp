/*
 * Escapes a byte string for display, one byte at a time: a newline (0x0A) comes out as \x0a, a
 * quote as \".
 */
#include "framework/streams/quoted_text.h"

namespace framework {

std::string quotedText(std::string_view s)
{
    constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char c : s) {
        // Unsigned, since a plain char may be negative and would then index outside kHex.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u >= 0x20 && u < 0x7F) {
            out += c;
        } else {
            out += "\\x";
            out += kHex[u >> 4];
            out += kHex[u & 0xF];
        }
    }
    return out + "\"";
}

} // namespace framework
