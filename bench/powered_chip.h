#pragma once
// A chip of a kind seated right in a firmware's socket and powered: ground on line 23, the
// supply line on VHH1A at 5 V.
#include "simulator/firmware.h"

namespace benchchip {

inline void insertPowered(simulator::Firmware& firmware, const char* kind, int supplyLine)
{
    simulator::SocketSetup setup;
    setup.kind = kind;
    firmware.insertChip(setup);
    const std::uint8_t on = static_cast<std::uint8_t>(supplyLine * 2 + 1);
    for (std::uint8_t b : {std::uint8_t{0x1D}, std::uint8_t{47}, std::uint8_t{0x20}, on, std::uint8_t{0x10},
                           std::uint8_t{1}, std::uint8_t{63}})
        firmware.feed(b);
}

} // namespace benchchip
