/*
 * Builds the packets for delays, pulses and waits that the programmer times itself. Each has a
 * short form with a one-byte time and a long form counting hundreds of units in 16 bits, so long
 * times lose their remainder below 100. Delays and pulses too long for the long form are refused,
 * while a wait is split into several packets. The send functions run under the caller's time-out;
 * pgmWait starts its own.
 */
#include "programmer/primitives/timed.h"

#include "programmer/commands/command_state.h"
#include "programmer/link/link_timer.h"
#include "programmer/link/lpt_bytes.h"
#include "programmer/primitives/refusal.h"
#include "wire/wire_protocol.h"

namespace programmer {

namespace {

constexpr std::uint32_t kShortLimit = 258;
// The long forms carry hundreds of units in 16 bits.
constexpr std::uint32_t kMaxHundreds = 0xFFFF;
// A short wait carries its time unchanged, so the limit is that of one byte, unlike the 258 of
// delays and pulses.
constexpr std::uint32_t kShortWaitLimit = 256;
// Longer than the longest single wait packet (6.5535 s).
constexpr std::uint32_t kWaitTimeoutSeconds = 7;

// Times below 3 go out as they are, longer ones less 3, so the largest short time, 257, is sent as
// 254.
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
    // 1250 becomes 12 hundreds. The largest time accepted is 6553599, which still gives 65535.
    const std::uint32_t hundreds = time / 100;
    if (hundreds > kMaxHundreds)
        return refuseOperand();
    const std::uint8_t packet[] = {wire::cmd::kLongDelay, pin, lo(hundreds), hi(hundreds)};
    return lptSendBytes(packet, sizeof packet);
}

bool sendPulse(bool on, int kind, std::int32_t time, std::uint8_t pinByte)
{
    if (kind < 1 || kind > 3)
        return refuseOperand();
    // The driver operand of a pin byte, as setPinDriverByte forms it: line x 2 plus on.
    const std::uint8_t operand = static_cast<std::uint8_t>((pinByte >> 1) + (on ? 1 : 0));
    // The three kinds have consecutive command codes, so kind - 1 selects the command in both
    // forms.
    const auto offset = static_cast<std::uint8_t>(kind - 1);
    if (time < static_cast<std::int32_t>(kShortLimit)) {
        const std::uint8_t t = static_cast<std::uint8_t>(time < 3 ? time : time - 3);
        const std::uint8_t packet[] = {static_cast<std::uint8_t>(wire::cmd::kShortPulse1 + offset), operand, t};
        return lptSendBytes(packet, sizeof packet);
    }
    // Pulses carry one hundred less than delays do: 1000 is sent as 9. The time is at least 258
    // here, so the subtraction cannot go below 1.
    const std::uint32_t count = static_cast<std::uint32_t>(time) / 100 - 1;
    if (count > kMaxHundreds)
        return refuseOperand();
    const std::uint8_t packet[] = {static_cast<std::uint8_t>(wire::cmd::kLongPulse1 + offset), operand, lo(count),
                                   hi(count)};
    return lptSendBytes(packet, sizeof packet);
}

bool sendWait(std::uint32_t time)
{
    // A wait longer than one long packet holds goes out as full long waits and then the rest.
    // The programmer is busy with each part before it takes the next, so the link timer
    // restarts for every part after the first.
    std::uint32_t parts = 0;
    // The first part runs under the time-out the caller set; parts counts the packets tried so
    // far.
    const auto sendPart = [&parts](const std::uint8_t* packet, std::uint16_t n) {
        if (parts++ > 0)
            setLinkTimeout(kWaitTimeoutSeconds);
        return lptSendBytes(packet, n);
    };
    // Each turn takes off 6553500 units. A wait of 10000000 sends one full packet and leaves
    // 3446500, sent below as 34465 hundreds.
    while (time / 100 > kMaxHundreds) {
        const std::uint8_t full[] = {wire::cmd::kLongWait, lo(kMaxHundreds), hi(kMaxHundreds)};
        if (!sendPart(full, sizeof full))
            return false;
        time -= kMaxHundreds * 100;
    }
    // After a split the rest is at least 100, and below 256 it still goes out exactly.
    if (time < kShortWaitLimit) {
        const std::uint8_t packet[] = {wire::cmd::kShortWait, static_cast<std::uint8_t>(time)};
        return sendPart(packet, sizeof packet);
    }
    const std::uint32_t hundreds = time / 100;
    const std::uint8_t packet[] = {wire::cmd::kLongWait, lo(hundreds), hi(hundreds)};
    return sendPart(packet, sizeof packet);
}

bool pgmWait(std::uint32_t time)
{
    detail::beginOperation(kWaitTimeoutSeconds);
    return sendWait(time);
}

bool lptPulse(std::uint8_t pinByte, std::uint16_t count, int function)
{
    const std::uint8_t packet[] = {wire::cmd::kPulse, static_cast<std::uint8_t>(pinByte + function)};
    // A count of 0 sends nothing and succeeds.
    for (std::uint16_t i = 0; i < count; ++i)
        if (!lptSendBytes(packet, sizeof packet))
            return false;
    return true;
}

} // namespace programmer
