// The programmer search over the port table and the link test's defence against ports with no
// programmer behind them.
#include "tests/programmer/fixtures/sim_link_fixture.h"

#include "programmer/commands/link_test.h"
#include "wire/wire_protocol.h"

namespace {

using namespace testlink;
using namespace programmer;
using simulator::StatusFault;

// Three simulated ports; only the first has a programmer that answers.
class Search : public ::testing::Test {
protected:
    void SetUp() override
    {
        absent1.faults().disconnected = true;
        absent2.faults().disconnected = true;
        linkStart(table, clock);
        detectLptPorts();
    }

    platform::FakeTickClock clock;
    simulator::SimProgrammer present, absent1, absent2;
    DeviceProvider provider{clock, {&present, &absent1, &absent2}};
    platform::PortTable table{provider};
};

TEST_F(Search, FindsTheFirstPortOnTheSecondTryFromIndexTwo)
{
    std::int16_t index = 2;
    EXPECT_TRUE(findProgrammer(index));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(programmerNotFound(), 0);
    EXPECT_GE(clock.ticks(), platform::kTicksPerSecond); // the try on LPT3 timed out first
    EXPECT_EQ(absent2.strobeCount(), 0u);
}

TEST_F(Search, AnIndexOutsideTheTableStartsAtZero)
{
    absent1.reconnect();
    absent2.reconnect();
    for (std::int16_t stored : {std::int16_t{-1}, std::int16_t{7}, std::int16_t{3}}) {
        std::int16_t index = stored;
        EXPECT_TRUE(findProgrammer(index)) << stored;
        EXPECT_EQ(index, 0);
    }
    EXPECT_EQ(absent1.strobeCount() + absent2.strobeCount(), 0u);
}

TEST_F(Search, ACompleteFailureLeavesDemoModeAndTheNextSearchStartsAgain)
{
    present.faults().disconnected = true;
    std::int16_t index = 0;
    EXPECT_FALSE(findProgrammer(index));
    EXPECT_EQ(index, 3);
    EXPECT_EQ(programmerNotFound(), 1);
    present.reconnect();
    EXPECT_TRUE(findProgrammer(index));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(programmerNotFound(), 0);
}

TEST_F(Search, SelectionRefusesAnIndexOutsideTheTable)
{
    ASSERT_TRUE(selectLptPort(0));
    for (int bad : {-1, 3, 7, -32768})
        EXPECT_FALSE(selectLptPort(bad)) << bad;
    EXPECT_EQ(table.selected(), 0);
    EXPECT_TRUE(linkTest());
}

TEST(SearchWithoutPorts, NothingIsTriedAndDemoModeHolds)
{
    platform::FakeTickClock clock;
    DeviceProvider provider{clock, {}};
    platform::PortTable table{provider};
    linkStart(table, clock);
    EXPECT_EQ(detectLptPorts(), 0);
    std::int16_t index = 0;
    EXPECT_FALSE(findProgrammer(index));
    EXPECT_EQ(programmerNotFound(), 1);
    EXPECT_EQ(clock.ticks(), 0u);
}

// Ports with no programmer: floating high, stuck low, data looped back onto the status lines.
struct StatusCase {
    const char* name;
    StatusFault fault;
    std::uint8_t value;
};

class DeadPort : public SimLinkTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(DeadPort, NeverPassesTheLinkTest)
{
    sim.faults().status = GetParam().fault;
    sim.faults().constantStatus = GetParam().value;
    std::int16_t index = 0;
    EXPECT_FALSE(findProgrammer(index));
    EXPECT_EQ(programmerNotFound(), 1);
}

INSTANTIATE_TEST_SUITE_P(Faults, DeadPort,
                         ::testing::Values(StatusCase{"Constant0xFF", StatusFault::Constant, 0xFF},
                                           StatusCase{"Constant0x00", StatusFault::Constant, 0x00},
                                           StatusCase{"Constant0xF8", StatusFault::Constant, 0xF8},
                                           StatusCase{"MirrorsData", StatusFault::MirrorData, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

using WrongEcho = SimLinkTest;

TEST_F(WrongEcho, ForTheFourthByteStopsAfterThreeExchanges)
{
    sim.firmware().setWrongEchoFor(wire::kLinkTestBytes[3]);
    EXPECT_FALSE(linkTest());
    EXPECT_EQ(pinBytes(), (std::vector<std::uint8_t>{2, 6, 10}));
    EXPECT_EQ(commandBytes(), (std::vector<std::uint8_t>{'L', 0x55, 0, 'L', 0xAA, 0, 'L', 0x0F, 0, 'L', 0xC3, 0}));
    EXPECT_EQ(kernelStatusWord(), KST_OK);
}

} // namespace
