#pragma once
// Socket arithmetic shared by the insertion test, mass production and EPROM identification.
// Masks are two 24-bit words (programmer::SocketMask): in both, bit k is socket row k counted
// from the bottom (row 0 = lines 23 and 24).
#include "programmer/devcode/pin_code.h"

#include <array>
#include <cstdint>
#include <string>

namespace groups {

inline constexpr std::uint32_t kRowBits = 0xFFFFFF; // rows 0 to 23
inline constexpr std::size_t kContactReportBytes = 6;
using ContactReport = std::array<std::uint8_t, kContactReportBytes>;

std::uint8_t reverseBits8(std::uint8_t b);
// A contact report (line j is bit j mod 8 of byte j div 8) in the mask form.
programmer::SocketMask pinReportToMasks(const ContactReport& report);
// The lowest and highest row holding a set bit in either word, and last - first + 1; first and
// last are written only when some row is set (0 is returned otherwise).
int occupiedRowSpan(int& first, int& last, const programmer::SocketMask& masks);
// "  " + 0xBA + for bits 23 down to 0 a full block (set) or a thin bar (clear) + 0xBA: 28 bytes.
std::string pinMaskText(std::uint32_t word);

} // namespace groups
