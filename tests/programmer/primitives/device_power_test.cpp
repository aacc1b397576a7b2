// Switching a logic chip's power: the packets, and what the chip makes of them.
#include "socket_link_fixture.h"

#include "programmer/commands/device_commands.h"
#include "programmer/devcode/var.h"
#include "programmer/kernel/kernel.h"
#include "programmer/kernel/kernel_power.h"
#include "programmer/primitives/device_power.h"

namespace {

using namespace testlink;
using namespace programmer;

// The NAND's ground pin 7 sits on line 23, its supply pin 14 on line 30 (VHH1B: even line).
const PinList kGrounds = {1, pinOf(23)};
const PinList kSupplies = {1, pinOf(30)};

std::array<PinList, 4> testerTables()
{
    // The table form takes grounds from index 1 and supplies from index 2, the same places as in
    // the kernel's pin lists.
    std::array<PinList, 4> tables{};
    tables[1] = kGrounds;
    tables[2] = kSupplies;
    tables[3] = {2, pinOf(1), pinOf(2)}; // no-connect pins: not touched
    return tables;
}

const std::vector<std::uint8_t> kOnPackets = {0x1D, 47, 0x1E, 47, 0x21, 61, 0x10, 1, 63, 0x10, 2, 63, 'O', 100, 0};
const std::vector<std::uint8_t> kOffPackets = {0x10, 1, 0, 0x10, 2, 0, 0x1D, 46, 0x1E, 46, 0x21, 60};

// The control program's form takes the kernel's lists 1 and 2 and a voltage variable.
class KernelPower : public SocketLinkTest {
protected:
    void SetUp() override
    {
        SocketLinkTest::SetUp();
        // Three pin lists are needed because indexes 1 and 2 are used; index 0 stays empty.
        auto kernel = std::make_unique<TKernel>(KernelHeaderT{0, 0, 3, 0, 0, 0, {}, {}});
        kernel->pinList(1) = kGrounds;
        kernel->pinList(2) = kSupplies;
        installKernel(std::move(kernel));
    }
    TVar vcc = TVar::voltage(0, 1, 500, 0, 0);
};

TEST_F(KernelPower, EveryFormSendsTheSameGoldenPackets)
{
    ASSERT_TRUE(switchDevicePower(1, kGrounds, kSupplies, 500));
    ASSERT_TRUE(switchDevicePower(0, kGrounds, kSupplies, 500));
    // The bytes are copied before the trace is cleared. Without the clearing, each later form
    // would be compared together with the packets of those before it.
    const auto listForm = commandBytes();
    sim.clearTrace();
    ASSERT_TRUE(switchDevicePower(testerTables(), 1, 500));
    ASSERT_TRUE(switchDevicePower(testerTables(), 0, 500));
    EXPECT_EQ(commandBytes(), listForm);
    sim.clearTrace();
    ASSERT_TRUE(switchDevicePower(1, vcc));
    ASSERT_TRUE(switchDevicePower(0, vcc));
    EXPECT_EQ(commandBytes(), listForm);
    EXPECT_EQ(listForm, kOnPackets + kOffPackets);
}

TEST_F(KernelPower, WithoutTheKernelsSupplyListNothingIsSent)
{
    // With two pin lists the highest index is 1, so the supply list does not exist. That case and
    // having no kernel at all are refused before anything is strobed.
    installKernel(std::make_unique<TKernel>(KernelHeaderT{0, 0, 2, 0, 0, 0, {}, {}}));
    EXPECT_FALSE(switchDevicePower(1, vcc));
    installKernel(nullptr);
    EXPECT_FALSE(switchDevicePower(1, vcc));
    EXPECT_TRUE(sim.strobes().empty());
}

struct Seating {
    const char* name;
    simulator::Placement placement;
    bool powered;
    std::int16_t status;
};

void PrintTo(const Seating& row, std::ostream* out) { *out << row.name; }

class NandSeating : public SocketLinkTest, public ::testing::WithParamInterface<Seating> {};

TEST_P(NandSeating, PowerOnAndTheOverCurrentTest)
{
    insert(chip("nand", {}, GetParam().placement));
    ASSERT_TRUE(switchDevicePower(1, kGrounds, kSupplies, 500));
    // The chip's own state and the over-current test are checked apart, because they can disagree:
    // with the ground lifted the chip is unpowered yet draws no excess current.
    EXPECT_EQ(socket().powered(), GetParam().powered);
    EXPECT_EQ(checkOverCurrent(), GetParam().status == KST_OK);
    EXPECT_EQ(kernelStatusWord(), GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(Cases, NandSeating,
                         ::testing::Values(Seating{"SeatedRight", {}, true, KST_OK},
                                           Seating{"TurnedRound", {0, true, {}}, false, KST_OVER_CURRENT},
                                           Seating{"GroundLifted", {0, false, {7}}, false, KST_OK}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(SocketLinkTest, ADamagedChipDrawsAnOverCurrentOnlyWhilePowered)
{
    insert(chip("nand", {}, {}, true));
    ASSERT_TRUE(switchDevicePower(1, kGrounds, kSupplies, 500));
    // Each test clears the latch, but a powered damaged chip sets it again. After switching off,
    // one more failing test is therefore expected before the next one passes; code that tests once
    // after power-off would still see the old fault.
    EXPECT_FALSE(checkOverCurrent());
    EXPECT_FALSE(checkOverCurrent()); // the condition still holds
    ASSERT_TRUE(switchDevicePower(0, kGrounds, kSupplies, 500));
    EXPECT_FALSE(checkOverCurrent()); // latched
    EXPECT_TRUE(checkOverCurrent());
}

TEST_F(SocketLinkTest, SupplyOutsideTheWindowLeavesTheChipUnpowered)
{
    insert(chip("nand", {{"window", {450, 480}}}));
    // Switching on succeeds although the chip stays unpowered, since the return value tells only
    // that the packets went out. 500 lies above the window of 450 to 480 and 470 inside it, and
    // the second call changes the voltage without switching off first.
    ASSERT_TRUE(switchDevicePower(1, kGrounds, kSupplies, 500));
    EXPECT_FALSE(socket().powered());
    ASSERT_TRUE(switchDevicePower(1, kGrounds, kSupplies, 470));
    EXPECT_TRUE(socket().powered());
}

TEST_F(SocketLinkTest, ListsRunningPastTheirTableSendNothing)
{
    PinList tooLong{};
    // The first entry is the count, and 48 pins do not fit in a list. Both lists are checked
    // before the first strobe, in either direction, so a bad supply list cannot leave the grounds
    // already switched.
    tooLong[0] = 48;
    EXPECT_FALSE(switchDevicePower(1, tooLong, kSupplies, 500));
    EXPECT_FALSE(switchDevicePower(0, kGrounds, tooLong, 500));
    EXPECT_TRUE(sim.strobes().empty());
}

TEST_F(SocketLinkTest, ALinkDyingWhileSwitchingOnFails)
{
    sim.faults().diesAfterStrobes = 8; // grounds and driver go out, the DAC packets do not
    // A failure here can leave the chip partly connected: the call reports false with the time-out
    // status, and the packets already sent are not taken back.
    EXPECT_FALSE(switchDevicePower(1, kGrounds, kSupplies, 500));
    EXPECT_EQ(kernelStatusWord(), KST_LINK_TIMEOUT);
}

} // namespace
