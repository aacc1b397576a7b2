// Ops on the kernel buffers alone: bits, bytes, arithmetic, tables and variable parameters.
#include "programmer/devcode/var.h"
#include "programmer/interpreter/bit_ops.h"
#include "programmer/interpreter/frame.h"
#include "programmer/records/kernel_status.h"
#include "programmer/primitives/shifts.h"

#include <algorithm>

namespace programmer::interp {

namespace {

// Immediate and variable values are 32 bits wide and are laid out low byte first by storeU32.
constexpr unsigned kValueBytes = 4;

unsigned clipBits(unsigned n) { return std::min(n, kBufferBits); }

} // namespace

// Operands are taken from the code one by one through word() and dword(), so the order of the
// statements is the operand order. Two reads must not be folded into the arguments of one call,
// whose evaluation order C++ leaves open. A bad buffer, variable or missing operand throws Stop
// out of the case.
void Frame::bufferOps(Op op)
{
    switch (op) {
    case Op::kReverse: {
        std::uint8_t* b = buffer(word());
        reverseBitArray(static_cast<int>(clipBits(word())), b);
        return;
    }
    case Op::kLoad: {
        std::uint8_t* b = buffer(word());
        const unsigned n = word();
        // Bytes are packed two to a word, so 5 bytes occupy 3 words.
        const std::size_t words = (n + 1u) / 2u;
        // Tested for the whole block, so a short one stops before the buffer is changed.
        if (pos_ + words > end_)
            throw Stop{KST_BAD_OPCODE};
        // The low byte of each word comes first; bytes beyond the 32 of the buffer are not stored.
        for (unsigned k = 0; k < std::min(n, kBufferBytes); ++k)
            b[k] = static_cast<std::uint8_t>(code_[pos_ + k / 2] >> (8 * (k % 2)));
        // Skips every data word, including those not stored, so that the next op is found.
        pos_ += words;
        return;
    }
    case Op::kLoadVar: {
        std::uint8_t* b = buffer(word());
        // At most the 4 bytes of the value are copied; the rest of the buffer keeps its content.
        const unsigned n = std::min<unsigned>(word(), kValueBytes);
        std::uint8_t value[kValueBytes];
        storeU32(value, static_cast<std::uint32_t>(variable(word()).evaluate()));
        std::copy_n(value, n, b);
        return;
    }
    case Op::kPutBits: {
        std::uint8_t* b = buffer(word());
        const unsigned s = word();
        // A full buffer and not 4 bytes, because copyBits reads 32 bytes from its source.
        std::uint8_t value[kBufferBytes] = {};
        storeU32(value, dword());
        copyBits(b, s, value, 0, std::min(unsigned{word()}, kValueBytes * 8));
        return;
    }
    case Op::kFillBitsB: case Op::kFillBits: {
        std::uint8_t* b = buffer(word());
        // The B form takes the start from the first byte of a buffer, which limits it to 0..255.
        const unsigned s = op == Op::kFillBitsB ? buffer(word())[0] : word();
        // Only bit 0 of the word counts here, so 2 clears the bits; the single-bit ops take any
        // non-zero word as on.
        const bool on = word() & 1;
        fillBits(b, s, clipBits(word()), on);
        return;
    }
    case Op::kCopyBits: case Op::kCopyBitsBD: case Op::kCopyBitsBS: case Op::kCopyBitsBB: {
        std::uint8_t* dst = buffer(word());
        // BD and BB read the destination start from a buffer, BS and BB the source start.
        const unsigned s = (op == Op::kCopyBitsBD || op == Op::kCopyBitsBB) ? buffer(word())[0] : word();
        const std::uint8_t* src = buffer(word());
        const unsigned s2 = (op == Op::kCopyBitsBS || op == Op::kCopyBitsBB) ? buffer(word())[0] : word();
        // Only the plain form has its count in the code; the other three read it from the first
        // byte of a buffer.
        const unsigned n = op == Op::kCopyBits ? word() : buffer(word())[0];
        copyBits(dst, s, src, s2, clipBits(n));
        return;
    }
    case Op::kSetBitB: case Op::kSetBit: {
        std::uint8_t* b = buffer(word());
        const unsigned s = op == Op::kSetBitB ? buffer(word())[0] : word();
        putBit(b, s, word() != 0);
        return;
    }
    case Op::kCopyBit: {
        std::uint8_t* dst = buffer(word());
        const unsigned s = word();
        const std::uint8_t* src = buffer(word());
        putBit(dst, s, bitAt(src, word()));
        return;
    }
    case Op::kCopyBytes: case Op::kCopyBytesBD: case Op::kCopyBytesBS: case Op::kCopyBytesBB: {
        std::uint8_t* dst = buffer(word());
        const unsigned s = (op == Op::kCopyBytesBD || op == Op::kCopyBytesBB) ? buffer(word())[0] : word();
        const std::uint8_t* src = buffer(word());
        const unsigned s2 = (op == Op::kCopyBytesBS || op == Op::kCopyBytesBB) ? buffer(word())[0] : word();
        // Unlike the bit copies, only the BB form reads its count from a buffer.
        const unsigned n = op == Op::kCopyBytesBB ? buffer(word())[0] : word();
        copyBytes(dst, s, src, s2, n);
        return;
    }
    case Op::kLogic: {
        const unsigned mode = word();
        std::uint8_t* dst = buffer(word());
        const std::uint8_t* src = buffer(word());
        combineBytes(mode, dst, src, word());
        return;
    }
    case Op::kLogicD: {
        const unsigned mode = word();
        std::uint8_t* dst = buffer(word());
        std::uint8_t value[kValueBytes];
        storeU32(value, dword());
        // The limit of 4 keeps a larger count from reading past value.
        combineBytes(mode, dst, value, word(), kValueBytes);
        return;
    }
    case Op::kArith: case Op::kArithD: {
        const unsigned how = word();
        std::uint8_t* dst = buffer(word());
        const std::uint32_t right = op == Op::kArith ? loadU32(buffer(word())) : dword();
        std::uint32_t left = loadU32(dst);
        // An unknown operation leaves the buffer as it was and the function runs on.
        if (arithmetic(how, left, right))
            storeU32(dst, left);
        return;
    }
    case Op::kInc: case Op::kDec: {
        std::uint8_t* b = buffer(word());
        // Adding 0xFFFFFFFF subtracts one modulo 2^32, so 0 decrements to 0xFFFFFFFF. Only the
        // first 4 bytes change.
        storeU32(b, loadU32(b) + (op == Op::kInc ? 1u : 0xFFFFFFFFu));
        return;
    }
    case Op::kFill: {
        std::uint8_t* b = buffer(word());
        const auto x = static_cast<std::uint8_t>(word());
        std::fill_n(b, std::min<unsigned>(word(), kBufferBytes), x);
        return;
    }
    case Op::kSetParam: {
        const std::uint8_t* b = buffer(word());
        variable(word()).parameter = static_cast<std::int32_t>(loadU32(b));
        return;
    }
    default: { // kGetParam
        std::uint8_t* b = buffer(word());
        storeU32(b, static_cast<std::uint32_t>(variable(word()).parameter));
        return;
    }
    }
}

// The tables are 16-bit words in the data of function fn, fetched through dataU16, which stops the
// run when an entry lies outside that data. The word lookup replaces the first two bytes of the
// buffer, the other ops permute its bits.
void Frame::tableOps(Op op)
{
    std::uint8_t* b = buffer(word());
    const std::uint16_t fn = word();
    if (op == Op::kTableWord) {
        // The buffer's first word is the index, doubled to a byte offset: index 3 reads bytes 6
        // and 7.
        storeU16(b, dataU16(fn, 2u * loadU16(b)));
        return settle(true);
    }
    std::uint8_t old[kBufferBytes];
    // Bits are taken from this copy and b is written last, so a table that ends early leaves the
    // buffer unchanged.
    std::copy_n(b, kBufferBytes, old);
    // Starts at zero, so a bit that no entry sets ends up 0.
    std::uint8_t result[kBufferBytes] = {};
    // Word 0 of the table is the number of entries, and entry k follows at byte 2 + 2k.
    const unsigned count = dataU16(fn, 0);
    for (unsigned k = 0; k < count; ++k) {
        const unsigned t = dataU16(fn, 2 + 2 * k);
        // Scatter sends old bit k to position t, the other way fetches bit k from position t. With
        // entry 0 equal to 5, the first writes old bit 0 to bit 5 and the second old bit 5 to bit
        // 0.
        if (op == Op::kScatter)
            putBit(result, t, bitAt(old, k));
        else if (k < kBufferBits)
            putBit(result, k, t < 256 ? bitAt(old, t) : ((t & 0x100) && (t & 1)));
    }
    std::copy_n(result, kBufferBytes, b);
}

} // namespace programmer::interp
