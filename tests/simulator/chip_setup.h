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

// A passive chip of pins pins: ground at the last pin of the left row, supply at the last pin.
inline simulator::SocketSetup passive(int pins, simulator::Placement placement = {})
{
    return chip("passive", {{"pins", {pins}}, {"ground", {pins / 2}}, {"supply", {pins}}}, std::move(placement));
}

} // namespace testsim
