// The insertion test against a 28-pin pin code (ground pin 14, supply pin 28), with chips seated
// in the simulated socket as an operator would seat them.
#include "tests/programmer/fixtures/sim_link_fixture.h"
#include "tests/simulator/chip_setup.h"

#include "groups/socket/insertion_test.h"

namespace {

using namespace testlink;
using namespace groups;
using testsim::chip;
using testsim::passive;

// Pins of a pin code count from 0: pin p of the data sheet is p - 1.
programmer::TPinCode pinCode28(std::vector<programmer::PinGroup> extra = {})
{
    std::vector<programmer::PinGroup> groups = {{1, {13}}, {2, {27}}};
    groups.insert(groups.end(), extra.begin(), extra.end());
    return programmer::TPinCode(28, groups, {});
}

std::vector<int> pins(int from, int to)
{
    std::vector<int> list;
    for (int p = from; p <= to; ++p)
        list.push_back(p);
    return list;
}

struct Seating {
    const char* name;
    simulator::SocketSetup setup;
    bool adapterFlag;
    int result;
    int status;
    const char* message;
};

void PrintTo(const Seating& row, std::ostream* out) { *out << row.name; }

class InsertionTest : public SimLinkTest, public ::testing::WithParamInterface<Seating> {};

TEST_P(InsertionTest, JudgesTheSeating)
{
    const Seating& row = GetParam();
    if (!row.setup.kind.empty()) {
        ASSERT_TRUE(sim.firmware().insertChip(row.setup));
    }
    std::string message;
    const InsertionOutcome out = socketInsertionTest(pinCode28(), message, row.adapterFlag);
    EXPECT_TRUE(out.scanned);
    EXPECT_EQ(out.result, row.result);
    EXPECT_EQ(out.status, row.status);
    EXPECT_EQ(message, row.message);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, InsertionTest,
    ::testing::Values(
        Seating{"Seated", chip("eprom"), false, 1, DG_SOCKET_OK, "A Device on socket !"},
        Seating{"EmptySocket", {}, false, 0, DG_SOCKET_NO_DEVICE, "No device on socket !"},
        Seating{"RaisedTwoRows", chip("eprom", {}, {2, false, {}}), false, 0, DG_SOCKET_MISPLACED,
                "Device inserted upwards 2 slot(s) !"},
        Seating{"Passive24", passive(24), false, 0, DG_SOCKET_MISPLACED, "An unmatched device (24 pins) inserted !"},
        Seating{"Passive24RaisedOneRow", passive(24, {1, false, {}}), false, 0, DG_SOCKET_MISPLACED,
                "An unmatched device (24 pins) inserted upwards 1 slot(s) !"},
        Seating{"Passive32", passive(32), false, 0, DG_SOCKET_MISPLACED, "An unmatched device (32 pins) inserted !"},
        Seating{"Nand14", chip("nand"), false, 0, DG_SOCKET_MISPLACED, "An unmatched device (14 pins) inserted !"},
        Seating{"Pins3And17Lifted", chip("eprom", {}, {0, false, {3, 17}}), false, 0, DG_SOCKET_POOR_CONTACT,
                "Poor contact at pin 3,17 !"},
        Seating{"TurnedRound", chip("eprom", {}, {0, true, {}}), false, 0, DG_SOCKET_POOR_CONTACT,
                "Poor contact at pin 28 !"},
        Seating{"Pins1To11Lifted", chip("eprom", {}, {0, false, pins(1, 11)}), false, 0, DG_SOCKET_POOR_CONTACT,
                "Device insertion error or damaged already !"},
        Seating{"Pins1To10Lifted", chip("eprom", {}, {0, false, pins(1, 10)}), false, 0, DG_SOCKET_POOR_CONTACT,
                "Poor contact at pin 1,2,3,4,5,6,7,8,9,10 !"},
        Seating{"EmptyAdapterWithTheFlag", chip("empty-adapter"), true, 0, DG_SOCKET_EMPTY_ADAPTER,
                "An empty adapter on socket !"},
        Seating{"EmptyAdapterWithoutTheFlag", chip("empty-adapter"), false, 0, DG_SOCKET_POOR_CONTACT,
                "Device insertion error or damaged already !"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(SimLinkTest, InsertionTestKeepsThePresentMaskOfTheSeatedDevice)
{
    ASSERT_TRUE(sim.firmware().insertChip(chip("eprom")));
    const programmer::TPinCode code = pinCode28();
    std::string message;
    const InsertionOutcome out = socketInsertionTest(code, message, false);
    EXPECT_EQ(out.present, code.deviceMask());
    EXPECT_EQ(out.present, (programmer::SocketMask{0x3FFF, 0x3FFF}));
}

// Pins 1 and 28 (the top row) not connected: the device is judged by its expected span.
TEST_F(SimLinkTest, InsertionTestJudgesATopRowOfNoConnectPinsByTheExpectedSpan)
{
    ASSERT_TRUE(sim.firmware().insertChip(chip("eprom", {}, {0, false, {5}})));
    std::string message;
    const InsertionOutcome out = socketInsertionTest(pinCode28({{3, {0, 27}}}), message, false);
    EXPECT_EQ(out.status, DG_SOCKET_POOR_CONTACT);
    EXPECT_EQ(message, "Poor contact at pin 5 !");
}

TEST_F(SimLinkTest, InsertionTestOnADeadLinkLeavesTheMessage)
{
    sim.faults().disconnected = true;
    std::string message = "before";
    const InsertionOutcome out = socketInsertionTest(pinCode28(), message, false);
    EXPECT_FALSE(out.scanned);
    EXPECT_EQ(out.result, 0);
    EXPECT_EQ(out.status, DG_SOCKET_MISPLACED);
    EXPECT_EQ(message, "before");
}

} // namespace
