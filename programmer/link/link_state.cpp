#include "programmer/link/link_state.h"

namespace programmer {

namespace {

// Stands in while no port table is handed in: nothing answers.
class NoPort final : public platform::PortRegisters {
public:
    void writeData(std::uint8_t) override {}
    void writeControl(std::uint8_t) override {}
    std::uint8_t readStatus() override { return 0; }
};

NoPort noPort;
platform::FakeTickClock stoppedClock;
detail::LinkState state;

} // namespace

void linkStart(platform::PortTable& ports, platform::TickClock& clock)
{
    state = {};
    state.ports = &ports;
    state.clock = &clock;
}

void linkStop() { state = {}; }

namespace detail {

LinkState& linkState() { return state; }

platform::PortRegisters& port()
{
    if (state.ports)
        return *state.ports;
    return noPort;
}

std::uint32_t now() { return state.clock ? state.clock->ticks() : stoppedClock.ticks(); }

} // namespace detail
} // namespace programmer
