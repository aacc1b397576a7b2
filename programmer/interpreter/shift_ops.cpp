// Bit streams clocked by the programmer and counted pulses.
#include "programmer/interpreter/bit_ops.h"
#include "programmer/interpreter/frame.h"
#include "programmer/primitives/shifts.h"
#include "programmer/primitives/timed.h"

#include <algorithm>

namespace programmer::interp {

void Frame::shiftOps(std::uint16_t op)
{
    if (op == 18 || op == 25) {
        const std::uint8_t pb = byteOf(word());
        const std::uint16_t n = op == 18 ? word() : loadU16(buffer(word()));
        return settle(lptPulse(pb, n, word()));
    }
    // 12 to 17 with an immediate count, 19 to 24 with the count from a buffer.
    const int form = (op <= 17 ? op - 12 : op - 19);
    const std::uint8_t pd = byteOf(word());
    const std::uint8_t pc = byteOf(word());
    std::array<std::uint8_t, kBufferBytes> immediate{};
    std::uint8_t* data = nullptr;
    if (form == 1 || form == 4) {
        storeU32(immediate.data(), dword());
        data = immediate.data();
    } else {
        data = buffer(word());
    }
    const unsigned n = op <= 17 ? word() : buffer(word())[0];
    const int flag = word();
    const int bits = static_cast<int>(std::min(n, kBufferBits));
    switch (form) {
    case 0: case 1: return settle(lptShiftOut(flag, bits, data, pc, pd));
    case 2: return settle(lptShiftIn(flag, bits, data, pc, pd));
    case 3: case 4: return settle(lptShiftOutReversed(flag, bits, data, pc, pd));
    default: return settle(lptShiftInReversed(flag, bits, data, pc, pd));
    }
}

} // namespace programmer::interp
