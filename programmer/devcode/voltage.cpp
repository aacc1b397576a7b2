/*
 * Converts between voltages and DAC codes with the per-channel scale and offset from the wire
 * layer; the floating-point form rounds first and then shares the integer path.
 */
#include "programmer/devcode/voltage.h"

#include "wire/socket_lines.h"

#include <algorithm>
#include <cmath>

namespace programmer {

namespace {

constexpr double kTolerance = 1e-3;

bool validChannel(std::int16_t channel) { return channel >= 0 && channel < kDacChannels; }

} // namespace

int voltageCode(std::int16_t voltage, std::int16_t channel)
{
    if (voltage == 0 || !validChannel(channel))
        return 0;
    // Multiplying first keeps fractions of a volt: at 20 steps per volt, 510 gives 102 before the
    // offset.
    return voltage * wire::dacStepsPerVolt(channel) / 100 + wire::dacOffset(channel);
}

int voltageCodeOfFloat(double volts, std::int16_t channel)
{
    const double hundredths = volts * 100.0;
    const double truncated = hundredths < 0 ? std::ceil(hundredths - kTolerance) : std::floor(hundredths + kTolerance);
    // Limited before the cast, since converting an out-of-range double is undefined; NaN passes
    // through clamp and becomes 0 below.
    const double clamped = std::clamp(truncated, double{INT16_MIN}, double{INT16_MAX});
    return voltageCode(static_cast<std::int16_t>(std::isnan(clamped) ? 0 : clamped), channel);
}

int codeVoltage(std::uint8_t code, std::int16_t channel)
{
    return validChannel(channel) ? wire::dacVoltage(code, channel) : 0;
}

} // namespace programmer
