// The firmware version, the capability word and the resident image it implies, and the
// operation counter kept in programmer memory.
#include "tests/programmer/fixtures/sim_link_fixture.h"

#include "programmer/commands/firmware.h"
#include "programmer/commands/memory.h"
#include "wire/wire_protocol.h"
#include "tests/param_name.h"

#include <cstring>

namespace {

using namespace testlink;
using namespace programmer;

struct VersionCase {
    const char* text;
    double number;
    std::uint16_t capability;
    int residentImage;
};

void PrintTo(const VersionCase& c, std::ostream* out) { *out << (*c.text ? c.text : "no text"); }

class Version : public SimLinkTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(Version, NumberCapabilityAndResidentImage)
{
    const auto& c = GetParam();
    sim.firmware().setVersion(c.text);
    VersionText text;
    text.fill('x');
    ASSERT_TRUE(readFirmwareVersion(text));
    EXPECT_STREQ(text.data(), c.text);
    EXPECT_EQ(firmwareVersionNumber(), c.number);
    EXPECT_EQ(updateCapabilities(), c.capability);
    EXPECT_EQ(wire::residentImageIndex(firmwareVersionNumber()), c.residentImage);
}

INSTANTIATE_TEST_SUITE_P(Texts, Version, ::testing::Values(
    VersionCase{"VOSKAR-MX: V2.00", 2.0, 0x0003, 0},
    VersionCase{"VOSKAR-MX: 1.50", 1.5, 0x0001, 0},
    VersionCase{"VOSKAR-MX: V2.10", 2.1, 0x0003, 1},
    VersionCase{"VOSKAR-MX: V2.1", 2.1, 0x0003, 1},
    VersionCase{"VOSKAR-MX: V2.11", 2.11, 0x0003, 0},
    VersionCase{"V2.10", 0.0, 0x0001, 0},               // shorter than the prefix
    VersionCase{"VOSKAR-MX9 Vx.yy", 0.0, 0x0001, 0},    // digits only inside the prefix
    VersionCase{"", 0.0, 0x0001, 0}), testnames::printed);

TEST_F(Version, CapabilityBitIsClearedAgainByOlderFirmware)
{
    sim.firmware().setVersion("VOSKAR-MX: V2.00");
    EXPECT_EQ(updateCapabilities(), 0x0003);
    sim.firmware().setVersion("VOSKAR-MX: 1.50");
    EXPECT_EQ(updateCapabilities(), 0x0001);
}

TEST_F(Version, AFullLengthTextIsTerminated)
{
    sim.firmware().setVersion(std::string(300, '7'));
    VersionText text;
    ASSERT_TRUE(readFirmwareVersion(text));
    EXPECT_EQ(std::strlen(text.data()), 255u);
}

TEST_F(Version, AReplyCutByADyingLinkLeavesAnEmptyText)
{
    for (long strobes : {4L, 10L, 17L, 19L}) { // inside the length, the prefix, the number
        sim.reconnect();
        sim.faults().diesAfterStrobes = strobes;
        VersionText text;
        text.fill('x');
        EXPECT_FALSE(readFirmwareVersion(text)) << strobes;
        EXPECT_STREQ(text.data(), "");
        EXPECT_EQ(kernelStatusWord(), KST_LINK_TIMEOUT);
        EXPECT_EQ(firmwareVersionNumber(), 0.0);
    }
}

class OpCounter : public SimLinkTest {
protected:
    void store(std::uint32_t n)
    {
        const std::uint8_t bytes[] = {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
                                      static_cast<std::uint8_t>(n >> 16), static_cast<std::uint8_t>(n >> 24)};
        ASSERT_TRUE(writeProgrammerMemory(1, wire::kOpCounterWord, 2, bytes));
    }
};

TEST_F(OpCounter, ImplausibleValuesReadAsZero)
{
    struct Case { std::uint32_t stored, read; };
    for (const Case c : {Case{0, 0}, Case{9999999, 9999999}, Case{10000000, 0}, Case{0xFFFFFFFF, 0}}) {
        store(c.stored);
        EXPECT_EQ(readOpCounter(), c.read) << c.stored;
    }
}

TEST_F(OpCounter, OneNeverReadIsNotWrittenBack)
{
    store(4242);
    sim.clearTrace();
    EXPECT_FALSE(writeOpCounter(0));
    EXPECT_TRUE(sim.strobes().empty());
    EXPECT_EQ(readOpCounter(), 4242u);
}

TEST_F(OpCounter, AFailedReadDoesNotAllowAWrite)
{
    store(4242);
    sim.faults().disconnected = true;
    EXPECT_EQ(readOpCounter(), 0u);
    sim.reconnect();
    sim.clearTrace();
    EXPECT_FALSE(writeOpCounter(0));
    EXPECT_TRUE(sim.strobes().empty());
}

TEST_F(OpCounter, OneReadThenWrittenPersists)
{
    store(10000000);
    EXPECT_EQ(readOpCounter(), 0u);
    EXPECT_TRUE(writeOpCounter(77));
    EXPECT_EQ(readOpCounter(), 77u);
}

TEST_F(OpCounter, MemoryRequestsOutsideAnAreaSendNothing)
{
    struct Case { std::uint8_t addr; int words; };
    std::uint8_t buffer[2 * 257] = {};
    for (const Case c : {Case{0, 0}, Case{0, 257}, Case{255, 2}, Case{200, -1}}) {
        EXPECT_FALSE(readProgrammerMemory(1, c.addr, c.words, buffer));
        EXPECT_FALSE(writeProgrammerMemory(1, c.addr, c.words, buffer));
    }
    EXPECT_TRUE(sim.strobes().empty());
    EXPECT_TRUE(readProgrammerMemory(0, 255, 1, buffer));
    EXPECT_TRUE(readProgrammerMemory(1, 0, 256, buffer));
}

} // namespace
