// Ramps, delays, pulses and waits timed inside the programmer, images, power and the link settings.
#include "programmer/commands/device_commands.h"
#include "programmer/commands/functions.h"
#include "programmer/devcode/var.h"
#include "programmer/interpreter/bit_ops.h"
#include "programmer/interpreter/frame.h"
#include "programmer/records/kernel_status.h"
#include "programmer/link/link_timer.h"
#include "programmer/link/lpt_bytes.h"
#include "programmer/primitives/device_power.h"
#include "programmer/primitives/ramps.h"
#include "programmer/primitives/timed.h"
#include "wire/wire_protocol.h"

#include <vector>

namespace programmer::interp {

namespace {

// Evaluates the variable at the moment of the call, so the level reflects its value when the
// operand is read.
DacLevel levelOf(TVar& v) { return {v.channel, v.evaluate()}; }

} // namespace

// Each op reads its operands in stored order, at most one word() per call's argument list, because
// argument evaluation order is unspecified and a swap would exchange operands.
void Frame::timedOps(Op op)
{
    switch (op) {
    case Op::kRamp: {
        const std::uint8_t pb = byteOf(word());
        const DacLevel start = levelOf(variable(word()));
        const DacLevel end = levelOf(variable(word()));
        return settle(rampPinVoltage(pb, start, end, variable(word()).evaluate()));
    }
    case Op::kRaise: {
        const std::uint8_t pb = byteOf(word());
        // Here the on flag comes before the level; kLower stores it after the level.
        const bool on = word() != 0;
        const DacLevel level = levelOf(variable(word()));
        return settle(raisePinVoltage(pb, on, level, variable(word()).evaluate()));
    }
    case Op::kLower: {
        const std::uint8_t pb = byteOf(word());
        const DacLevel level = levelOf(variable(word()));
        const bool on = word() != 0;
        return settle(lowerPinVoltage(pb, level, on, variable(word()).evaluate()));
    }
    case Op::kStep: {
        const std::uint8_t pb = byteOf(word());
        const DacLevel first = levelOf(variable(word()));
        return settle(stepPinVoltage(pb, first, levelOf(variable(word()))));
    }
    case Op::kDelay: case Op::kLoopDelay: {
        // The loop form names a pin list instead of a pin and takes the entry for the innermost
        // active loop, or the first entry outside any loop.
        const std::uint8_t pb = op == Op::kDelay ? byteOf(word()) : currentPin(word());
        const auto time = static_cast<std::uint32_t>(variable(word()).evaluate());
        return settle(sendDelay(pb, time, word()));
    }
    case Op::kVPulse: case Op::kLoopVPulse: {
        const std::uint8_t pb = op == Op::kVPulse ? byteOf(word()) : currentPin(word());
        // Two variables are used differently: the first is evaluated for the time, the second only
        // supplies its channel.
        const std::int32_t time = variable(word()).evaluate();
        const int channel = variable(word()).channel;
        return settle(sendPulse(word() != 0, channel, time, pb));
    }
    case Op::kWaitVar:
        return settle(sendWait(static_cast<std::uint32_t>(variable(word()).evaluate())));
    case Op::kWait:
        return settle(sendWait(dword()));
    case Op::kImageFn: {
        const std::uint16_t fn = word();
        // The packet sender needs contiguous bytes, so the image is gathered from the function's
        // data one byte at a time, starting at byte 0.
        std::vector<std::uint8_t> image(wire::kConfigImageSize);
        for (std::size_t k = 0; k < image.size(); ++k)
            image[k] = dataByte(fn, k);
        return settle(sendConfigImagePacket(image.data()));
    }
    case Op::kWaitReady:
        return settle(lptWaitReady());
    case Op::kTimeout:
        // Only changes a setting on the PC, so there is no link result to settle.
        setLinkTimeout(word());
        return;
    case Op::kTimeoutB:
        setLinkTimeout(loadU16(buffer(word())));
        return;
    case Op::kOverCurrent:
        return settle(checkOverCurrent());
    case Op::kPowerDown:
        return settle(powerDownSafely());
    case Op::kPowerOff: {
        // The command byte must be followed by both guard bytes, all sent in one call.
        const std::uint8_t packet[] = {wire::cmd::kPowerOff, wire::kGuard1, wire::kGuard2};
        return settle(lptSendBytes(packet, sizeof packet));
    }
    default: { // kImage
        const std::uint16_t k = word();
        // Only images 0 and 1 are accepted. Any other number stops the function before anything is
        // sent, and the frame returns 0 with this status.
        if (k > 1)
            throw Stop{KST_BAD_OPCODE};
        return settle(sendBuiltinConfigImage(k));
    }
    }
}

} // namespace programmer::interp
