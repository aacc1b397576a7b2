/*
 * Converts whole texts between UTF-8 and code page 437. Towards the code page, each step decodes
 * one character and looks up its byte, and the length it reports moves the loop on. utf8ToCp437
 * and firstUnmappable share that step, so they agree on what cannot be converted. The way back
 * turns each byte into one character and encodes it.
 */
#include "framework/text/cp437_text.h"

#include "framework/drawing/cp437.h"

#include <optional>

namespace framework {

namespace {

// One UTF-8 character at s[i]: its code and length; nothing for a malformed sequence.
std::optional<char32_t> decode(std::string_view s, std::size_t i, std::size_t& length)
{
    auto b = static_cast<unsigned char>(s[i]);
    // Every failure leaves length at 1, so the callers always advance and retry from the next
    // byte: 0xC3 0x41 becomes '?' followed by 'A'.
    length = 1;
    if (b < 0x80)
        return b;
    // Counts the continuation bytes. Leads 0xC0 and 0xC1 could only start overlong forms, and
    // those from 0xF5 up would exceed 0x10FFFF, so they are refused with stray continuation bytes.
    int more = b >= 0xF0 && b < 0xF5 ? 3 : b >= 0xE0 && b < 0xF0 ? 2 : b >= 0xC2 && b < 0xE0 ? 1 : -1;
    if (more < 0 || i + static_cast<std::size_t>(more) >= s.size())
        return std::nullopt;
    // The mask keeps the lead's payload: 5, 4 or 3 bits for 1, 2 or 3 continuation bytes. 0xE2
    // 0x82 0xAC gives 2, then 0x82, then 0x20AC.
    char32_t c = b & (0x3F >> more);
    for (int k = 1; k <= more; ++k) {
        auto n = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((n & 0xC0) != 0x80)
            return std::nullopt;
        c = c << 6 | (n & 0x3F);
    }
    // Overlong forms and surrogates are not characters.
    if ((more == 2 && (c < 0x800 || (c >= 0xD800 && c < 0xE000))) || (more == 3 && (c < 0x10000 || c > 0x10FFFF)))
        return std::nullopt;
    length = static_cast<std::size_t>(more) + 1;
    return c;
}

// Writes at most three bytes, so c must not exceed 0xFFFF. For example, 0xE9 becomes 0xC3 0xA9.
void encode(char32_t c, std::string& out)
{
    if (c < 0x80)
        out.push_back(static_cast<char>(c));
    else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | c >> 6));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | c >> 12));
        out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// A well-formed character without a code page byte still reports its full length, so it yields one
// '?' rather than one per byte.
std::optional<std::uint8_t> mapped(std::string_view s, std::size_t i, std::size_t& length)
{
    auto c = decode(s, i, length);
    return c ? unicodeToCp437(*c) : std::nullopt;
}

} // namespace

std::string utf8ToCp437(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t length = 1;
    for (std::size_t i = 0; i < utf8.size(); i += length)
        out.push_back(static_cast<char>(mapped(utf8, i, length).value_or('?')));
    return out;
}

std::size_t firstUnmappable(std::string_view utf8)
{
    std::size_t length = 1;
    for (std::size_t i = 0; i < utf8.size(); i += length)
        if (!mapped(utf8, i, length))
            return i;
    return std::string_view::npos;
}

std::string cp437ToUtf8(std::string_view cp437)
{
    std::string out;
    out.reserve(cp437.size());
    for (char ch : cp437) {
        auto b = static_cast<std::uint8_t>(ch);
        // Printable ASCII stays itself; the rest takes the glyph the screen shows.
        if (b >= 0x20 && b < 0x7F)
            out.push_back(ch);
        else
            encode(cp437ToUnicode(b), out);
    }
    return out;
}

} // namespace framework
