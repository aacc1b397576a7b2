// A primitive given a line, channel, kind or count outside its tables sends nothing and stops
// with status 3, so the group's report names the fault; placeholders in power lists are skipped.
#include "socket_link_fixture.h"

#include "programmer/link/lpt_pins.h"
#include "programmer/primitives/apply_vector.h"
#include "programmer/primitives/device_power.h"
#include "programmer/primitives/ramps.h"
#include "programmer/primitives/shifts.h"
#include "programmer/primitives/supplies.h"
#include "programmer/primitives/timed.h"

#include <functional>

namespace {

using namespace testlink;
using namespace programmer;

struct Refusal {
    const char* name;
    std::function<bool()> send;
};

void PrintTo(const Refusal& row, std::ostream* out) { *out << row.name; }

class PrimitiveRefusal : public SocketLinkTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(PrimitiveRefusal, SendsNothingAndStopsWithStatusThree)
{
    EXPECT_FALSE(GetParam().send());
    EXPECT_EQ(kernelStatusWord(), KST_BAD_OPCODE);
    EXPECT_TRUE(sim.strobes().empty());
}

constexpr std::uint8_t kData[4] = {};
std::uint8_t readBack[4];

INSTANTIATE_TEST_SUITE_P(
    Primitives, PrimitiveRefusal,
    ::testing::Values(
        Refusal{"DacChannel4", [] { return setDac(4, 10); }},
        Refusal{"DacChannelNegative", [] { return pgmSetDac(-1, 10); }},
        Refusal{"DriverChannel4", [] { return setPinDriver(4, 5, true); }},
        Refusal{"DriverLine48", [] { return setPinDriver(1, 48, true); }},
        Refusal{"DriverByteChannel7", [] { return setPinDriverByte(7, pinOf(5), true); }},
        Refusal{"SupplyLine48", [] { return setPinSupply(48, true); }},
        Refusal{"SupplyLineNegative", [] { return setPinSupply(-1, false); }},
        Refusal{"PinOpLine48", [] { return sendPinOp(48, 1); }},
        Refusal{"PinReadLine48", [] { return readPinOp(48, 2) != 0; }},
        Refusal{"PulseKind0", [] { return sendPulse(true, 0, 100, pinOf(5)); }},
        Refusal{"PulseKind4", [] { return sendPulse(true, 4, 1000, pinOf(5)); }},
        Refusal{"RampChannel4", [] { return rampDac(4, 0, 100, 10); }},
        Refusal{"RaiseChannel4", [] { return raisePinVoltage(pinOf(5), true, DacLevel{4, 100}, 10); }},
        Refusal{"LowerChannelNegative", [] { return lowerPinVoltage(pinOf(5), DacLevel{-1, 100}, true, 10); }},
        Refusal{"StepChannel4", [] { return stepPinVoltage(pinOf(5), DacLevel{4, 10}, DacLevel{4, 20}); }},
        Refusal{"ShiftOutNegativeCount", [] { return lptShiftOut(0, -1, kData, pinOf(1), pinOf(2)); }},
        Refusal{"ShiftOutTooMany", [] { return lptShiftOutReversed(0, kMaxShiftBits + 1, kData, pinOf(1), pinOf(2)); }},
        Refusal{"ShiftInTooMany", [] { return lptShiftIn(0, kMaxShiftBits + 1, readBack, pinOf(1), pinOf(2)); }},
        Refusal{"ShiftInReversedNegative", [] { return lptShiftInReversed(0, -3, readBack, pinOf(1), pinOf(2)); }},
        Refusal{"PowerListCountTooLarge", [] { return switchDevicePower(1, PinList{48}, PinList{1, pinOf(30)}, 500); }},
        Refusal{"VectorOfNoPins", [] {
                    FunTestDataT data(0, 0);
                    return applyVector(data);
                }}),
    [](const auto& row) { return std::string(row.param.name); });

// The NAND's ground pin 7 on line 23, its supply pin 14 on line 30, with placeholders between.
TEST_F(SocketLinkTest, PowerListPlaceholdersAreSkipped)
{
    const PinList grounds = {2, kPinPlaceholder, pinOf(23)};
    const PinList supplies = {3, pinOf(30), 0xFF, kPinPlaceholder};
    ASSERT_TRUE(switchDevicePower(1, grounds, supplies, 500));
    ASSERT_TRUE(switchDevicePower(0, grounds, supplies, 500));
    EXPECT_EQ(kernelStatusWord(), KST_OK);
    EXPECT_EQ(commandBytes(), bytes({0x1D, 47, 0x1E, 47, 0x21, 61, 0x10, 1, 63, 0x10, 2, 63, 'O', 100, 0, 0x10, 1, 0,
                                     0x10, 2, 0, 0x1D, 46, 0x1E, 46, 0x21, 60}));
}

} // namespace
