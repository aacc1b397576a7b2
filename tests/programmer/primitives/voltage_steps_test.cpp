// Ramps and steps on a pin driver, and the stream byte: both channels in their order.
#include "socket_link_fixture.h"

#include "programmer/commands/device_commands.h"
#include "programmer/devcode/var.h"
#include "programmer/kernel/kernel_power.h"
#include "programmer/link/lpt_bytes.h"
#include "programmer/primitives/ramps.h"
#include "programmer/primitives/stream.h"
#include "wire/wire_protocol.h"

#include <functional>

namespace {

using namespace testlink;
using namespace programmer;
using simulator::Channel;
using simulator::Strobe;

constexpr std::uint8_t kPin = pinOf(10);

// Kernel variables on VHH2 whose values are the codes 50, 60, 130 and 140, and times.
TVar vhh2(std::int16_t volts10mV) { return TVar::voltage(0, 1, volts10mV, 3, 0); }
TVar micros(std::uint16_t amount) { return TVar::time(0, 1, 0, amount); }

std::vector<Strobe> cmd(std::initializer_list<std::uint8_t> bytes)
{
    std::vector<Strobe> out;
    for (std::uint8_t b : bytes)
        out.push_back({Channel::Command, b});
    return out;
}

std::vector<Strobe> pin(std::uint8_t b) { return {{Channel::Pin, b}}; }

std::vector<Strobe> operator+(std::vector<Strobe> a, const std::vector<Strobe>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct VoltageStep {
    const char* name;
    std::function<bool()> run;
    std::vector<Strobe> strobes;
    std::uint8_t shadow3;
};

void PrintTo(const VoltageStep& row, std::ostream* out) { *out << row.name; }

class PinVoltage : public SocketLinkTest, public ::testing::WithParamInterface<VoltageStep> {};

TEST_P(PinVoltage, SendsItsStepsInOrder)
{
    EXPECT_TRUE(GetParam().run());
    EXPECT_EQ(sim.strobes(), GetParam().strobes);
    EXPECT_EQ(dacShadow()[3], GetParam().shadow3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PinVoltage,
    ::testing::Values(
        VoltageStep{"Ramp", [] { return rampPinVoltage(kPin, {3, 50}, {3, 140}, 100); },
                    cmd({0x10, 3, 50}) + pin(kPin + 2) + cmd({0x12, 3, 50, 140, 8, 0, 0}), 140},
        VoltageStep{"Raise", [] { return raisePinVoltage(kPin, true, {3, 140}, 45); },
                    pin(kPin + 1) + cmd({0x10, 3, 50, 0x22, 21}) + pin(kPin + 2) + cmd({0x12, 3, 50, 140, 19, 0, 0}),
                    140},
        VoltageStep{"Lower", [] { return lowerPinVoltage(kPin, {3, 140}, false, 1000); },
                    cmd({0x12, 3, 140, 0, 0, 4, 0}) + pin(kPin) + cmd({0x22, 20}), 0},
        VoltageStep{"Step", [] { return stepPinVoltage(kPin, {3, 60}, {3, 130}); },
                    cmd({0x10, 3, 60, 0x22, 21}) + pin(kPin + 2) + cmd({0x13, 3, 60, 130}), 130},
        VoltageStep{"RampOfVariables",
                    [] {
                        TVar from = vhh2(300), to = vhh2(1200), time = micros(100);
                        return rampPinVoltage(kPin, from, to, time);
                    },
                    cmd({0x10, 3, 50}) + pin(kPin + 2) + cmd({0x12, 3, 50, 140, 8, 0, 0}), 140},
        VoltageStep{"RaiseOfVariables",
                    [] {
                        TVar level = vhh2(1200), time = micros(45);
                        return raisePinVoltage(kPin, true, level, time);
                    },
                    pin(kPin + 1) + cmd({0x10, 3, 50, 0x22, 21}) + pin(kPin + 2) + cmd({0x12, 3, 50, 140, 19, 0, 0}),
                    140},
        VoltageStep{"LowerOfVariables",
                    [] {
                        TVar level = vhh2(1200), time = micros(1000);
                        return lowerPinVoltage(kPin, level, false, time);
                    },
                    cmd({0x12, 3, 140, 0, 0, 4, 0}) + pin(kPin) + cmd({0x22, 20}), 0},
        VoltageStep{"StepOfVariables",
                    [] {
                        TVar first = vhh2(400), second = vhh2(1100);
                        return stepPinVoltage(kPin, first, second);
                    },
                    cmd({0x10, 3, 60, 0x22, 21}) + pin(kPin + 2) + cmd({0x13, 3, 60, 130}), 130}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(SocketLinkTest, AStepThatFailsEndsTheSequence)
{
    sim.faults().disconnected = true;
    EXPECT_FALSE(raisePinVoltage(kPin, true, {3, 140}, 45));
    EXPECT_EQ(dacShadow()[3], 0);
}

TEST_F(SocketLinkTest, StreamByteAnswersOnBit3)
{
    int pass = -1;
    ASSERT_TRUE(setInputControl(0x0F));
    ASSERT_TRUE(sendStreamByte(pass, pinOf(5) + 2));
    EXPECT_EQ(pass, 1);
    ASSERT_TRUE(sendStreamByte(pass, pinOf(5)));
    EXPECT_EQ(pass, 0);
}

TEST_F(SocketLinkTest, StreamReadTakesTheProgrammersReply)
{
    const std::uint8_t echo[] = {wire::cmd::kLinkEcho, 0x55};
    ASSERT_TRUE(lptSendBytes(echo, 2));
    std::uint8_t out = 0;
    ASSERT_TRUE(readStreamByte(out));
    EXPECT_EQ(out, wire::linkTestAnswer(0x55));
}

} // namespace
