#pragma once
// The socket line of the state file: "socket <kind> name=v,v,... ..." with the chip's parameters
// and its placement (raised, turned, lifted, damaged).
#include "simulator/sim_types.h"

#include <optional>
#include <string>

namespace simulator {

// The line without its end, for a socket with a chip.
std::string formatSocketLine(const SocketSetup& setup);
// Nothing when the line is not a socket line of a known kind with sound parameters and placement.
// The contents are not part of the line; the result has none.
std::optional<SocketSetup> parseSocketLine(const std::string& line);

} // namespace simulator
