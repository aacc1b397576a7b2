/*
 * Sends a wait as a short packet with the exact time or a long one in hundreds; pgmWait adds the
 * time-out.
 */
#include "programmer/primitives/waits.h"

#include "programmer/commands/command_state.h"
#include "programmer/link/lpt_bytes.h"
#include "programmer/wire/wire_protocol.h"

namespace programmer {

bool sendWait(std::uint32_t time)
{
    if (time < 256) {
        const std::uint8_t packet[] = {wire::cmd::kShortWait, static_cast<std::uint8_t>(time)};
        return lptSendBytes(packet, sizeof packet);
    }
    // 1250 is sent as 12; the remainder below 100 is dropped.
    const auto hundreds = static_cast<std::uint16_t>(time / 100);
    const std::uint8_t packet[] = {wire::cmd::kLongWait, static_cast<std::uint8_t>(hundreds),
                                   static_cast<std::uint8_t>(hundreds >> 8)};
    return lptSendBytes(packet, sizeof packet);
}

bool pgmWait(std::uint32_t time)
{
    // The longest packet holds 65535 hundreds, 6.5535 s at 1 microsecond per unit, so 7 s outlasts
    // it.
    detail::beginOperation(7);
    return sendWait(time);
}

} // namespace programmer
