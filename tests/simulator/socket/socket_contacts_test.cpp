// The contact scan: which lines touch a chip pin, as the programmer reports them.
#include "chip_setup.h"
#include "wire_driver.h"

#include "simulator/sim_programmer.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace testsim;
using namespace simulator;

// A 24-pin chip of inputs only, ground pin 12 and supply pin 24.
class OwnModel final : public ChipModel {
public:
    const char* kind() const override { return "own"; }
    int pinCount() const override { return 24; }
    PinRole role(int pin) const override
    {
        return pin == 12 ? PinRole::Ground : pin == 24 ? PinRole::Supply : PinRole::Input;
    }
    void update(const std::vector<int>&, std::vector<PinDrive>&) override {}
};

using Reports = std::vector<std::uint8_t>;

struct ContactCase {
    const char* name;
    SocketSetup setup;
    Reports reports;
};

void PrintTo(const ContactCase& row, std::ostream* out) { *out << row.name; }

Reports scan(SimProgrammer& sim)
{
    send(sim, {'G', wire::kGuard1, wire::kGuard2});
    return requestAll(sim, 12);
}

class ContactScan : public ::testing::TestWithParam<ContactCase> {};

TEST_P(ContactScan, ReportsTheLinesUnderThePins)
{
    SimProgrammer sim;
    ASSERT_TRUE(sim.firmware().insertChip(GetParam().setup));
    EXPECT_EQ(scan(sim), GetParam().reports);
    EXPECT_TRUE(sim.violations().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ContactScan,
    ::testing::Values(
        ContactCase{"EmptySocket", {}, Reports(12, 0)},
        ContactCase{"BottomNand", chip("nand"), {0, 0, 0x7E, 0x7F, 0, 0, 0, 0, 0x80, 0, 0, 0}},
        ContactCase{"NandRaisedOneRow", chip("nand", {}, {1, false, {}}), {0, 0, 0x3F, 0xFE, 0, 0, 0, 0, 0x40, 0, 0, 0}},
        ContactCase{"MemoryRaisedTwoRows", chip("eprom", {}, {2, false, {}}),
                    {0, 0xFF, 0x1F, 0xFC, 0xFF, 0, 0, 0, 0x20, 0, 0, 0}},
        ContactCase{"MemoryPins3And17Lifted", chip("eprom", {}, {0, false, {3, 17}}),
                    {0, 0xEC, 0x7F, 0xFB, 0x3F, 0, 0, 0, 0x80, 0, 0, 0}},
        ContactCase{"EepromLeavesItsUnconnectedPinsOut", chip("eeprom"), {0, 0xF8, 0x7F, 0xFF, 0x37, 0, 0, 0, 0x80, 0, 0, 0}},
        ContactCase{"NandTurnedRound", chip("nand", {}, {0, true, {}}), {0, 0, 0xFE, 0x3F, 0, 0, 0, 0, 0, 0x40, 0, 0}},
        ContactCase{"EmptyAdapter", chip("empty-adapter"), {0, 0, 0, 0, 0x20, 0, 0, 0, 0x80, 0, 0, 0}},
        ContactCase{"Passive24", chip("passive", {{"pins", {24}}, {"ground", {12}}, {"supply", {24}}}),
                    {0, 0xF0, 0x7F, 0xFF, 0x0F, 0, 0, 0, 0x80, 0, 0, 0}},
        ContactCase{"Passive32WithoutPins1And2", chip("passive", {{"pins", {32}}, {"ground", {16}}, {"nc", {1, 2}}}),
                    {0, 0xFC, 0x7F, 0xFF, 0xFF, 0, 0, 0, 0x80, 0, 0, 0}},
        ContactCase{"RaisedOffTheSocket", chip("nand", {}, {20, false, {}}), {0x07, 0, 0, 0, 0, 0xF0, 0x08, 0, 0, 0, 0, 0}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ContactScan, AModelOfItsOwnSitsInTheSocket)
{
    SimProgrammer sim;
    sim.firmware().socket().insert(std::make_unique<OwnModel>());
    EXPECT_EQ(scan(sim), (Reports{0, 0xF0, 0x7F, 0xFF, 0x0F, 0, 0, 0, 0x80, 0, 0, 0}));
}

TEST(ContactScan, AnUnknownChipIsRefusedAndTheSocketKept)
{
    SimProgrammer sim;
    ASSERT_TRUE(sim.firmware().insertChip(chip("nand")));
    EXPECT_FALSE(sim.firmware().insertChip(chip("flux-capacitor")));
    EXPECT_FALSE(sim.firmware().insertChip(chip("nand", {{"window", {600, 500}}})));
    EXPECT_FALSE(sim.firmware().insertChip(chip("shift-register", {{"bits", {0}}})));
    EXPECT_FALSE(sim.firmware().insertChip(chip("passive")));
    EXPECT_FALSE(sim.firmware().insertChip(chip("passive", {{"pins", {25}}})));
    EXPECT_FALSE(sim.firmware().insertChip(chip("passive", {{"pins", {50}}})));
    EXPECT_FALSE(sim.firmware().insertChip(chip("passive", {{"pins", {24}}, {"ground", {25}}})));
    EXPECT_FALSE(sim.firmware().insertChip(chip("passive", {{"pins", {24}}, {"nc", {0}}})));
    EXPECT_EQ(sim.firmware().state().socket.kind, "nand");
    EXPECT_EQ(scan(sim), (Reports{0, 0, 0x7E, 0x7F, 0, 0, 0, 0, 0x80, 0, 0, 0}));
}

} // namespace
