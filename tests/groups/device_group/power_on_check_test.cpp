// The base power-on check: the power-on function, the over-current test, 'V' and the busy lamp;
// and power-off.
#include "group_fixture.h"

#include "programmer/records/kernel_status.h"
#include "tests/param_name.h"
#include "wire/wire_protocol.h"

namespace {

using namespace probe;

class PowerOnCheck : public GroupTest {};

struct PowerCase {
    const char* name;
    simulator::Placement placement;
    bool damaged;
    int result;
};

void PrintTo(const PowerCase& c, std::ostream* out) { *out << c.name; }

class PowerOnCheckChips : public GroupTest, public ::testing::WithParamInterface<PowerCase> {};

TEST_P(PowerOnCheckChips, PowersTheDeviceAndRefusesAnOverCurrent)
{
    const PowerCase& c = GetParam();
    ASSERT_TRUE(build());
    ASSERT_TRUE(sim.firmware().insertChip(testsim::chip("eprom", {}, c.placement, c.damaged)));
    clearRecords();
    EXPECT_EQ(group().powerOnCheck(), c.result);
    EXPECT_EQ(group().powered(), 1);
    const auto all = packets();
    const auto v = std::find(all.begin(), all.end(), std::vector<std::uint8_t>{wire::cmd::kCmdV, 10, 1});
    if (c.result) {
        ASSERT_NE(v, all.end());
        ASSERT_NE(v + 1, all.end());
        EXPECT_EQ(*(v + 1), (std::vector<std::uint8_t>{wire::cmd::kLamp, 1}));
        EXPECT_EQ(v + 2, all.end());
        EXPECT_TRUE(services.calls().empty());
    } else {
        EXPECT_EQ(v, all.end());
        EXPECT_TRUE(packets(wire::cmd::kLamp).empty());
        EXPECT_EQ(services.logLines(LogKind::Error),
                  std::vector<std::string>{"Device inserted backwards or damaged already!"});
        EXPECT_EQ(services.calls().size(), 1u);
        EXPECT_EQ(programmer::kernelStatusWord(), programmer::KST_OK);
    }
}

INSTANTIATE_TEST_SUITE_P(Chips, PowerOnCheckChips,
                         ::testing::Values(PowerCase{"Seated", {}, false, 1}, PowerCase{"Damaged", {}, true, 0},
                                           PowerCase{"TurnedRound", {0, true, {}}, false, 0}),
                         testnames::printed);

TEST_F(PowerOnCheck, PowerOffSwitchesTheSocketOffAndClosesTheWorkDialog)
{
    ASSERT_TRUE(build());
    ASSERT_TRUE(sim.firmware().insertChip(testsim::chip("eprom")));
    ASSERT_EQ(group().powerOnCheck(), 1);
    ASSERT_TRUE(sim.firmware().socket().powered());
    clearRecords();
    group().powerOff();
    EXPECT_EQ(group().powered(), 0);
    EXPECT_EQ(packets(), (std::vector<std::vector<std::uint8_t>>{{wire::cmd::kPowerOff, wire::kGuard1, wire::kGuard2}}));
    EXPECT_EQ(services.kinds(), std::vector<Kind>{Kind::CloseWork});
    EXPECT_FALSE(sim.firmware().socket().powered());
}

} // namespace
