// Ops on socket lines and pin lists, and the bytes sent from buffers.
#include "programmer/devcode/var.h"
#include "programmer/devcode/voltage.h"
#include "programmer/interpreter/bit_ops.h"
#include "programmer/interpreter/frame.h"
#include "programmer/link/lpt_bytes.h"
#include "programmer/link/lpt_pins.h"
#include "programmer/primitives/supplies.h"

#include <algorithm>

namespace programmer::interp {

namespace {

constexpr int kVhh2 = 3;
constexpr std::uint8_t kLineSwitch = 0x1E;

// Driver of the channel off on every real entry of the list.
bool vhh2Off(const PinList& entries)
{
    for (std::size_t k = 1; k <= entries[0]; ++k)
        if (entries[k] < kPinPlaceholder && !setPinDriverByte(kVhh2, entries[k], false))
            return false;
    return true;
}

bool sendLevels(const PinList& entries, std::uint32_t levels)
{
    std::array<std::uint8_t, kBufferBytes> bits{};
    storeU32(bits.data(), levels);
    return lptSendAllPinLevels(bits.data(), entries.data());
}

} // namespace

void Frame::pinOps(std::uint16_t op)
{
    switch (op) {
    case 0:
        return settle(lptSendPinByte(byteOf(word())));
    case 1:
        return settle(lptSendByte(byteOf(word())));
    case 2: {
        TVar& v = variable(word());
        return settle(setDac(v.channel, v.evaluate()));
    }
    case 3: {
        const auto ch = static_cast<std::int16_t>(word());
        const TVar& v = variable(word());
        return settle(setDac(ch, voltageCodeOfFloat(v.parameter * 0.01, ch)));
    }
    case 4: {
        const std::uint8_t p = currentPin(word());
        const TVar& v = variable(word());
        return settle(lptSendPinByte(static_cast<std::uint8_t>(p + 1)) && setPinDriverByte(v.channel, p, true) &&
                      lptSendPinByte(static_cast<std::uint8_t>(p + 2)));
    }
    case 5: {
        const std::uint8_t p = currentPin(word());
        const TVar& v = variable(word());
        const std::uint8_t lvl = byteOf(word());
        if (lvl != 0 && !lptSendPinByte(static_cast<std::uint8_t>(p + lvl)))
            return settle(false);
        return settle(setPinDriverByte(v.channel, p, false) && (lvl != 0 || lptSendPinByte(p)));
    }
    case 6: {
        const std::uint8_t p = currentPin(word());
        return settle(lptSendPinByte(static_cast<std::uint8_t>(p + word())));
    }
    case 7: {
        const PinList entries = list(word());
        return settle(lptSendPinList(byteOf(word()), entries.data()));
    }
    case 8: case 9: case 11: {
        const PinList entries = list(word());
        std::uint8_t* b = buffer(word());
        if (op == 8)
            return settle(lptSendPinLevels(b, entries.data()));
        if (op == 9)
            return settle(lptSendAllPinLevels(b, entries.data()));
        return settle(lptReadPinLevels(b, entries.data()));
    }
    case 10: {
        const PinList entries = list(word());
        return settle(sendLevels(entries, dword()));
    }
    case 38: case 39: {
        const std::uint8_t* b = buffer(word());
        const std::uint8_t value = b[std::min<unsigned>(word(), kBufferBytes - 1)];
        return settle(op == 38 ? lptSendPinByte(value) : lptSendByte(value));
    }
    case 63: {
        const std::uint8_t row = buffer(word())[0];
        const PinList entries = list(word());
        const std::uint16_t fn = word();
        const std::size_t m = dataByte(fn, 1);
        for (std::size_t k = 1; k <= entries[0]; ++k) {
            const std::uint8_t pin = entries[k];
            if (pin >= kPinPlaceholder)
                continue;
            const std::uint8_t c = dataByte(fn, 2 + row * m + (k - 1));
            bool ok = true;
            if (c < 3)
                ok = setPinDriverByte(kVhh2, pin, false) && lptSendPinByte(static_cast<std::uint8_t>(pin + c));
            else if (c == 3)
                ok = lptSendPinByte(static_cast<std::uint8_t>(pin + 2)) && setPinDriverByte(kVhh2, pin, true);
            if (!ok)
                return settle(false);
        }
        return settle(true);
    }
    case 64:
        return settle(vhh2Off(list(word())));
    case 65: {
        const PinList entries = list(word());
        const std::uint16_t number = loadU16(buffer(word()));
        return settle(sendLevels(entries, dataU16(word(), 2u * number)));
    }
    case 95: {
        std::uint8_t* b = buffer(word());
        return settle(lptReadByte(b[0]));
    }
    case 98: {
        const std::uint8_t p = currentPin(word());
        const std::uint16_t x = word();
        const auto line = static_cast<std::uint8_t>(p >> 2);
        return settle(lptSendPinByte(static_cast<std::uint8_t>(p + 2)) && lptSendByte(kLineSwitch) &&
                      lptSendByte(static_cast<std::uint8_t>(line * 2 + x)));
    }
    default: { // 113
        const std::uint8_t pb = byteOf(word());
        std::uint8_t* b = buffer(word());
        return settle(lptSensePinTo(b[0], pb));
    }
    }
}

} // namespace programmer::interp
