#pragma once
// Placing a device's pins in the 48-line socket: the kernel pin lists and single pins filled
// from a pin assignment.
#include "programmer/devcode/pin_code.h"
#include "programmer/kernel/kernel.h"

#include <cstdint>
#include <string>

namespace programmer {

// Pin byte of device pin p (from 0) on a device of n pins: line p + (48 - n) / 2, times 4. The
// placeholder pin stays the placeholder.
std::uint8_t devicePinByte(int pinCount, std::uint8_t pin);

// Each group fills the pin list of its index; when a group names list 1, list 0 is rebuilt as
// every device pin not in the last such group, ascending; each single pin fills its entry.
// Everything is checked first: a list or single-pin index outside the kernel's tables, a group
// longer than a list, a pin off the socket or a list 0 too long for its list refuses the pin
// code with the reason in error, and nothing is written.
bool buildPinTables(TKernel& kernel, const TPinCode& pins, std::string& error);

} // namespace programmer
