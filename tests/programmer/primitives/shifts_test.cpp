// Bit streams: their packets, and a shift register in the socket clocked by them.
#include "socket_link_fixture.h"

#include "programmer/commands/device_commands.h"
#include "programmer/primitives/device_power.h"
#include "programmer/primitives/shifts.h"
#include "tests/param_name.h"

#include <array>

namespace {

using namespace testlink;
using namespace programmer;

// The 8-pin register seated right: CLK line 20, DI 21, DO 22, GND 23, VCC 27.
constexpr std::uint8_t kClock = pinOf(20), kDataIn = pinOf(21), kDataOut = pinOf(22);

class ShiftRegisterTest : public SocketLinkTest {
protected:
    void SetUp() override
    {
        SocketLinkTest::SetUp();
        insert(chip("shift-register", {{"bits", {32}}}));
    }
    bool powerOn() { return switchDevicePower(1, {1, pinOf(23)}, {1, pinOf(27)}, 500); }
};

TEST_F(SocketLinkTest, ShiftOutSendsHeaderAndBytesInTheirOrder)
{
    const std::uint8_t data[] = {0x35, 0x12};
    ASSERT_TRUE(lptShiftOut(1, 12, data, kClock, kDataIn));
    EXPECT_EQ(commandBytes(), bytes({'X', kDataIn + 1, kClock, 11, 0x35, 0x12}));
    sim.clearTrace();
    ASSERT_TRUE(lptShiftOutReversed(0, 12, data, kClock, kDataIn));
    EXPECT_EQ(commandBytes(), bytes({'Y', kDataIn + 1, kClock + 1, 11, 0x12, 0x35}));
}

TEST_F(SocketLinkTest, NoBitsSendNothingAndTooManyAreRefused)
{
    std::array<std::uint8_t, 40> data{};
    EXPECT_TRUE(lptShiftOut(0, 0, data.data(), kClock, kDataIn));
    EXPECT_TRUE(lptShiftOutReversed(0, 0, data.data(), kClock, kDataIn));
    EXPECT_TRUE(lptShiftIn(0, 0, data.data(), kClock, kDataOut));
    EXPECT_TRUE(lptShiftInReversed(0, 0, data.data(), kClock, kDataOut));
    EXPECT_FALSE(lptShiftOut(0, 257, data.data(), kClock, kDataIn));
    EXPECT_FALSE(lptShiftIn(0, -1, data.data(), kClock, kDataOut));
    EXPECT_TRUE(sim.strobes().empty());
}

TEST_F(ShiftRegisterTest, ShiftedOutPatternReadsBackInOrderAndReversed)
{
    ASSERT_TRUE(powerOn());
    ASSERT_TRUE(socket().powered());
    const std::array<std::uint8_t, 4> pattern = {0x78, 0x56, 0x34, 0x12};
    for (int flag : {0, 1}) {
        SCOPED_TRACE(flag);
        std::array<std::uint8_t, 4> out{};
        ASSERT_TRUE(lptShiftOut(flag, 32, pattern.data(), kClock, kDataIn));
        ASSERT_TRUE(lptShiftIn(flag, 32, out.data(), kClock, kDataOut));
        EXPECT_EQ(out, pattern);

        ASSERT_TRUE(lptShiftOut(flag, 32, pattern.data(), kClock, kDataIn));
        ASSERT_TRUE(lptShiftInReversed(flag, 32, out.data(), kClock, kDataOut));
        std::array<std::uint8_t, 4> reversed = pattern;
        reverseBitArray(32, reversed.data());
        EXPECT_EQ(out, reversed);
    }
    EXPECT_TRUE(sim.violations().empty());
}

TEST_F(ShiftRegisterTest, UnpoweredDataOutReadsThePull)
{
    for (std::uint8_t pull : {0x0F, 0x00}) {
        ASSERT_TRUE(setInputControl(pull));
        std::array<std::uint8_t, 2> out{};
        ASSERT_TRUE(lptShiftIn(0, 16, out.data(), kClock, kDataOut));
        const std::uint8_t expected = pull ? 0xFF : 0x00;
        EXPECT_EQ(out, (std::array<std::uint8_t, 2>{expected, expected}));
    }
}

TEST_F(ShiftRegisterTest, PowerLossClearsTheRegister)
{
    ASSERT_TRUE(powerOn());
    const std::array<std::uint8_t, 4> ones = {0xFF, 0xFF, 0xFF, 0xFF};
    ASSERT_TRUE(lptShiftOut(0, 32, ones.data(), kClock, kDataIn));
    ASSERT_TRUE(switchDevicePower(0, {1, pinOf(23)}, {1, pinOf(27)}, 500));
    ASSERT_TRUE(powerOn());
    std::array<std::uint8_t, 4> out{};
    ASSERT_TRUE(lptShiftIn(0, 32, out.data(), kClock, kDataOut));
    EXPECT_EQ(out, (std::array<std::uint8_t, 4>{}));
}

struct Reversal {
    int bits;
    std::vector<std::uint8_t> before, after;
};

void PrintTo(const Reversal& r, std::ostream* out) { *out << r.bits << " bits"; }

class BitReversal : public ::testing::TestWithParam<Reversal> {};

TEST_P(BitReversal, MovesBitIToBitNMinus1MinusI)
{
    std::vector<std::uint8_t> data = GetParam().before;
    reverseBitArray(GetParam().bits, data.data());
    EXPECT_EQ(data, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Cases, BitReversal,
                         ::testing::Values(Reversal{8, {0x01}, {0x80}}, Reversal{12, {0x01, 0xF0}, {0x00, 0xF8}},
                                           Reversal{16, {0x0F, 0x01}, {0x80, 0xF0}}, Reversal{1, {0x01}, {0x01}},
                                           Reversal{0, {0x5A}, {0x5A}}),
                         testnames::printed);

} // namespace
