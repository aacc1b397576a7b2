/*
 * Holds one program-wide copy of the DAC codes, zero at start, which the power-down reads to
 * decide what to lower.
 */
#include "programmer/primitives/dac_shadow.h"

namespace programmer {

namespace {
DacShadow shadow{};
} // namespace

const DacShadow& dacShadow() { return shadow; }

void setDacShadow(int channel, std::uint8_t code)
{
    // A channel outside the array is ignored without an error.
    if (channel >= 0 && channel < static_cast<int>(shadow.size()))
        shadow[static_cast<std::size_t>(channel)] = code;
}

void clearDacShadow() { shadow.fill(0); }

} // namespace programmer
