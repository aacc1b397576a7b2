#pragma once
// Device power for the function test, and the safe power-down of every supply.
#include <array>
#include <cstdint>

namespace programmer {

inline constexpr std::size_t kPinListBytes = 48;
using PinList = std::array<std::uint8_t, kPinListBytes>; // count, then that many pin bytes

// Mode 1 grounds every pin of the ground list, puts every pin of the supply list on a supply
// driver (VHH1A on odd lines, VHH1B on even ones), sets both to the code of vcc (10 mV units)
// and lets the programmer wait 10 ms. Any other mode takes both supplies to 0 and releases the
// lines. A list whose count runs past its table, or a pin off the socket, fails.
bool switchDevicePower(int mode, const PinList& grounds, const PinList& supplies, std::int16_t vcc);

// The tester's form: its four pin tables, of which table 1 holds the ground pins and table 2 the
// supply pins.
bool switchDevicePower(const std::array<PinList, 4>& tables, int mode, std::int16_t vcc);

// Every supply above 5 V down to 5 V, highest first, then every supply that is not 0 to 0, in one
// burst; the shadow is cleared.
bool powerDownSafely();
bool pgmPowerDown(); // with its own 1 s time-out

} // namespace programmer
