#include "programmer/commands/device_commands.h"

#include "programmer/commands/command_state.h"
#include "programmer/records/kernel_status.h"
#include "programmer/link/link_timer.h"
#include "programmer/link/lpt_bytes.h"
#include "programmer/link/lpt_ports.h"
#include "wire/wire_protocol.h"

#include <algorithm>
#include <initializer_list>

namespace programmer {

namespace {

bool send(std::uint32_t seconds, std::initializer_list<std::uint8_t> packet)
{
    detail::beginOperation(seconds);
    return lptSendBytes(packet.begin(), static_cast<std::uint16_t>(packet.size()));
}

} // namespace

bool readSocketContacts(std::uint8_t* out)
{
    return send(1, {wire::cmd::kSocketContacts, wire::kGuard1, wire::kGuard2}) &&
           lptReadBytes(out, kSocketContactBytes);
}

bool pgmPowerOff() { return send(1, {wire::cmd::kPowerOff, wire::kGuard1, wire::kGuard2}); }

bool setStatusLamp(int n)
{
    constexpr std::uint8_t masks[] = {wire::kLampBusy, wire::kLampFail, wire::kLampPass};
    const std::uint8_t mask = (n >= 0 && n < 3) ? masks[n] : 0;
    return send(1, {wire::cmd::kLamp, mask});
}

bool checkOverCurrent()
{
    setLinkTimeout(2);
    const std::uint8_t packet[] = {wire::cmd::kOverCurrent, wire::cmd::kOverCurrent};
    std::uint8_t status = 0;
    if (!lptWaitReady() || !lptSendBytes(packet, sizeof packet) || !lptWaitReady(status))
        return false;
    if (status & wire::kStatusBit3) {
        kernelStatusSet(KST_OVER_CURRENT);
        return false;
    }
    return true;
}

bool sendCmdV(std::uint8_t a, std::uint8_t b) { return send(1, {wire::cmd::kCmdV, a, b}); }

bool setDriveLevel(int n)
{
    return send(1, {wire::cmd::kDriveLevel, static_cast<std::uint8_t>(std::clamp(n, 0, 15))});
}

bool setInputControl(std::uint8_t b) { return send(1, {wire::cmd::kInputControl, b}); }

bool sendRawBytes(const std::uint8_t* buffer, std::uint16_t n)
{
    detail::beginOperation(1);
    return lptSendBytes(buffer, n);
}

void setStreamTimeout(std::uint32_t seconds) { setLinkTimeout(seconds); }

void programmerIdle() { lptIdle(); }

void linkRecover() {}

} // namespace programmer
