#pragma once
// The DAC shadow: the code last sent to each of the four channels by the primitives.
#include <array>
#include <cstdint>

namespace programmer {

using DacShadow = std::array<std::uint8_t, 4>;

const DacShadow& dacShadow();
void setDacShadow(int channel, std::uint8_t code);
// All four codes to 0: reading the kernel object and the safe power-down start from here.
void clearDacShadow();

} // namespace programmer
