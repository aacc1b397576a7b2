#include "programmer/link/lpt_ports.h"

#include "programmer/link/link_state.h"
#include "wire/wire_protocol.h"

namespace programmer {

int detectLptPorts()
{
    auto& state = detail::linkState();
    state.portCount = state.ports ? state.ports->detect() : 0;
    return state.portCount;
}

int lptPortCount() { return detail::linkState().portCount; }

bool selectLptPort(int i)
{
    auto& state = detail::linkState();
    if (i < 0 || i >= state.portCount || !state.ports)
        return false;
    return state.ports->select(i);
}

void lptIdle() { detail::port().writeControl(wire::kControlIdle); }

} // namespace programmer
