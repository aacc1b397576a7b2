#pragma once
// Bit and byte work on the 32-byte kernel buffers. Every start and count is clipped to the
// buffer, so nothing outside it is touched.
#include <cstddef>
#include <cstdint>

namespace programmer {

inline constexpr unsigned kBufferBytes = 32;
inline constexpr unsigned kBufferBits = kBufferBytes * 8;

std::uint32_t loadU32(const std::uint8_t* b);
std::uint16_t loadU16(const std::uint8_t* b);
void storeU32(std::uint8_t* b, std::uint32_t v);
void storeU16(std::uint8_t* b, std::uint16_t v);

bool bitAt(const std::uint8_t* b, unsigned i);  // 0 past the buffer
void putBit(std::uint8_t* b, unsigned i, bool on); // nothing past the buffer
void fillBits(std::uint8_t* b, unsigned start, unsigned n, bool on);
// The source bits are taken first, so the two ranges may overlap.
void copyBits(std::uint8_t* dst, unsigned start, const std::uint8_t* src, unsigned srcStart, unsigned n);
void copyBytes(std::uint8_t* dst, unsigned start, const std::uint8_t* src, unsigned srcStart, unsigned n);
// Mode 1 AND, 2 OR, 3 XOR, any other a plain copy; n is clipped to the limit.
void combineBytes(unsigned mode, std::uint8_t* dst, const std::uint8_t* src, unsigned n, unsigned limit = kBufferBytes);

// Signed 32-bit arithmetic in two's complement: 0 add, 1 subtract, 2 multiply, 3 divide,
// 4 remainder. Division by 0 leaves a; INT_MIN / -1 is INT_MIN with remainder 0. False for
// another op (a unchanged).
bool arithmetic(unsigned op, std::uint32_t& a, std::uint32_t b);

// Comparison codes: 0 equal, 1 not equal, 2 below, 3 at most, 4 above, 5 at least (unsigned),
// 6 AND, 7 OR, 8 remainder (holding when not 0); above 8 never holds.
bool compareHolds(unsigned code, std::uint32_t a, std::uint32_t b);

} // namespace programmer
