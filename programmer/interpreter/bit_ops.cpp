/*
 * Moves values and bit ranges in and out of byte buffers, low byte first and low bit first within
 * a byte. The bit functions work through bitAt and putBit, which ignore positions past the buffer,
 * while the byte functions clip their counts up front. The arithmetic treats its operands as
 * signed but the comparisons as unsigned, so 0xFFFFFFFF divides as -1 yet compares above 1.
 */
#include "programmer/interpreter/bit_ops.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace programmer {

std::uint32_t loadU32(const std::uint8_t* b)
{
    return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
           static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

std::uint16_t loadU16(const std::uint8_t* b) { return static_cast<std::uint16_t>(b[0] | b[1] << 8); }

void storeU32(std::uint8_t* b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void storeU16(std::uint8_t* b, std::uint16_t v)
{
    b[0] = static_cast<std::uint8_t>(v);
    b[1] = static_cast<std::uint8_t>(v >> 8);
}

// Bit 10 is bit 2 of byte 1; the range test comes first so that no byte past the buffer is read.
bool bitAt(const std::uint8_t* b, unsigned i) { return i < kBufferBits && ((b[i / 8] >> (i % 8)) & 1); }

void putBit(std::uint8_t* b, unsigned i, bool on)
{
    if (i >= kBufferBits)
        return;
    const auto mask = static_cast<std::uint8_t>(1u << (i % 8));
    b[i / 8] = static_cast<std::uint8_t>(on ? (b[i / 8] | mask) : (b[i / 8] & ~mask));
}

void fillBits(std::uint8_t* b, unsigned start, unsigned n, bool on)
{
    for (unsigned k = 0; k < n && start + k < kBufferBits; ++k)
        putBit(b, start + k, on);
}

void copyBits(std::uint8_t* dst, unsigned start, const std::uint8_t* src, unsigned srcStart, unsigned n)
{
    // The snapshot takes all 32 bytes whatever n is, so src must point to a full buffer even for a
    // few bits.
    std::array<std::uint8_t, kBufferBytes> from{};
    std::memcpy(from.data(), src, kBufferBytes);
    // The copy stops at the end of the destination, but source bits past the end are read as 0 and
    // still written.
    for (unsigned k = 0; k < n && start + k < kBufferBits; ++k)
        putBit(dst, start + k, bitAt(from.data(), srcStart + k));
}

void copyBytes(std::uint8_t* dst, unsigned start, const std::uint8_t* src, unsigned srcStart, unsigned n)
{
    // Both starts must be below 32 here, or the subtractions below would wrap. Start 30 with n 8
    // copies 2 bytes.
    if (start >= kBufferBytes || srcStart >= kBufferBytes)
        return;
    n = std::min({n, kBufferBytes - start, kBufferBytes - srcStart});
    std::memmove(dst + start, src + srcStart, n);
}

void combineBytes(unsigned mode, std::uint8_t* dst, const std::uint8_t* src, unsigned n, unsigned limit)
{
    // The limit protects a source shorter than a buffer, such as a 4-byte value.
    n = std::min(n, limit);
    for (unsigned k = 0; k < n; ++k) {
        switch (mode) {
        case 1: dst[k] &= src[k]; break;
        case 2: dst[k] |= src[k]; break;
        case 3: dst[k] ^= src[k]; break;
        default: dst[k] = src[k]; break;
        }
    }
}

bool arithmetic(unsigned op, std::uint32_t& a, std::uint32_t b)
{
    const auto sa = static_cast<std::int32_t>(a);
    const auto sb = static_cast<std::int32_t>(b);
    // This quotient does not fit 32 bits, and both / and % on it are undefined in C++.
    const bool overflowing = sa == std::numeric_limits<std::int32_t>::min() && sb == -1;
    switch (op) {
    // Add, subtract and multiply stay unsigned, where wrapping is defined and gives the same bits
    // as two's complement.
    case 0: a += b; return true;
    case 1: a -= b; return true;
    case 2: a *= b; return true;
    case 3:
        // In the overflowing case a already holds INT_MIN, the wrapped quotient, so it is left as
        // it is.
        if (sb != 0 && !overflowing)
            a = static_cast<std::uint32_t>(sa / sb);
        return true;
    case 4:
        if (overflowing)
            a = 0;
        else if (sb != 0)
            a = static_cast<std::uint32_t>(sa % sb);
        return true;
    default:
        return false;
    }
}

bool compareHolds(unsigned code, std::uint32_t a, std::uint32_t b)
{
    switch (code) {
    case 0: return a == b;
    case 1: return a != b;
    case 2: return a < b;
    case 3: return a <= b;
    case 4: return a > b;
    case 5: return a >= b;
    case 6: return (a & b) != 0;
    case 7: return (a | b) != 0;
    case 8: return (b == 0 ? a : a % b) != 0; // by 0 the value stays, as in division
    default: return false;
    }
}

} // namespace programmer
