#pragma once
// The link's module state: the platform services handed in at start-up, and the two timers.
#include "platform/port/port_table.h"
#include "platform/tick_clock.h"

#include <cstdint>

namespace programmer {

// Hands the port table and the tick clock to the link; they must outlive its use.
void linkStart(platform::PortTable& ports, platform::TickClock& clock);

// Takes back what linkStart handed in: no ports, a clock that stands still, both timers cleared.
void linkStop();

namespace detail {

struct Timer {
    std::uint32_t start = 0;
    std::uint32_t length = 0;
};

struct LinkState {
    platform::PortTable* ports = nullptr;
    platform::TickClock* clock = nullptr;
    int portCount = 0;
    Timer general;
    Timer link;
};

LinkState& linkState();
platform::PortRegisters& port();
std::uint32_t now();

} // namespace detail
} // namespace programmer
