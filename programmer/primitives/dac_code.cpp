/*
 * Saturates a computed code to one byte: 300 becomes 255, -5 becomes 0.
 */
#include "programmer/primitives/dac_code.h"

#include <algorithm>

namespace programmer {

std::uint8_t dacCode(int code) { return static_cast<std::uint8_t>(std::clamp(code, 0, 255)); }

} // namespace programmer
