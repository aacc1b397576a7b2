#pragma once
// Conversion between voltages (in units of 10 mV) and the DAC codes of the four channels.
#include <cstdint>

namespace programmer {

// 0 for voltage 0; else voltage x 20 / 100 on channel 0, voltage x 10 / 100 on channels 1 to 3,
// plus the channel's offset. Not limited to a byte.
int voltageCode(std::int16_t voltage, std::int16_t channel);
// voltageCode of the volts x 100, truncated toward zero.
int voltageCodeOfFloat(double volts, std::int16_t channel);
// The voltage in 10 mV units of a code; 0 when the code is not above the channel's offset.
int codeVoltage(std::uint8_t code, std::int16_t channel);

// A code as the DAC takes it: limited to 0 to 255.
std::uint8_t dacCode(int code);

} // namespace programmer
