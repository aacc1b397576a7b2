#pragma once
// The firmware version and the capability word derived from it.
#include <array>
#include <cstdint>

namespace programmer {

// 255 characters and the terminator.
using VersionText = std::array<char, 256>;

// The text shown to the operator starts at this index, after the fixed prefix.
inline constexpr std::size_t kVersionShownFrom = 11;

// Stores the reply text, always terminated; empty when the reply did not arrive whole.
bool readFirmwareVersion(VersionText& text);

// The decimal number at the first digit from the twelfth character on; 0.0 without one.
double firmwareVersionNumber();

std::uint16_t updateCapabilities();

} // namespace programmer
