#include "framework/events/key_codes.h"

#include <array>
#include <cctype>
#include <string_view>

namespace framework {

namespace {

constexpr std::array<std::uint8_t, 128> makeScanTable()
{
    std::array<std::uint8_t, 128> t{};
    auto row = [&t](std::string_view lower, std::string_view upper, std::uint8_t first) {
        for (std::size_t i = 0; i < lower.size(); ++i) {
            t[static_cast<unsigned char>(lower[i])] = static_cast<std::uint8_t>(first + i);
            t[static_cast<unsigned char>(upper[i])] = static_cast<std::uint8_t>(first + i);
        }
    };
    row("1234567890-=", "!@#$%^&*()_+", 0x02);
    row("qwertyuiop[]", "QWERTYUIOP{}", 0x10);
    row("asdfghjkl;'`", "ASDFGHJKL:\"~", 0x1E);
    row("\\zxcvbnm,./", "|ZXCVBNM<>?", 0x2B);
    t[' '] = 0x39;
    return t;
}

constexpr auto kScan = makeScanTable();

} // namespace

std::uint8_t scanCodeOf(std::uint8_t c) { return c < 128 ? kScan[c] : 0; }

std::uint16_t altCode(std::uint8_t c)
{
    if (c >= '1' && c <= '9')
        return static_cast<std::uint16_t>(kbAlt1 + (c - '1') * 0x100);
    if (c == '0')
        return kbAlt0;
    if (std::isalpha(c) && c < 128)
        return static_cast<std::uint16_t>(scanCodeOf(c) << 8);
    return 0;
}

std::uint8_t altCodeChar(std::uint16_t code)
{
    if ((code & 0xFF) != 0)
        return 0;
    for (std::uint8_t c = '0'; c <= 'z'; ++c)
        if (std::isalnum(c) && !std::isupper(c) && altCode(c) == code)
            return c;
    return 0;
}

std::uint16_t charKey(std::uint8_t c) { return static_cast<std::uint16_t>(scanCodeOf(c) << 8 | c); }

std::uint16_t ctrlToArrow(std::uint16_t keyCode)
{
    struct Map { std::uint8_t ctrl; std::uint16_t key; };
    static constexpr Map kMap[] = {
        {0x13, kbLeft}, {0x04, kbRight}, {0x05, kbUp}, {0x18, kbDown}, {0x01, kbHome}, {0x06, kbEnd},
        {0x07, kbDel}, {0x16, kbIns}, {0x12, kbPgUp}, {0x03, kbPgDn}, {0x08, kbBack},
    };
    std::uint8_t ch = keyCode & 0xFF;
    for (const Map& m : kMap)
        if (ch == m.ctrl && (keyCode >> 8) == scanCodeOf(static_cast<std::uint8_t>('a' + m.ctrl - 1)))
            return m.key;
    return keyCode;
}

} // namespace framework
