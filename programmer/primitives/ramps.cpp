/*
 * Moves the voltage on a pin by a ramp or a step of one DAC channel. The pin operations are chains
 * of sends joined by &&, so the first failure ends the sequence and leaves the pin in the state
 * reached. Raising and lowering mirror each other: the pin holds a logic level whenever its driver
 * is switched on or off. The ramps all end in rampDac, which builds the packet and records the end
 * code in the shadow.
 */
#include "programmer/primitives/ramps.h"

#include "programmer/link/lpt_bytes.h"
#include "programmer/primitives/dac_shadow.h"
#include "programmer/primitives/supplies.h"
#include "programmer/primitives/dac_code.h"
#include "programmer/primitives/refusal.h"
#include "wire/socket_lines.h"

#include <algorithm>
#include <cstdlib>

namespace programmer {

namespace {

// The code a raise starts from and a lower ends at: 0.5 V above the channel's zero when on.
int startCode(int channel, bool on) { return on ? 5 * wire::dacStepsPerVolt(channel) : 0; }

bool pin(std::uint8_t pinByte, int function) { return lptSendPinByte(static_cast<std::uint8_t>(pinByte + function)); }

} // namespace

bool rampDac(int channel, int from, int to, std::int32_t time)
{
    if (!dacChannelValid(channel))
        return refuseOperand();
    // Both codes are limited before the difference is taken, so the rate is computed from the
    // codes really sent.
    const std::uint8_t fromCode = dacCode(from);
    const std::uint8_t toCode = dacCode(to);
    const int diff = std::abs(fromCode - toCode);
    int stepsByte = 0;
    int extra = 0;
    if (time > 0) {
        // Rounded to nearest and sent as one less. With 10 steps per volt, a difference of 100
        // over a time of 50 gives 20 and a byte of 19; over 5000 it gives 0, held at byte 0.
        const auto steps = static_cast<long long>(wire::dacStepsPerVolt(channel) * static_cast<double>(diff) / time + 0.5);
        stepsByte = static_cast<int>(std::clamp<long long>(steps - 1, 0, 255));
        // A slow ramp is stretched by an extra delay. Difference 100 over 5000 gives 50 x 2 - 10 =
        // 90; a negative result leaves it 0. The test on diff also prevents a division by zero.
        if (stepsByte == 0 && diff > 0) {
            const std::int32_t d = (time / diff) * 2 - 10;
            if (d >= 0)
                extra = static_cast<int>(std::min<std::int32_t>(d, 0xFFFF));
        }
    }
    setDacShadow(channel, toCode);
    const std::uint8_t packet[] = {wire::cmd::kRampDac,
                                   static_cast<std::uint8_t>(channel),
                                   fromCode,
                                   toCode,
                                   static_cast<std::uint8_t>(stepsByte),
                                   static_cast<std::uint8_t>(extra),
                                   static_cast<std::uint8_t>(extra >> 8)};
    return lptSendBytes(packet, sizeof packet);
}

bool rampPinVoltage(std::uint8_t pinByte, DacLevel start, DacLevel end, std::int32_t time)
{
    // Only the code of end is used; the channel is the one of start.
    return setDac(start.channel, start.code) && pin(pinByte, 2) && rampDac(start.channel, start.code, end.code, time);
}

bool raisePinVoltage(std::uint8_t pinByte, bool on, DacLevel level, std::int32_t time)
{
    if (!dacChannelValid(level.channel))
        return refuseOperand();
    // With on set this is five times the channel's steps per volt, 50 at 10 steps per volt;
    // otherwise 0.
    const int start = startCode(level.channel, on);
    const std::uint8_t raw[] = {wire::cmd::kSetDac, static_cast<std::uint8_t>(level.channel), dacCode(start)};
    // The pin keeps its logic level until the driver is on at the start code. Only then is it
    // released with function 2 and ramped, so the line does not float in between.
    return pin(pinByte, on ? 1 : 0) && lptSendBytes(raw, sizeof raw) &&
           setPinDriverByte(level.channel, pinByte, true) && pin(pinByte, 2) &&
           rampDac(level.channel, start, level.code, time);
}

bool lowerPinVoltage(std::uint8_t pinByte, DacLevel level, bool on, std::int32_t time)
{
    // The reverse of raisePinVoltage: ramp down, let the pin take over the level, then switch the
    // driver off.
    return rampDac(level.channel, level.code, startCode(level.channel, on), time) && pin(pinByte, on ? 1 : 0) &&
           setPinDriverByte(level.channel, pinByte, false);
}

bool stepPinVoltage(std::uint8_t pinByte, DacLevel first, DacLevel second)
{
    if (!setDac(first.channel, first.code) || !setPinDriverByte(first.channel, pinByte, true) || !pin(pinByte, 2))
        return false;
    const std::uint8_t secondCode = dacCode(second.code);
    // The shadow takes the second code, the last one in the packet; second.channel is not used.
    setDacShadow(first.channel, secondCode);
    const std::uint8_t packet[] = {wire::cmd::kDacStep, static_cast<std::uint8_t>(first.channel),
                                   dacCode(first.code), secondCode};
    return lptSendBytes(packet, sizeof packet);
}

} // namespace programmer
