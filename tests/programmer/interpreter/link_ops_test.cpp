// Ops on lines, lists and buffer bytes send their bytes in operand order.
#include "interpreter_fixture.h"

#include "programmer/devcode/var.h"
#include "wire/wire_protocol.h"

using namespace testinterp;
namespace c = wire::cmd;

namespace {

struct SendCase {
    const char* name;
    Words code;
    std::vector<std::uint8_t> pins, commands;
};

void PrintTo(const SendCase& s, std::ostream* out) { *out << s.name; }

// List 0 is lines 10 and 11 around a placeholder; variable 0 a VHH2 level; function 1 a driver-row
// table of rows of 3 bytes.
class LinkOps : public InterpreterTest, public ::testing::WithParamInterface<SendCase> {
protected:
    void SetUp() override
    {
        InterpreterTest::SetUp();
        setList(0, {40, 252, 44});
        vhh2 = programmer::TVar::voltage(0, 0, 1200, 3, 0);
        kernel().variable(0) = &vhh2;
        store(1, programmer::KFN_CFUNCTION, {0, 3, 9, 9, 9, 0, 9, 3});
        buf(0)[0] = 1;
        buf(0)[2] = 0x33;
    }
    void TearDown() override
    {
        kernel().variable(0) = nullptr;
        InterpreterTest::TearDown();
    }
    programmer::TVar vhh2;
};

TEST_P(LinkOps, SendTheirBytes)
{
    EXPECT_EQ(run(GetParam().code), 1);
    EXPECT_EQ(pinBytes(), GetParam().pins);
    EXPECT_EQ(commandBytes(), GetParam().commands);
}

INSTANTIATE_TEST_SUITE_P(Ops, LinkOps,
    ::testing::Values(SendCase{"PinByte", {0, 0x45}, {0x45}, {}}, SendCase{"CommandByte", {1, 0x46}, {}, {0x46}},
                      SendCase{"BufferBytes", {38, 0, 2, 39, 0, 2, 39, 0, 99}, {0x33}, {0x33, 0}},
                      SendCase{"DriverOn", {4, 0, 0}, {41, 42}, {c::kVhh2Driver, 21}},
                      SendCase{"DriverOffLevelFirst", {5, 0, 0, 1}, {41}, {c::kVhh2Driver, 20}},
                      SendCase{"DriverOffLevelAfter", {5, 0, 0, 0}, {40}, {c::kVhh2Driver, 20}},
                      SendCase{"CurrentPinPlus", {6, 0, 2}, {42}, {}},
                      SendCase{"ListWithOffset", {7, 0, 1}, {41, 45}, {}},
                      SendCase{"LineSwitch", {98, 0, 1}, {42}, {0x1E, 21}},
                      SendCase{"Pulses", {18, 40, 2, 1}, {}, {c::kPulse, 41, c::kPulse, 41}},
                      SendCase{"Vhh2OffOnList", {64, 0}, {}, {c::kVhh2Driver, 20, c::kVhh2Driver, 22}},
                      SendCase{"DriverRow", {63, 0, 0, 1}, {40, 46}, {c::kVhh2Driver, 20, c::kVhh2Driver, 23}},
                      SendCase{"PowerOff", {81}, {}, {c::kPowerOff, testlink::G1, testlink::G2}}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
