/*
 * Sends and receives bit streams of up to 256 bits as single programmer commands. Both directions
 * share a four-byte header of command, data pin, clock pin and bit count; output appends its data
 * to the header, input reads the answer after it. The reversed forms change the order of the bytes
 * on the link, not the bits within them. reverseBitArray works on memory alone and sends nothing.
 */
#include "programmer/primitives/shifts.h"

#include "programmer/link/lpt_bytes.h"
#include "programmer/primitives/refusal.h"
#include "wire/wire_protocol.h"

#include <array>

namespace programmer {

namespace {

using Packet = std::array<std::uint8_t, 4 + kMaxShiftBits / 8>;

// Rounds up to whole bytes: 8 bits take 1 byte, 9 bits take 2.
std::uint16_t byteCount(int bits) { return static_cast<std::uint16_t>((bits + 7) / 8); }

std::uint8_t header(Packet& p, std::uint8_t command, std::uint8_t dataPin, std::uint8_t clockPin, int bits)
{
    p[0] = command;
    p[1] = dataPin;
    p[2] = clockPin;
    // One less than the count, so that 256 fits as 255. A count of 0 would also become 255, which
    // is why callers deal with 0 first.
    p[3] = static_cast<std::uint8_t>(bits - 1);
    return 4;
}

std::uint8_t idleHigh(int flag) { return flag == 0 ? 1 : 0; }

bool shiftOut(std::uint8_t command, std::uint8_t idle, int bits, const std::uint8_t* data, std::uint8_t clockPin,
              std::uint8_t dataPin, bool descending)
{
    // Checked before data is touched, as data[0] is read below.
    if (bits == 0)
        return true;
    if (bits < 0 || bits > kMaxShiftBits)
        return refuseOperand();
    Packet p{};
    const std::uint16_t n = byteCount(bits);
    // The data pin starts at the level of bit 0 of data[0], in the reversed form too, although
    // that byte is then sent last.
    std::uint16_t at = header(p, command, static_cast<std::uint8_t>(dataPin + (data[0] & 1)),
                              static_cast<std::uint8_t>(clockPin + idle), bits);
    // Three bytes in descending order go out as data[2], data[1], data[0].
    for (std::uint16_t i = 0; i < n; ++i)
        p[at++] = data[descending ? n - 1 - i : i];
    return lptSendBytes(p.data(), at);
}

bool shiftInHeader(std::uint8_t command, int flag, int bits, std::uint8_t clockPin, std::uint8_t dataPin)
{
    Packet p{};
    // Function 2 releases the data line so that the device can drive it.
    const std::uint8_t at = header(p, command, static_cast<std::uint8_t>(dataPin + 2),
                                   static_cast<std::uint8_t>(clockPin + idleHigh(flag)), bits);
    return lptSendBytes(p.data(), at);
}

bool countValid(int bits) { return bits > 0 && bits <= kMaxShiftBits; }

} // namespace

bool lptShiftOut(int flag, int bits, const std::uint8_t* data, std::uint8_t clockPin, std::uint8_t dataPin)
{
    // Only bit 0 of flag counts here, so a flag of 2 idles high like 0; the other three shifts
    // idle low for any nonzero flag.
    return shiftOut(wire::cmd::kShiftOut, static_cast<std::uint8_t>(1 - (flag & 1)), bits, data, clockPin, dataPin,
                    false);
}

bool lptShiftOutReversed(int flag, int bits, const std::uint8_t* data, std::uint8_t clockPin, std::uint8_t dataPin)
{
    return shiftOut(wire::cmd::kShiftOutReversed, idleHigh(flag), bits, data, clockPin, dataPin, true);
}

bool lptShiftIn(int flag, int bits, std::uint8_t* out, std::uint8_t clockPin, std::uint8_t dataPin)
{
    if (bits == 0)
        return true;
    if (!countValid(bits))
        return refuseOperand();
    // out must hold the bit count rounded up to whole bytes; unused bits of the last byte are not
    // masked here.
    return shiftInHeader(wire::cmd::kShiftIn, flag, bits, clockPin, dataPin) && lptReadBytes(out, byteCount(bits));
}

bool lptShiftInReversed(int flag, int bits, std::uint8_t* out, std::uint8_t clockPin, std::uint8_t dataPin)
{
    if (bits == 0)
        return true;
    if (!countValid(bits))
        return refuseOperand();
    if (!shiftInHeader(wire::cmd::kShiftInReversed, flag, bits, clockPin, dataPin) || !lptWaitReady())
        return false;
    // The first byte received belongs at the end: 16 bits fill out[1], then out[0]. A failure
    // leaves the lower bytes unwritten.
    for (std::uint16_t i = byteCount(bits); i > 0; --i)
        if (!lptRequestReadByte(out[i - 1]))
            return false;
    return true;
}

void reverseBitArray(int n, std::uint8_t* data)
{
    const auto bit = [data](int i) { return (data[i / 8] >> (i % 8)) & 1; };
    const auto put = [data](int i, int v) {
        data[i / 8] = static_cast<std::uint8_t>((data[i / 8] & ~(1 << (i % 8))) | (v << (i % 8)));
    };
    // Swaps from both ends inward: with n = 10, bits 0 and 9 first, 4 and 5 last. A middle bit
    // stays, and n of 0 or 1 changes nothing.
    for (int i = 0, j = n - 1; i < j; ++i, --j) {
        const int a = bit(i);
        put(i, bit(j));
        put(j, a);
    }
}

} // namespace programmer
