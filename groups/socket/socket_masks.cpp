#include "groups/socket/socket_masks.h"

namespace groups {

namespace {

constexpr char kDoubleBar = static_cast<char>(0xBA);
constexpr char kFullBlock = static_cast<char>(0xDB);
constexpr char kThinBar = static_cast<char>(0xB3);
constexpr int kRows = 24;

} // namespace

std::uint8_t reverseBits8(std::uint8_t b)
{
    std::uint8_t r = 0;
    for (int i = 0; i < 8; ++i)
        if (b & (1u << i))
            r = static_cast<std::uint8_t>(r | (0x80u >> i));
    return r;
}

programmer::SocketMask pinReportToMasks(const ContactReport& report)
{
    const std::uint32_t low = reverseBits8(report[2]) | std::uint32_t{reverseBits8(report[1])} << 8 |
                              std::uint32_t{reverseBits8(report[0])} << 16;
    const std::uint32_t high = report[3] | std::uint32_t{report[4]} << 8 | std::uint32_t{report[5]} << 16;
    return {low, high};
}

int occupiedRowSpan(int& first, int& last, const programmer::SocketMask& masks)
{
    const std::uint32_t rows = (masks[0] | masks[1]) & kRowBits;
    if (rows == 0)
        return 0;
    int lo = 0;
    while (!(rows & (1u << lo)))
        ++lo;
    int hi = kRows - 1;
    while (!(rows & (1u << hi)))
        --hi;
    first = lo;
    last = hi;
    return hi - lo + 1;
}

std::string pinMaskText(std::uint32_t word)
{
    std::string text = "  ";
    text += kDoubleBar;
    for (int bit = kRows - 1; bit >= 0; --bit)
        text += (word & (1u << bit)) ? kFullBlock : kThinBar;
    text += kDoubleBar;
    return text;
}

} // namespace groups
