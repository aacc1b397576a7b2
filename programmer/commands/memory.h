#pragma once
// Programmer memory and the operation counter kept there.
#include <cstdint>

namespace programmer {

inline constexpr std::uint32_t kMaxOpCounter = 9999999;

// sel non-zero: area 0x40, else 0x80. words 1 to 256 inside the area's 256 words; otherwise
// nothing is sent and the result is false.
bool readProgrammerMemory(int sel, std::uint8_t addr, int words, std::uint8_t* out);
bool writeProgrammerMemory(int sel, std::uint8_t addr, int words, const std::uint8_t* data);

// 0 for a failed read or a value above 9,999,999.
std::uint32_t readOpCounter();
// Sends only after a completed readOpCounter in this run; otherwise false and nothing sent, so
// a count that was never read is never overwritten.
bool writeOpCounter(std::uint32_t n);

} // namespace programmer
