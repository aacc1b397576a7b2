#pragma once
// Waits timed inside the programmer, in its time units.
#include <cstdint>

namespace programmer {

// Below 256: 'N' and the time; else 'O' and time / 100 as a u16.
bool sendWait(std::uint32_t time);
// sendWait as a command-layer operation with a 7 s time-out.
bool pgmWait(std::uint32_t time);

} // namespace programmer
