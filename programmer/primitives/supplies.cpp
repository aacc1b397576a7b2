/*
 * Turns requests on DAC channels, drivers, grounds and socket lines into short link packets.
 * Channels and lines are checked before they index a table or enter a packet, and a bad one is
 * refused with nothing sent. Functions that call beginOperation start their own time-out; setDac
 * and setPinDriverByte do not, so they can be steps of a longer operation. Codes set here also go
 * to the DAC shadow, which the safe power-down relies on.
 */
#include "programmer/primitives/supplies.h"

#include "programmer/commands/command_state.h"
#include "programmer/link/link_timer.h"
#include "programmer/link/lpt_bytes.h"
#include "programmer/link/lpt_pins.h"
#include "programmer/primitives/dac_shadow.h"
#include "programmer/primitives/dac_code.h"
#include "programmer/primitives/refusal.h"
#include "wire/socket_lines.h"

namespace programmer {

namespace {

bool lineInSocket(int line) { return line >= 0 && line < wire::kSocketLines; }
std::uint8_t switchOperand(int line, bool on) { return static_cast<std::uint8_t>(line * 2 + (on ? 1 : 0)); }

std::uint8_t pinByte(int line, int op) { return static_cast<std::uint8_t>(line * 4 + (op & 3)); }

// Indexes the command table unchecked, so callers must have validated the channel.
bool sendDriver(int channel, std::uint8_t operand)
{
    const std::uint8_t packet[] = {wire::kDriverCommands[static_cast<std::size_t>(channel)], operand};
    return lptSendBytes(packet, sizeof packet);
}

} // namespace

bool setDac(int channel, int code)
{
    if (!dacChannelValid(channel))
        return refuseOperand();
    const std::uint8_t value = dacCode(code);
    // Recorded before the send, so the shadow holds the requested code even if the link fails.
    setDacShadow(channel, value);
    const std::uint8_t packet[] = {wire::cmd::kSetDac, static_cast<std::uint8_t>(channel), value};
    return lptSendBytes(packet, sizeof packet);
}

bool pgmSetDac(int channel, int code)
{
    detail::beginOperation(1);
    return setDac(channel, code);
}

bool setPinDriver(int channel, int line, bool on)
{
    detail::beginOperation(1);
    if (!dacChannelValid(channel) || !lineInSocket(line))
        return refuseOperand();
    return sendDriver(channel, switchOperand(line, on));
}

bool setPinDriverByte(int channel, std::uint8_t pinByte, bool on)
{
    if (!dacChannelValid(channel))
        return refuseOperand();
    return sendDriver(channel, static_cast<std::uint8_t>((pinByte >> 1) + (on ? 1 : 0)));
}

bool setPinSupply(int line, bool on)
{
    detail::beginOperation(1);
    if (!lineInSocket(line))
        return refuseOperand();
    const std::uint8_t first = wire::kGroundTable[static_cast<std::size_t>(line)];
    const std::uint8_t operand = switchOperand(line, on);
    // A line with a relay ground switches its virtual ground along with it, both in one packet.
    if (first == wire::cmd::kRelayGround) {
        const std::uint8_t packet[] = {wire::cmd::kRelayGround, operand, wire::cmd::kVirtualGround, operand};
        return lptSendBytes(packet, sizeof packet);
    }
    if (first == wire::cmd::kVirtualGround) {
        const std::uint8_t packet[] = {wire::cmd::kVirtualGround, operand};
        return lptSendBytes(packet, sizeof packet);
    }
    return true;
}

bool sendPinOp(int line, int op)
{
    detail::beginOperation(1);
    if (!lineInSocket(line))
        return refuseOperand();
    return lptSendPinByte(pinByte(line, op));
}

int readPinOp(int line, int op)
{
    detail::beginOperation(1);
    std::uint8_t level = 0;
    // A refused line returns 0 like a low level or a failed link; the kernel status is what marks
    // the refusal.
    if (!lineInSocket(line))
        return refuseOperand();
    if (!lptWaitReady() || !lptReadPinLevel(level, pinByte(line, op)))
        return 0;
    return level;
}

// Op 2 releases the line, so the level read is not one driven by the programmer's pin.
int readPinSense(int line) { return readPinOp(line, 2); }

bool readPinLevels(const std::uint8_t* list, std::uint8_t* out)
{
    detail::beginOperation(1);
    return lptReadPinLevels(out, list);
}

} // namespace programmer
