#include "programmer/primitives/timed.h"

#include "programmer/commands/command_state.h"
#include "programmer/link/lpt_bytes.h"
#include "wire/wire_protocol.h"

namespace programmer {

namespace {

constexpr std::uint32_t kShortLimit = 258;

std::uint8_t shortTime(std::uint32_t time) { return static_cast<std::uint8_t>(time < 3 ? time : time - 3); }
std::uint8_t lo(std::uint32_t v) { return static_cast<std::uint8_t>(v); }
std::uint8_t hi(std::uint32_t v) { return static_cast<std::uint8_t>(v >> 8); }

} // namespace

bool sendDelay(std::uint8_t selector, std::uint32_t time, int function)
{
    const std::uint8_t pin = static_cast<std::uint8_t>(selector + function);
    if (time < kShortLimit) {
        const std::uint8_t packet[] = {wire::cmd::kShortDelay, pin, shortTime(time)};
        return lptSendBytes(packet, sizeof packet);
    }
    const std::uint32_t hundreds = time / 100;
    const std::uint8_t packet[] = {wire::cmd::kLongDelay, pin, lo(hundreds), hi(hundreds)};
    return lptSendBytes(packet, sizeof packet);
}

bool sendPulse(bool on, int kind, std::int32_t time, std::uint8_t pinByte)
{
    if (kind < 1 || kind > 3)
        return false;
    const std::uint8_t operand = static_cast<std::uint8_t>((pinByte >> 1) + (on ? 1 : 0));
    const auto offset = static_cast<std::uint8_t>(kind - 1);
    if (time < static_cast<std::int32_t>(kShortLimit)) {
        const std::uint8_t t = static_cast<std::uint8_t>(time < 3 ? time : time - 3);
        const std::uint8_t packet[] = {static_cast<std::uint8_t>(wire::cmd::kShortPulse1 + offset), operand, t};
        return lptSendBytes(packet, sizeof packet);
    }
    const std::uint32_t count = static_cast<std::uint32_t>(time) / 100 - 1;
    const std::uint8_t packet[] = {static_cast<std::uint8_t>(wire::cmd::kLongPulse1 + offset), operand, lo(count),
                                   hi(count)};
    return lptSendBytes(packet, sizeof packet);
}

bool sendWait(std::uint32_t time)
{
    if (time < 256) {
        const std::uint8_t packet[] = {wire::cmd::kShortWait, static_cast<std::uint8_t>(time)};
        return lptSendBytes(packet, sizeof packet);
    }
    const std::uint32_t hundreds = time / 100;
    const std::uint8_t packet[] = {wire::cmd::kLongWait, lo(hundreds), hi(hundreds)};
    return lptSendBytes(packet, sizeof packet);
}

bool pgmWait(std::uint32_t time)
{
    detail::beginOperation(7);
    return sendWait(time);
}

bool lptPulse(std::uint8_t pinByte, std::uint16_t count, int function)
{
    const std::uint8_t packet[] = {wire::cmd::kPulse, static_cast<std::uint8_t>(pinByte + function)};
    for (std::uint16_t i = 0; i < count; ++i)
        if (!lptSendBytes(packet, sizeof packet))
            return false;
    return true;
}

} // namespace programmer
