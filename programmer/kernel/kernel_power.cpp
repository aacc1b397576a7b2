#include "programmer/kernel/kernel_power.h"

#include "programmer/devcode/var.h"
#include "programmer/kernel/kernel.h"
#include "programmer/primitives/device_power.h"
#include "programmer/primitives/ramps.h"

#include <algorithm>

namespace programmer {

namespace {

constexpr int kGroundList = 1;
constexpr int kSupplyList = 2;

DacLevel levelOf(TVar& v) { return {v.channel, v.evaluate()}; }

} // namespace

bool switchDevicePower(int mode, const TVar& vcc)
{
    TKernel* kernel = currentKernel();
    if (!kernel || kernel->header().listCount <= kSupplyList)
        return false;
    const auto volts = static_cast<std::int16_t>(std::clamp<std::int32_t>(vcc.parameter, INT16_MIN, INT16_MAX));
    return switchDevicePower(mode, kernel->pinList(kGroundList), kernel->pinList(kSupplyList), volts);
}

bool rampPinVoltage(std::uint8_t pinByte, TVar& start, TVar& end, TVar& time)
{
    const DacLevel from = levelOf(start);
    const DacLevel to = levelOf(end);
    return rampPinVoltage(pinByte, from, to, time.evaluate());
}

bool raisePinVoltage(std::uint8_t pinByte, bool on, TVar& level, TVar& time)
{
    return raisePinVoltage(pinByte, on, levelOf(level), time.evaluate());
}

bool lowerPinVoltage(std::uint8_t pinByte, TVar& level, bool on, TVar& time)
{
    return lowerPinVoltage(pinByte, levelOf(level), on, time.evaluate());
}

bool stepPinVoltage(std::uint8_t pinByte, TVar& first, TVar& second)
{
    const DacLevel a = levelOf(first);
    return stepPinVoltage(pinByte, a, levelOf(second));
}

} // namespace programmer
