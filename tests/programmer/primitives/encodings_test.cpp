// What each primitive puts on the wire, and how long the programmer takes for it.
#include "socket_link_fixture.h"

#include "programmer/link/link_timer.h"
#include "programmer/primitives/device_power.h"
#include "programmer/primitives/ramps.h"
#include "programmer/primitives/shifts.h"
#include "programmer/primitives/supplies.h"
#include "programmer/primitives/timed.h"
#include "programmer/primitives/dac_code.h"

#include <functional>

namespace {

using namespace testlink;
using namespace programmer;

struct Encoding {
    const char* name;
    std::function<bool()> send;
    std::vector<std::uint8_t> packet;
    std::uint64_t micros;
};

void PrintTo(const Encoding& row, std::ostream* out) { *out << row.name; }

class PrimitiveEncoding : public SocketLinkTest, public ::testing::WithParamInterface<Encoding> {};

TEST_P(PrimitiveEncoding, SendsItsPacketAndTakesItsTime)
{
    const auto start = micros();
    EXPECT_TRUE(GetParam().send());
    EXPECT_EQ(commandBytes(), GetParam().packet);
    EXPECT_EQ(micros() - start, GetParam().micros);
    EXPECT_TRUE(sim.violations().empty());
}

constexpr std::uint8_t kSel = 4 * 20;

std::vector<Encoding> encodings()
{
    return {
        {"Delay2", [] { return sendDelay(kSel, 2, 1); }, {0x19, kSel + 1, 2}, 5},
        {"Delay3", [] { return sendDelay(kSel, 3, 1); }, {0x19, kSel + 1, 0}, 3},
        {"Delay257", [] { return sendDelay(kSel, 257, 0); }, {0x19, kSel, 254}, 257},
        {"Delay258", [] { return sendDelay(kSel, 258, 0); }, {0x1A, kSel, 2, 0}, 200},
        {"Delay300", [] { return sendDelay(kSel, 300, 0); }, {0x1A, kSel, 3, 0}, 300},
        {"ShortPulse", [] { return sendPulse(true, 2, 100, kSel); }, {0x29, kSel / 2 + 1, 97}, 100},
        {"LongPulse300", [] { return sendPulse(true, 1, 300, kSel); }, {0x30, kSel / 2 + 1, 2, 0}, 300},
        {"Wait255", [] { return sendWait(255); }, {'N', 255}, 255},
        {"Wait256", [] { return sendWait(256); }, {'O', 2, 0}, 200},
        {"PgmWait10000", [] { return pgmWait(10000); }, {'O', 100, 0}, 10000},
        {"Pulses", [] { return lptPulse(kSel, 3, 1); }, {0x18, kSel + 1, 0x18, kSel + 1, 0x18, kSel + 1}, 3},
        {"RampManySteps", [] { return rampDac(0, 0, 100, 4); }, {0x12, 0, 0, 100, 255, 0, 0}, 2560},
        {"RampExtraDelay", [] { return rampDac(1, 60, 40, 500); }, {0x12, 1, 60, 40, 0, 40, 0}, 50},
        {"RampTimeZero", [] { return rampDac(1, 60, 40, 0); }, {0x12, 1, 60, 40, 0, 0, 0}, 10},
        {"RampTimeNegative", [] { return rampDac(1, 60, 40, -5); }, {0x12, 1, 60, 40, 0, 0, 0}, 10},
        {"SupplyRelayLine", [] { return setPinSupply(14, true); }, {0x1D, 29, 0x1E, 29}, 0},
        {"SupplyVirtualLine", [] { return setPinSupply(15, true); }, {0x1E, 31}, 0},
        {"DriverVhh2", [] { return setPinDriver(3, 5, true); }, {0x22, 11}, 0},
        {"DriverByPinByte", [] { return setPinDriverByte(1, 4 * 7, false); }, {0x20, 14}, 0},
        {"NegativeVccClamped", [] { return pgmSetDac(0, voltageCodeOfFloat(-1.0, 0)); }, {0x10, 0, 0}, 0},
        {"HighVhh2Clamped", [] { return pgmSetDac(3, voltageCodeOfFloat(27.0, 3)); }, {0x10, 3, 255}, 0},
        {"ShiftOfNoBits", [] { return lptShiftOut(0, 0, nullptr, 0, 4); }, {}, 0},
    };
}

INSTANTIATE_TEST_SUITE_P(Primitives, PrimitiveEncoding, ::testing::ValuesIn(encodings()),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(SocketLinkTest, ClampedCodesReachTheDacsAndTheShadow)
{
    ASSERT_TRUE(pgmSetDac(0, voltageCodeOfFloat(-1.0, 0)));
    ASSERT_TRUE(pgmSetDac(3, voltageCodeOfFloat(27.0, 3)));
    EXPECT_EQ(socket().dac(0), 0);
    EXPECT_EQ(socket().dac(3), 255);
    EXPECT_EQ(dacShadow(), (DacShadow{0, 0, 0, 255}));
}

TEST_F(SocketLinkTest, SafePowerDownBringsTheHighSupplyTo5VFirstInOneBurst)
{
    ASSERT_TRUE(setDac(3, voltageCodeOfFloat(12.0, 3)));
    ASSERT_TRUE(setDac(0, voltageCodeOfFloat(5.0, 0)));
    sim.clearTrace();
    ASSERT_TRUE(powerDownSafely());
    const auto code5 = static_cast<std::uint8_t>(voltageCodeOfFloat(5.0, 3));
    EXPECT_EQ(commandBytes(), bytes({0x10, 3, code5, 0x10, 3, 0, 0x10, 0, 0}));
    EXPECT_EQ(dacShadow(), DacShadow{});
    sim.clearTrace();
    EXPECT_TRUE(powerDownSafely()); // nothing up: nothing sent
    EXPECT_TRUE(commandBytes().empty());
}

// The command form clears the status and gives the burst its own 1 s time-out.
TEST_F(SocketLinkTest, PgmPowerDownSendsTheSafeBurstUnderItsOwnTimeout)
{
    ASSERT_TRUE(setDac(1, voltageCodeOfFloat(9.0, 1)));
    kernelStatusSet(KST_OVER_CURRENT);
    sim.clearTrace();
    ASSERT_TRUE(pgmPowerDown());
    const auto code5 = static_cast<std::uint8_t>(voltageCodeOfFloat(5.0, 1));
    EXPECT_EQ(commandBytes(), bytes({0x10, 1, code5, 0x10, 1, 0}));
    EXPECT_EQ(kernelStatusWord(), KST_OK);
    EXPECT_EQ(linkTimeoutLength(), 18u);
    EXPECT_EQ(dacShadow(), DacShadow{});
    EXPECT_EQ(socket().dac(1), 0);
}

TEST_F(SocketLinkTest, ShadowFollowsRampsAndSteps)
{
    ASSERT_TRUE(rampDac(2, 10, 90, 100));
    EXPECT_EQ(dacShadow()[2], 90);
    ASSERT_TRUE(stepPinVoltage(pinOf(10), {3, 40}, {3, 140}));
    EXPECT_EQ(dacShadow()[3], 140);
    EXPECT_EQ(socket().dac(3), 140);
    clearDacShadow();
    EXPECT_EQ(dacShadow(), DacShadow{});
}

TEST_F(SocketLinkTest, BadChannelsAndLinesSendNothing)
{
    EXPECT_FALSE(setPinDriver(4, 10, true));
    EXPECT_FALSE(setPinDriver(1, 48, true));
    EXPECT_FALSE(setPinSupply(-1, true));
    EXPECT_FALSE(sendPulse(true, 0, 100, pinOf(10)));
    EXPECT_FALSE(setDac(4, 10));
    EXPECT_TRUE(commandBytes().empty());
    EXPECT_EQ(dacShadow(), DacShadow{});
}

TEST_F(SocketLinkTest, ADeadLinkFailsWithStatus1)
{
    sim.faults().disconnected = true;
    EXPECT_FALSE(pgmWait(100));
    EXPECT_EQ(kernelStatusWord(), KST_LINK_TIMEOUT);
}

} // namespace
