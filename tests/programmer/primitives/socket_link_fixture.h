#pragma once
// The link to a simulated programmer whose socket holds a chip model.
#include "tests/simulator/chip_setup.h"
#include "tests/programmer/fixtures/sim_link_fixture.h"

#include "programmer/primitives/dac_shadow.h"
#include "simulator/socket/socket.h"

namespace testlink {

using testsim::chip;

class SocketLinkTest : public SimLinkTest {
protected:
    void insert(simulator::SocketSetup setup)
    {
        ASSERT_TRUE(sim.firmware().insertChip(setup));
        sim.clearTrace();
    }
    const simulator::Socket& socket() const { return sim.firmware().socket(); }
    std::uint64_t micros() const { return sim.firmware().micros(); }
};

// Pin byte of a line.
constexpr std::uint8_t pinOf(int line) { return static_cast<std::uint8_t>(line * 4); }

} // namespace testlink
