#pragma once
// Conversions between voltages (in units of 10 mV) and DAC codes. Channels: 0 VCC, 1 VHH1A,
// 2 VHH1B, 3 VHH2. Channel 0 steps 50 mV from code 0; channels 1 to 3 step 100 mV above their
// offset.
#include "wire/socket_lines.h"

#include <cstdint>

namespace programmer {

inline constexpr int kDacChannels = wire::kDacChannels;

// 0 for voltage 0; the code is not limited to a byte. 0 for a channel outside 0..3.
int voltageCode(std::int16_t voltage, std::int16_t channel);
// Volts x 100 truncated toward zero with a tolerance far below one unit, so that 4.10 gives 410
// whatever the rounding of the product, and 4.999 still gives 499.
int voltageCodeOfFloat(double volts, std::int16_t channel);
// Units of 10 mV; 0 when the code is not above the channel's offset.
int codeVoltage(std::uint8_t code, std::int16_t channel);

} // namespace programmer
