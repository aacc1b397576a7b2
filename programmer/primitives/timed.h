#pragma once
// Delays, pulses and waits timed inside the programmer (1 unit = 1 microsecond).
#include <cstdint>

namespace programmer {

// Holds the line of the selector (a pin byte) in `function` for the time.
bool sendDelay(std::uint8_t selector, std::uint32_t time, int function);
// Switches the driver of channel kind 1 to 3 to `on` on the pin byte's line for the time; kind 0
// (VCC) has no pulse command and fails with nothing sent.
bool sendPulse(bool on, int kind, std::int32_t time, std::uint8_t pinByte);
bool sendWait(std::uint32_t time);
bool pgmWait(std::uint32_t time); // with its own 7 s time-out
// The pulse packet on pinByte + function, count times; stops at the first failure.
bool lptPulse(std::uint8_t pinByte, std::uint16_t count, int function);

} // namespace programmer
