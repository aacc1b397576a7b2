#pragma once
// The link over one simulated programmer on the real clock, trace off.
#include "platform/port/port_table.h"
#include "platform/tick_clock.h"
#include "programmer/link/link_state.h"
#include "programmer/link/lpt_ports.h"
#include "simulator/sim_port.h"

#include <memory>

namespace benchlink {

class OneSimulator final : public platform::PortProvider {
public:
    std::size_t candidateCount() override { return 1; }
    std::unique_ptr<platform::ParallelPort> open(std::size_t) override
    {
        return std::make_unique<simulator::SimPort>(programmer);
    }
    simulator::SimProgrammer programmer;
};

struct Link {
    Link()
    {
        programmer::linkStart(table, clock);
        programmer::detectLptPorts();
        programmer::selectLptPort(0);
    }
    ~Link() { programmer::linkStop(); }
    platform::MonotonicTickClock clock;
    OneSimulator provider;
    platform::PortTable table{provider};
};

} // namespace benchlink
