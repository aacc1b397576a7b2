#pragma once
// Bit streams clocked by the programmer on one line while a second line carries the data.
// Pins are pin bytes (line x 4); flag is the clock flag (0: the clock idles high).
// A bit count of 0 sends nothing and succeeds; one above 256 sends nothing and fails.
#include <cstdint>

namespace programmer {

inline constexpr int kMaxShiftBits = 256;

bool lptShiftOut(int flag, int bits, const std::uint8_t* data, std::uint8_t clockPin, std::uint8_t dataPin);
bool lptShiftOutReversed(int flag, int bits, const std::uint8_t* data, std::uint8_t clockPin, std::uint8_t dataPin);
bool lptShiftIn(int flag, int bits, std::uint8_t* out, std::uint8_t clockPin, std::uint8_t dataPin);
bool lptShiftInReversed(int flag, int bits, std::uint8_t* out, std::uint8_t clockPin, std::uint8_t dataPin);

// Bit i of the first n bits moves to bit n - 1 - i (least significant bit of byte 0 first);
// the bits past the n-th in the last byte are left as they were.
void reverseBitArray(int n, std::uint8_t* data);

} // namespace programmer
