// Function-test vectors on logic chips in the socket.
#include "socket_link_fixture.h"

#include "programmer/commands/device_commands.h"
#include "programmer/primitives/apply_vector.h"
#include "programmer/primitives/device_power.h"

#include <cstring>

namespace {

using namespace testlink;
using namespace programmer;

// Whether the vector got through the link and whether the chip matched it are separate answers: a
// wrong chip gives sent true and passed 0.
struct Outcome {
    bool sent;
    int passed;
    std::string result, markers;
};

// A 14-pin chip seated right: ground pin 7 on line 23, supply pin 14 on line 30.
class VectorTest : public SocketLinkTest {
protected:
    void power(std::int16_t vcc = 500) { ASSERT_TRUE(switchDevicePower(1, {1, pinOf(23)}, {1, pinOf(30)}, vcc)); }

    Outcome apply(const std::string& vector, std::uint16_t xState = 2)
    {
        FunTestDataT data(static_cast<std::int16_t>(vector.size()), xState);
        // One byte more than the length is copied, to take the terminating zero along.
        std::memcpy(data.vector.data(), vector.c_str(), vector.size() + 1);
        const bool sent = applyVector(data);
        return {sent, data.passed, data.result.data(), data.markers.data()};
    }
};

struct VectorCase {
    const char* name;
    const char* model;
    std::int16_t vcc;
    const char* vector;
    int passed;
    const char* result;
    const char* markers;
};

void PrintTo(const VectorCase& row, std::ostream* out) { *out << row.name; }

class VectorOnChip : public VectorTest, public ::testing::WithParamInterface<VectorCase> {};

TEST_P(VectorOnChip, GivesItsVerdict)
{
    const VectorCase& c = GetParam();
    // The chip has to be in the socket before power is switched, and powered before the vector is
    // applied, or its outputs would not be driven.
    insert(chip(c.model));
    power(c.vcc);
    const Outcome out = apply(c.vector);
    EXPECT_TRUE(out.sent);
    EXPECT_EQ(out.passed, c.passed);
    EXPECT_EQ(out.result, c.result);
    EXPECT_EQ(out.markers, c.markers);
}

// The result repeats the vector with each output replaced by the level read, and a marker stands
// under each position that differs. In NandWrongExpectation inputs 1 and 1 give L on pin 3 where H
// was asked for, hence one mark in the third column. At 440 the NAND does not drive at all, so
// outputs 3, 6, 8 and 11 read Z and all four are marked. G and V are carried over unmarked.
INSTANTIATE_TEST_SUITE_P(
    Cases, VectorOnChip,
    ::testing::Values(
        VectorCase{"NandGood", "nand", 500, "11L00HGH01L11V", 1, "11L00HGH01L11V", "              "},
        VectorCase{"NandOtherGood", "nand", 500, "01H10HGL11H01V", 1, "01H10HGL11H01V", "              "},
        VectorCase{"NandWrongExpectation", "nand", 500, "11H00HGH01L11V", 0, "11L00HGH01L11V", "  ^           "},
        VectorCase{"NandUnderVoltageFloats", "nand", 440, "11L00HGH01L11V", 0, "11Z00ZGZ01Z11V", "  ^  ^ ^  ^   "},
        VectorCase{"DisabledOutputIsZ", "tristate-buffer", 500, "11Z00LGL00Z01V", 1, "11Z00LGL00Z01V",
                   "              "},
        VectorCase{"EnabledOutputIsNotZ", "tristate-buffer", 500, "00Z01ZGL00Z11V", 0, "00L01HGL00Z11V",
                   "  ^  ^        "},
        VectorCase{"HighOnDisabledOutput", "tristate-buffer", 500, "10H11ZGZ11Z11V", 0, "10Z11ZGZ11Z11V",
                   "  ^           "}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(VectorTest, LowDriveLevelMakesEveryInputLow)
{
    insert(chip("nand"));
    power();
    // At this level a 1 reaches the chip as a low, so each gate sees two lows and gives H. Pins 6
    // and 8 expected H anyway; pins 3 and 11 expected L and fail the vector.
    ASSERT_TRUE(setDriveLevel(2));
    const Outcome out = apply("11L00HGH01L11V");
    EXPECT_EQ(out.passed, 0);
    EXPECT_EQ(out.result, "11H00HGH01H11V");
}

TEST_F(VectorTest, ATwentyPinVectorStartsAtLine14)
{
    const Outcome out = apply("Z0000000000000000001");
    ASSERT_TRUE(out.sent);
    const auto pins = pinBytes();
    ASSERT_GE(pins.size(), 3u);
    EXPECT_EQ(pins[0], pinOf(14) + 2);
    EXPECT_EQ(pins[1], pinOf(15) + 0);
    EXPECT_EQ(pins.back(), pinOf(14) + 2); // the last sense, second read
    EXPECT_EQ(out.result[0], 'Z');         // released with nothing there: follows the pull
    EXPECT_EQ(out.passed, 1);
}

TEST_F(VectorTest, ClockPulsesAndXStateAreSent)
{
    EXPECT_TRUE(apply("CDKUX", 7).sent); // five pins from line 21; X above 2 is taken as 2
    // C and K are first set to their idle levels, 0 and 1, and X to its state; D and U get no idle
    // write. The pulses then follow in pin order: C and D go 1 then 0, K and U go 0 then 1.
    const std::vector<std::uint8_t> idleAndPulses = {pinOf(21) + 0, pinOf(23) + 1, pinOf(25) + 2, // idle states
                                                     pinOf(21) + 1, pinOf(21) + 0, pinOf(22) + 1, pinOf(22) + 0,
                                                     pinOf(23) + 0, pinOf(23) + 1, pinOf(24) + 0, pinOf(24) + 1};
    EXPECT_EQ(pinBytes(), idleAndPulses);
    EXPECT_EQ(commandBytes(), bytes({0x11, 0x0F, 0x11, 0x00}));
}

TEST_F(VectorTest, ALinkDyingWhileReadingFails)
{
    insert(chip("nand"));
    power();
    // Setting the limit just past the drive walks puts the failure in the read-back, which shows
    // that a lost reply is reported as not sent and not as a failed chip.
    sim.faults().diesAfterStrobes = 18; // the drive walks take 17 strobes
    EXPECT_FALSE(apply("11L00HGH01L11V").sent);
    EXPECT_EQ(kernelStatusWord(), KST_LINK_TIMEOUT);
}

TEST_F(VectorTest, PinCountOutsideTheSocketSendsNothing)
{
    // Zero, a negative count and one more than the 48 lines are all turned away before the first
    // strobe, so no line is left half driven.
    for (std::int16_t count : {0, 49, -3}) {
        FunTestDataT data(count, 2);
        EXPECT_FALSE(applyVector(data));
    }
    EXPECT_TRUE(sim.strobes().empty());
}

TEST_F(VectorTest, AVectorLongerThanItsPinCountIsCut)
{
    FunTestDataT data(3, 2);
    std::memcpy(data.vector.data(), "ZZZZ", 4); // no end within the texts
    ASSERT_TRUE(applyVector(data));
    EXPECT_EQ(std::string(data.markers.data()), "   ");
    // Three lines are released and then each is sensed in two separate reads, giving 9 pin bytes.
    // The fourth Z adds nothing, since the pin count rules over the text.
    EXPECT_EQ(pinBytes().size(), 3u + 2 * 3u);
}

} // namespace
