// Ops on the device memory buffer and on the auxiliary fuse buffer.
#include "buffers/buffer.h"
#include "programmer/interpreter/bit_ops.h"
#include "programmer/interpreter/frame.h"
#include "programmer/records/kernel_status.h"

#include <algorithm>
#include <cstdint>

namespace programmer::interp {

namespace {

// In bytes, 64 MiB; it also keeps the size within a signed 32-bit value for the resize call.
constexpr std::uint32_t kMaxMemorySize = 0x4000000;

} // namespace

// Each branch reads its operands before testing for a missing memory buffer, because every word()
// moves the code position. Returning earlier would leave the next instruction to be decoded from
// this one's operands.
void Frame::memoryOps(Op op)
{
    buffers::TBuffer* memory = kernel_.memoryBuffer();
    if (op == Op::kMemSize || op == Op::kMemResize) {
        std::uint8_t* b = buffer(word());
        if (!memory)
            return;
        if (op == Op::kMemSize)
            return storeU32(b, static_cast<std::uint32_t>(memory->size()));
        const std::uint32_t size = loadU32(b);
        if (size > kMaxMemorySize)
            throw Stop{KST_BAD_OPCODE};
        memory->resize(static_cast<std::int32_t>(size));
        return;
    }
    const bool immediate = op == Op::kReadMemD || op == Op::kWriteMemD;
    const std::uint32_t unit = immediate ? dword() : loadU32(buffer(word()));
    std::uint8_t* b = buffer(word());
    const unsigned asked = word();
    if (!memory)
        return;
    // A count of 0 means one device unit, and the clip keeps the transfer inside one run-time
    // buffer. The address is scaled by this clipped count: unit 16 with count 2 starts at byte 32.
    const auto width = std::min(asked == 0 ? static_cast<unsigned>(kernel_.memoryUnitWidth()) : asked, kBufferBytes);
    // An address past what the buffer can hold reads nothing and takes nothing.
    const std::uint64_t address = std::uint64_t{unit} * width;
    const bool inRange = address <= static_cast<std::uint64_t>(INT32_MAX);
    const auto at = static_cast<std::int32_t>(inRange ? address : 0);
    const auto n = static_cast<std::int32_t>(width);
    if (op == Op::kReadMem || op == Op::kReadMemD) {
        // Clearing first means an out-of-range read yields zeros; buffer bytes past width keep
        // their old values.
        std::fill_n(b, width, 0);
        if (inRange)
            memory->read(b, at, n);
    } else if (inRange) {
        memory->write(b, at, n);
    }
}

void Frame::fuseOps(Op op)
{
    KernelAuxBuffer* fuses = kernel_.auxBuffer();
    if (op == Op::kFuseCode) {
        const std::uint16_t code = word();
        if (fuses)
            fuses->selectFuseCode(code);
        return;
    }
    const bool immediate = op == Op::kReadFuseI || op == Op::kWriteFuseI;
    const std::uint16_t row = immediate ? word() : loadU16(buffer(word()));
    const std::uint16_t column = immediate ? word() : loadU16(buffer(word()));
    std::uint8_t* b = buffer(word());
    // Row, column and buffer operands are consumed by now, so a kernel with no fuse buffer skips
    // the op with the code position still correct.
    if (!fuses)
        return;
    if (op == Op::kReadFuse || op == Op::kReadFuseI)
        fuses->readRecordData(row, column, std::span<std::uint8_t>(b, kBufferBytes));
    else
        fuses->writeRecordData(row, column, std::span<const std::uint8_t>(b, kBufferBytes));
}

} // namespace programmer::interp
