// Bit streams clocked by the programmer and counted pulses.
#include "programmer/interpreter/bit_ops.h"
#include "programmer/interpreter/frame.h"
#include "programmer/primitives/shifts.h"
#include "programmer/primitives/timed.h"

#include <algorithm>

namespace programmer::interp {

namespace {

enum class Shift { kOut, kIn, kOutReversed, kInReversed };

struct ShiftForm {
    Shift shift;
    bool countInBuffer; // the bit count is the first byte of a buffer, not an immediate
};

// Immediate-data and buffer-data ops share a form; shiftOps tells them apart by the op table. The
// default case serves kShiftInRN, so a new shift op needs its own case here.
ShiftForm formOf(Op op)
{
    switch (op) {
    case Op::kShiftOut: case Op::kShiftOutD: return {Shift::kOut, false};
    case Op::kShiftIn: return {Shift::kIn, false};
    case Op::kShiftOutR: case Op::kShiftOutRD: return {Shift::kOutReversed, false};
    case Op::kShiftInR: return {Shift::kInReversed, false};
    case Op::kShiftOutN: case Op::kShiftOutDN: return {Shift::kOut, true};
    case Op::kShiftInN: return {Shift::kIn, true};
    case Op::kShiftOutRN: case Op::kShiftOutRDN: return {Shift::kOutReversed, true};
    default: return {Shift::kInReversed, true}; // kShiftInRN
    }
}

} // namespace

void Frame::shiftOps(Op op)
{
    if (op == Op::kPulse || op == Op::kPulseN) {
        const std::uint8_t pb = byteOf(word());
        const std::uint16_t n = op == Op::kPulse ? word() : loadU16(buffer(word()));
        return settle(lptPulse(pb, n, word()));
    }
    const ShiftForm form = formOf(op);
    // The code stores pd before pc, while the shift primitives take pc first.
    const std::uint8_t pd = byteOf(word());
    const std::uint8_t pc = byteOf(word());
    std::array<std::uint8_t, kBufferBytes> immediate{};
    std::uint8_t* data = nullptr;
    // Operand letter 'd' marks a 32-bit value held in the code. It is copied to a local buffer so
    // that both sources reach the primitives as a byte pointer. The rest of that buffer is zero,
    // so a count above 32 still reads defined bytes.
    if (runtimeOpInfo(op).operands[2] == 'd') {
        storeU32(immediate.data(), dword());
        data = immediate.data();
    } else {
        data = buffer(word());
    }
    // A count from a buffer is one byte, so it reaches 255 at most; an immediate one is a full
    // word.
    const unsigned n = form.countInBuffer ? buffer(word())[0] : word();
    const int flag = word();
    // Clipped so the shift stays within the data buffer; a larger count is shortened, not refused.
    const int bits = static_cast<int>(std::min(n, kBufferBits));
    switch (form.shift) {
    case Shift::kOut: return settle(lptShiftOut(flag, bits, data, pc, pd));
    case Shift::kIn: return settle(lptShiftIn(flag, bits, data, pc, pd));
    case Shift::kOutReversed: return settle(lptShiftOutReversed(flag, bits, data, pc, pd));
    case Shift::kInReversed: return settle(lptShiftInReversed(flag, bits, data, pc, pd));
    }
}

} // namespace programmer::interp
