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
    // Entry 0 holds the count, so the entries run from 1. Placeholders are skipped, and the first
    // failed send ends the walk with the later drivers untouched.
    for (std::size_t k = 1; k <= entries[0]; ++k)
        if (entries[k] < kPinPlaceholder && !setPinDriverByte(kVhh2, entries[k], false))
            return false;
    return true;
}

// Puts the levels in the first four bytes of a full-size buffer; the other bytes stay zero for
// lists longer than 32 entries.
bool sendLevels(const PinList& entries, std::uint32_t levels)
{
    std::array<std::uint8_t, kBufferBytes> bits{};
    storeU32(bits.data(), levels);
    return lptSendAllPinLevels(bits.data(), entries.data());
}

} // namespace

// Operands are read in code order into locals wherever an op has several, since each word()
// advances the position and C++ leaves the order of argument evaluation open. The outcome of the
// link calls goes through settle().
void Frame::pinOps(Op op)
{
    switch (op) {
    case Op::kPin:
        return settle(lptSendPinByte(byteOf(word())));
    case Op::kCmd:
        return settle(lptSendByte(byteOf(word())));
    case Op::kSetDac: {
        TVar& v = variable(word());
        return settle(setDac(v.channel, v.evaluate()));
    }
    case Op::kSetDacV: {
        const auto ch = static_cast<std::int16_t>(word());
        const TVar& v = variable(word());
        // The parameter counts hundredths: 1250 is converted as 12.5. The channel comes from the
        // operand here, not from the variable.
        return settle(setDac(ch, voltageCodeOfFloat(v.parameter * 0.01, ch)));
    }
    case Op::kLoopConnect: {
        const std::uint8_t p = currentPin(word());
        const TVar& v = variable(word());
        // The && chain fixes the order and stops at the first failure. With p = 8 it sends 9,
        // turns the driver on, then sends 10.
        return settle(lptSendPinByte(static_cast<std::uint8_t>(p + 1)) && setPinDriverByte(v.channel, p, true) &&
                      lptSendPinByte(static_cast<std::uint8_t>(p + 2)));
    }
    case Op::kLoopDisconnect: {
        const std::uint8_t p = currentPin(word());
        const TVar& v = variable(word());
        const std::uint8_t lvl = byteOf(word());
        // A non-zero level is sent before the driver goes off; for level 0 the driver goes off
        // first and p itself is sent afterwards.
        if (lvl != 0 && !lptSendPinByte(static_cast<std::uint8_t>(p + lvl)))
            return settle(false);
        return settle(setPinDriverByte(v.channel, p, false) && (lvl != 0 || lptSendPinByte(p)));
    }
    case Op::kLoopPin: {
        const std::uint8_t p = currentPin(word());
        // The sum is cut to 8 bits before it is sent.
        return settle(lptSendPinByte(static_cast<std::uint8_t>(p + word())));
    }
    case Op::kPinList: {
        const PinList entries = list(word());
        return settle(lptSendPinList(byteOf(word()), entries.data()));
    }
    case Op::kLevelsTo: case Op::kLevels: case Op::kReadLevels: {
        const PinList entries = list(word());
        std::uint8_t* b = buffer(word());
        if (op == Op::kLevelsTo)
            return settle(lptSendPinLevels(b, entries.data()));
        if (op == Op::kLevels)
            return settle(lptSendAllPinLevels(b, entries.data()));
        return settle(lptReadPinLevels(b, entries.data()));
    }
    case Op::kLevelsD: {
        const PinList entries = list(word());
        return settle(sendLevels(entries, dword()));
    }
    case Op::kPinByte: case Op::kCmdByte: {
        const std::uint8_t* b = buffer(word());
        // An index past the buffer reads its last byte.
        const std::uint8_t value = b[std::min<unsigned>(word(), kBufferBytes - 1)];
        return settle(op == Op::kPinByte ? lptSendPinByte(value) : lptSendByte(value));
    }
    // Sets a whole pin list from one row of a table stored as function data. Byte 1 of the data is
    // the row width m and the cells start at byte 2. With row 2, m 5 and k 3 the cell is byte 2 +
    // 10 + 2 = 14.
    case Op::kDriverRow: {
        const std::uint8_t row = buffer(word())[0];
        const PinList entries = list(word());
        const std::uint16_t fn = word();
        const std::size_t m = dataByte(fn, 1);
        for (std::size_t k = 1; k <= entries[0]; ++k) {
            const std::uint8_t pin = entries[k];
            // A placeholder still uses up its column, because the cell is found from k and not
            // from the number of pins handled.
            if (pin >= kPinPlaceholder)
                continue;
            const std::uint8_t c = dataByte(fn, 2 + row * m + (k - 1));
            bool ok = true;
            // Cells 0 to 2 turn the driver off before sending pin + c, while cell 3 sends pin + 2
            // before turning it on. A larger value leaves the pin as it is.
            if (c < 3)
                ok = setPinDriverByte(kVhh2, pin, false) && lptSendPinByte(static_cast<std::uint8_t>(pin + c));
            else if (c == 3)
                ok = lptSendPinByte(static_cast<std::uint8_t>(pin + 2)) && setPinDriverByte(kVhh2, pin, true);
            if (!ok)
                return settle(false);
        }
        return settle(true);
    }
    case Op::kVhh2Off:
        return settle(vhh2Off(list(word())));
    case Op::kLevelWord: {
        const PinList entries = list(word());
        const std::uint16_t number = loadU16(buffer(word()));
        // The table holds 16-bit entries, so number 3 reads the one at byte 6. List entries past
        // the 16th get level 0.
        return settle(sendLevels(entries, dataU16(word(), 2u * number)));
    }
    case Op::kReadByte: {
        std::uint8_t* b = buffer(word());
        return settle(lptReadByte(b[0]));
    }
    case Op::kLoopGround: {
        const std::uint8_t p = currentPin(word());
        const std::uint16_t x = word();
        // Four consecutive pin bytes share a line. For p = 12 and x = 1 the line is 3, and the
        // bytes sent are 14, the line switch and 7.
        const auto line = static_cast<std::uint8_t>(p >> 2);
        return settle(lptSendPinByte(static_cast<std::uint8_t>(p + 2)) && lptSendByte(kLineSwitch) &&
                      lptSendByte(static_cast<std::uint8_t>(line * 2 + x)));
    }
    default: { // kSense
        const std::uint8_t pb = byteOf(word());
        std::uint8_t* b = buffer(word());
        return settle(lptSensePinTo(b[0], pb));
    }
    }
}

} // namespace programmer::interp
