// The operation counter written through the link is still there when the simulated programmer
// is opened again on the same home directory.
#include "tests/programmer/fixtures/sim_link_fixture.h"
#include "tests/simulator/temp_home.h"

#include "programmer/commands/link_test.h"
#include "programmer/commands/memory.h"
#include "programmer/module_state.h"
#include "simulator/sim_port.h"

#include <sstream>

namespace {

using namespace testlink;
using namespace programmer;

// One run of the program: the simulator on LPT1, found, the counter read and then written.
std::uint32_t runOnce(const std::string& home, std::ostream& diag, std::uint32_t add)
{
    programmer::resetModuleState();
    simulator::SimPortProvider provider(home, diag);
    platform::FakeTickClock clock;
    platform::PortTable table(provider);
    linkStart(table, clock);
    detectLptPorts();
    std::int16_t index = 0;
    EXPECT_TRUE(findProgrammer(index));
    const std::uint32_t n = readOpCounter();
    EXPECT_TRUE(writeOpCounter(n + add));
    linkStop();
    return n;
}

TEST(Persistence, ACounterWrittenThroughTheLinkSurvivesReopening)
{
    testsim::TempHome home;
    std::ostringstream diag;
    EXPECT_EQ(runOnce(home.path(), diag, 5), 0u);
    EXPECT_EQ(runOnce(home.path(), diag, 1), 5u);
    EXPECT_EQ(runOnce(home.path(), diag, 0), 6u);
    EXPECT_EQ(diag.str(), "");
}

} // namespace
