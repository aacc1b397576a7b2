#pragma once
// A code as the DAC takes it. The voltage conversions themselves are the device-code helpers'.
#include "programmer/devcode/voltage.h"
#include "wire/socket_lines.h"

#include <cstdint>

namespace programmer {

// Limited to 0 to 255: a code computed from an out-of-range voltage never wraps.
std::uint8_t dacCode(int code);

// Channels 0 VCC, 1 VHH1A, 2 VHH1B, 3 VHH2.
constexpr bool dacChannelValid(int channel) { return channel >= 0 && channel < wire::kDacChannels; }

} // namespace programmer
