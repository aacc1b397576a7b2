// A 28-pin memory driven through the primitives alone: identification codes, reads and writes.
#include "socket_link_fixture.h"

#include "programmer/commands/device_commands.h"
#include "programmer/primitives/supplies.h"
#include "programmer/primitives/timed.h"
#include "programmer/primitives/dac_code.h"
#include "simulator/state_file.h"

namespace {

using namespace testlink;
using namespace programmer;

// The chip seated right: pin p on line p + 9.
constexpr int line(int pin) { return pin + 9; }
constexpr int kVpp = line(1), kChipEnable = line(20), kOutputEnable = line(22), kWriteEnable = line(27);
constexpr int kAddressPins[] = {10, 9, 8, 7, 6, 5, 4, 3, 25, 24, 21, 23, 2, 26, 27}; // A0 to A14
// The data lines as the identification record lists them: D0 to D7.
const std::uint8_t kDataLines[] = {8, pinOf(20), pinOf(21), pinOf(22), pinOf(24), pinOf(25), pinOf(26), pinOf(27), pinOf(28)};

class MemoryChipTest : public SocketLinkTest {
protected:
    std::uint8_t readData()
    {
        std::uint8_t out = 0;
        EXPECT_TRUE(readPinLevels(kDataLines, &out));
        return out;
    }

    // The identification steps for a 28-pin chip, with or without 12 V on the ID line.
    std::pair<std::uint8_t, std::uint8_t> identify(bool idVoltage)
    {
        EXPECT_TRUE(setPinSupply(23, true) && setPinSupply(23, true));
        EXPECT_TRUE(setPinDriver(1, 37, true) && setPinDriver(2, 37, true));
        EXPECT_TRUE(pgmSetDac(1, voltageCodeOfFloat(5.0, 1)) && pgmSetDac(2, voltageCodeOfFloat(5.0, 2)) &&
                    pgmSetDac(3, voltageCodeOfFloat(12.0, 3)));
        EXPECT_TRUE(sendPinOp(36, 0) && sendPinOp(0, 1));
        EXPECT_TRUE(pgmWait(1000));
        if (idVoltage) {
            EXPECT_TRUE(setPinDriver(3, 33, true));
        }
        const std::uint8_t manufacturer = readData();
        EXPECT_TRUE(sendPinOp(19, 1) && pgmWait(100));
        const std::uint8_t device = readData();
        EXPECT_TRUE(pgmPowerOff());
        return {manufacturer, device};
    }

    void powerOn(double vpp)
    {
        ASSERT_TRUE(setPinSupply(23, true) && setPinDriver(1, 37, true) && pgmSetDac(1, voltageCodeOfFloat(5.0, 1)));
        ASSERT_TRUE(setPinDriver(3, kVpp, true) && pgmSetDac(3, voltageCodeOfFloat(vpp, 3)));
        ASSERT_TRUE(socket().powered());
    }

    void address(unsigned a)
    {
        for (int i = 0; i < 15; ++i)
            if (line(kAddressPins[i]) != kWriteEnable) {
                ASSERT_TRUE(sendPinOp(line(kAddressPins[i]), (a >> i) & 1));
            }
    }

    void data(std::uint8_t d)
    {
        for (int i = 0; i < 8; ++i)
            ASSERT_TRUE(sendPinOp(kDataLines[1 + i] >> 2, (d >> i) & 1));
    }

    // A low pulse of 100 us on the strobe line, with /OE high.
    void write(int strobeLine, unsigned a, std::uint8_t d)
    {
        ASSERT_TRUE(sendPinOp(kOutputEnable, 1) && sendPinOp(strobeLine, 1));
        if (strobeLine != kChipEnable) {
            ASSERT_TRUE(sendPinOp(kChipEnable, 0));
        }
        address(a);
        data(d);
        ASSERT_TRUE(sendDelay(pinOf(strobeLine), 100, 0));
    }

    std::uint8_t read(unsigned a)
    {
        address(a);
        EXPECT_TRUE(sendPinOp(kChipEnable, 0) && sendPinOp(kOutputEnable, 0));
        return readData();
    }
};

TEST_F(MemoryChipTest, IdentificationReadsTheCodesAndWithoutIdVoltageTheFirstCells)
{
    std::vector<std::uint8_t> cells(32 * 1024, 0xFF);
    cells[0] = 0x11;
    cells[1] = 0x22;
    auto setup = chip("eprom", {{"codes", {0x8F, 0x42}}});
    setup.contents = cells;
    insert(setup);
    EXPECT_EQ(identify(true), std::make_pair(std::uint8_t{0x8F}, std::uint8_t{0x42}));
    EXPECT_EQ(identify(false), std::make_pair(std::uint8_t{0x11}, std::uint8_t{0x22}));
}

struct Programming {
    const char* name;
    const char* kind;
    double vpp;
    simulator::ChipParams params;
    std::vector<std::uint8_t> writes;
    std::uint8_t expected;
};

void PrintTo(const Programming& row, std::ostream* out) { *out << row.name; }

class MemoryProgramming : public MemoryChipTest, public ::testing::WithParamInterface<Programming> {};

TEST_P(MemoryProgramming, LeavesTheCellAsTheChipWould)
{
    const Programming& p = GetParam();
    insert(chip(p.kind, p.params));
    powerOn(p.vpp);
    const bool eeprom = std::string(p.kind) == "eeprom";
    for (std::uint8_t d : p.writes)
        write(eeprom ? kWriteEnable : kChipEnable, 5, d);
    EXPECT_EQ(read(5), p.expected);
    EXPECT_EQ(read(4), 0xFF);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MemoryProgramming,
    ::testing::Values(Programming{"EpromAndsEachPulse", "eprom", 12.5, {}, {0xF0, 0x0F}, 0x00},
                      Programming{"EpromWithoutVpp", "eprom", 0.0, {}, {0xF0, 0x0F}, 0xFF},
                      Programming{"EpromVppTooHigh", "eprom", 14.0, {}, {0xF0}, 0xFF},
                      Programming{"EepromSetsBitsToo", "eeprom", 0.0, {}, {0x0F, 0xF0}, 0xF0},
                      Programming{"StuckCell", "eprom", 12.5, {{"stuck", {5, 0x5A}}}, {0x00}, 0x5A},
                      Programming{"UnprogrammableCell", "eeprom", 0.0, {{"unprogrammable", {5}}}, {0x12}, 0xFF},
                      Programming{"BlankValue", "eeprom", 0.0, {{"blank", {0xFF}}}, {}, 0xFF}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(MemoryChipTest, ContentsSurviveTheStateFile)
{
    insert(chip("eprom"));
    powerOn(12.5);
    write(kChipEnable, 0x1234, 0x3C);
    EXPECT_TRUE(sim.firmware().changed());
    const auto reloaded = simulator::parseState(simulator::formatState(sim.firmware().state()));
    ASSERT_TRUE(reloaded);
    simulator::SimProgrammer next(*reloaded);
    ASSERT_NE(next.firmware().socket().chip(), nullptr);
    EXPECT_EQ(next.firmware().socket().chip()->contents().at(0x1234), 0x3C);
    EXPECT_EQ(next.firmware().socket().chip()->contents().at(0x1235), 0xFF);
}

} // namespace
