#include "programmer/commands/link_test.h"

#include "programmer/commands/command_state.h"
#include "programmer/link/lpt_bytes.h"
#include "programmer/link/lpt_ports.h"
#include "wire/wire_protocol.h"

namespace programmer {

namespace {
constexpr std::uint8_t kReleaseAndSense = 2;
} // namespace

bool sendPinOp(std::uint8_t line, std::uint8_t op)
{
    detail::beginOperation(1);
    return lptSendPinByte(static_cast<std::uint8_t>(line * 4 + op));
}

bool linkTest()
{
    detail::beginOperation(1);
    for (std::size_t i = 0; i < wire::kLinkTestBytes.size(); ++i) {
        const std::uint8_t test = wire::kLinkTestBytes[i];
        const std::uint8_t packet[] = {wire::cmd::kLinkEcho, test};
        std::uint8_t reply = 0;
        if (!lptSendBytes(packet, sizeof packet) || !lptReadBytes(&reply, 1))
            return false;
        if (reply != wire::linkTestAnswer(test))
            return false;
        if (!sendPinOp(static_cast<std::uint8_t>(i), kReleaseAndSense))
            return false;
    }
    return true;
}

bool findProgrammer(std::int16_t& index)
{
    const int count = lptPortCount();
    bool found = false;
    if (index < 0 || index >= count)
        index = 0;
    for (int tries = 0; tries < count && !found; ++tries) {
        if (index >= count)
            index = 0;
        selectLptPort(index);
        found = linkTest();
        if (!found)
            ++index;
    }
    detail::commandState().notFound = found ? 0 : 1;
    return found;
}

} // namespace programmer
