#pragma once
// Voltage ramps and steps on a pin driver.
#include <cstdint>

namespace programmer {

// A voltage variable as these operations take it: its DAC channel and its value (DAC code) at
// the moment of the call.
struct DacLevel {
    int channel = 0;
    int code = 0;
};

// The programmer ramps the channel from one code to the other over the time. A time of 0 or less
// sends a steps byte of 0 and no extra delay.
bool rampDac(int channel, int from, int to, std::int32_t time);

bool rampPinVoltage(std::uint8_t pinByte, DacLevel start, DacLevel end, std::int32_t time);
bool raisePinVoltage(std::uint8_t pinByte, bool on, DacLevel level, std::int32_t time);
bool lowerPinVoltage(std::uint8_t pinByte, DacLevel level, bool on, std::int32_t time);
bool stepPinVoltage(std::uint8_t pinByte, DacLevel first, DacLevel second);

} // namespace programmer
