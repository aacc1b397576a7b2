#pragma once
// A code as the DAC takes it. The voltage conversions themselves are the device-code helpers'.
#include "programmer/devcode/voltage.h"

#include <cstdint>

namespace programmer {

// Limited to 0 to 255: a code computed from an out-of-range voltage never wraps.
std::uint8_t dacCode(int code);

} // namespace programmer
