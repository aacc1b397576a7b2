/*
 * Converts between voltages and DAC codes using each channel's steps per volt and offset; limiting
 * to a byte is left to dacCode.
 */
#include "programmer/primitives/voltage_code.h"

#include "programmer/wire/socket_lines.h"

#include <algorithm>

namespace programmer {

int voltageCode(std::int16_t voltage, std::int16_t channel)
{
    // Zero skips the offset, so that off is code 0.
    if (voltage == 0)
        return 0;
    return voltage * wire::dacStepsPerVolt(channel) / 100 + wire::dacOffset(channel);
}

int voltageCodeOfFloat(double volts, std::int16_t channel)
{
    // Limited before the cast, because converting a double outside the 16-bit range is undefined.
    const double hundredths = std::clamp(volts * 100.0, -32768.0, 32767.0);
    return voltageCode(static_cast<std::int16_t>(hundredths), channel);
}

int codeVoltage(std::uint8_t code, std::int16_t channel) { return wire::dacVoltage(code, channel); }

std::uint8_t dacCode(int code) { return static_cast<std::uint8_t>(std::clamp(code, 0, 255)); }

} // namespace programmer
