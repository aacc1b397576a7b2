#pragma once
// A socket setup in one expression.
#include "simulator/sim_types.h"

namespace testsim {

inline simulator::SocketSetup chip(std::string kind, simulator::ChipParams params = {},
                                   simulator::Placement placement = {}, bool damaged = false)
{
    simulator::SocketSetup setup;
    setup.kind = std::move(kind);
    setup.params = std::move(params);
    setup.placement = std::move(placement);
    setup.damaged = damaged;
    return setup;
}

} // namespace testsim
