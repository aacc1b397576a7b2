#pragma once
// The link test and the search for the programmer over the parallel ports.
#include <cstdint>

namespace programmer {

// The pin byte line x 4 + op on the pin channel, with a 1 s time-out.
bool sendPinOp(std::uint8_t line, std::uint8_t op);

bool linkTest();

// Tries every detected port from the stored index on (an index outside the table starts at 0);
// index ends at the port that answered. Sets or clears the not-found flag.
bool findProgrammer(std::int16_t& index);

} // namespace programmer
