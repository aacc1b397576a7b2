/*
 * Connects and disconnects the device's ground and supply pins, and brings the four DAC channels
 * down in voltage order. Power-up switches the lines first and raises channels 1 and 2 afterwards;
 * power-down sets both channels to 0 before it releases the lines. The safe power-down takes its
 * starting voltages from the DAC shadow, so what it lowers depends on the codes recorded there by
 * earlier operations.
 */
#include "programmer/primitives/device_power.h"

#include "programmer/commands/command_state.h"
#include "programmer/link/lpt_bytes.h"
#include "programmer/link/lpt_pins.h"
#include "programmer/primitives/dac_shadow.h"
#include "programmer/primitives/supplies.h"
#include "programmer/primitives/timed.h"
#include "programmer/primitives/dac_code.h"
#include "programmer/primitives/refusal.h"
#include "wire/wire_protocol.h"

#include <utility>

namespace programmer {

namespace {

constexpr std::uint32_t kPowerSettle = 10000;
constexpr int kSafeVoltage = 500;

// The count sits in byte 0, so at most 47 entries fit; with a count of 47 the last one read is
// index 47.
bool countFits(const PinList& list) { return list[0] < kPinListBytes; }

std::uint8_t entryOf(const PinList& list, int k) { return list[static_cast<std::size_t>(1 + k)]; }

// Placeholder entries name no line and are skipped, as the pin-list packets skip them.
bool switchLines(const PinList& grounds, const PinList& supplies, bool on)
{
    for (int k = 0; k < grounds[0]; ++k)
        if (entryOf(grounds, k) < kPinPlaceholder && !setPinSupply(entryOf(grounds, k) >> 2, on))
            return false;
    for (int k = 0; k < supplies[0]; ++k) {
        if (entryOf(supplies, k) >= kPinPlaceholder)
            continue;
        const int line = entryOf(supplies, k) >> 2;
        if (!setPinDriver(line % 2 == 1 ? 1 : 2, line, on))
            return false;
    }
    return true;
}

} // namespace

bool switchDevicePower(int mode, const PinList& grounds, const PinList& supplies, std::int16_t vcc)
{
    if (!countFits(grounds) || !countFits(supplies))
        return refuseOperand();
    // The lines are released only after both zero codes went out, so a driver is not taken off
    // while its channel is still up.
    if (mode != 1)
        return pgmSetDac(1, 0) && pgmSetDac(2, 0) && switchLines(grounds, supplies, false);
    if (!switchLines(grounds, supplies, true))
        return false;
    // The code is worked out for channel 1 and sent to channel 2 as well; a vcc of 500 asks for 5
    // V.
    const int code = voltageCodeOfFloat(vcc * 0.01, 1);
    bool ok = pgmSetDac(1, code);
    // The call stands left of && so that channel 2 is still set when channel 1 failed; the wait
    // below is placed the same way.
    ok = pgmSetDac(2, code) && ok;
    return pgmWait(kPowerSettle) && ok;
}

bool switchDevicePower(const std::array<PinList, 4>& tables, int mode, std::int16_t vcc)
{
    return switchDevicePower(mode, tables[1], tables[2], vcc);
}

// Runs under the link time-out already in force; pgmPowerDown starts its own.
bool powerDownSafely()
{
    std::array<std::pair<int, int>, 4> order; // channel, voltage
    for (int i = 0; i < 4; ++i) {
        const int channel = 3 - i;
        order[static_cast<std::size_t>(i)] = {
            channel, codeVoltage(dacShadow()[static_cast<std::size_t>(channel)], static_cast<std::int16_t>(channel))};
    }
    // Sorts by falling voltage. Equal voltages are not swapped, so four equal channels stay in the
    // order 3 to 0.
    for (std::size_t i = 0; i < order.size(); ++i)
        for (std::size_t j = i + 1; j < order.size(); ++j)
            if (order[i].second < order[j].second)
                std::swap(order[i], order[j]);
    // Two passes of at most four packets, 3 bytes each, give the 24 bytes.
    std::array<std::uint8_t, 8 * 3> burst{};
    std::uint16_t n = 0;
    const auto add = [&](int channel, int code) {
        burst[n++] = wire::cmd::kSetDac;
        burst[n++] = static_cast<std::uint8_t>(channel);
        burst[n++] = dacCode(code);
    };
    // Voltages 1200, 500, 300 and 0 give one packet to 5 V here, as 500 is not above the limit,
    // then three packets to 0 below.
    for (const auto& [channel, voltage] : order)
        if (voltage > kSafeVoltage)
            add(channel, voltageCodeOfFloat(5.0, static_cast<std::int16_t>(channel)));
    // Tests the voltage noted at the start, so a channel just lowered to 5 V is taken to 0 too.
    for (const auto& [channel, voltage] : order)
        if (voltage != 0)
            add(channel, 0);
    clearDacShadow();
    // With all channels already at 0 there is nothing to send, which counts as success.
    return n == 0 || lptSendBytes(burst.data(), n);
}

bool pgmPowerDown()
{
    detail::beginOperation(1);
    return powerDownSafely();
}

} // namespace programmer
