// PC-side waits on a NAND in the socket, on the fake clock that each status read moves on.
#include "interpreter_fixture.h"

#include "tests/simulator/chip_setup.h"
#include "programmer/records/kernel_status.h"
#include "programmer/primitives/device_power.h"
#include "tests/param_name.h"

using namespace testinterp;

namespace {

constexpr std::uint16_t pinOf(int line) { return static_cast<std::uint16_t>(line * 4); }

// Pin k of a 14-pin chip on line 16 + k; inputs 1 and 2 high make output 3 low, inputs 4 and 5
// low leave output 6 high.
class WaitTest : public InterpreterTest {
protected:
    void SetUp() override
    {
        InterpreterTest::SetUp();
        ASSERT_TRUE(sim.firmware().insertChip(testsim::chip("nand")));
        ASSERT_TRUE(programmer::switchDevicePower(1, {1, pinOf(23)}, {1, pinOf(30)}, 500));
        setList(0, {static_cast<std::uint8_t>(pinOf(19)), static_cast<std::uint8_t>(pinOf(22))});
        inputs = {0, pinOf(17) + 1, 0, pinOf(18) + 1, 0, pinOf(20), 0, pinOf(21)};
    }
    Words inputs;
};

struct LineCase {
    std::uint16_t level;
    std::uint32_t seen;
};

void PrintTo(const LineCase& c, std::ostream* out) { *out << "level " << c.level; }

class LineWait : public WaitTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineWait, StoresWhetherTheLevelShowed)
{
    const std::uint32_t before = clock.ticks();
    EXPECT_EQ(run(cat({inputs, {67, pinOf(19), GetParam().level, 18, 1}, {57, 2}})), 1);
    EXPECT_EQ(u32At(1), GetParam().seen);
    EXPECT_EQ(u32At(2), 1u); // the function went on
    if (!GetParam().seen) {
        EXPECT_GE(clock.ticks() - before, 18u);
    }
}

INSTANTIATE_TEST_SUITE_P(Waits, LineWait, ::testing::Values(LineCase{0, 1}, LineCase{1, 0}), testnames::printed);

TEST_F(WaitTest, LineWaitTicksFromBuffer)
{
    buf(3)[0] = 5;
    EXPECT_EQ(run(cat({inputs, {68, pinOf(19), 1, 3, 1}})), 1);
    EXPECT_EQ(u32At(1), 0u);
}

struct ListCase {
    std::uint16_t code;
    std::uint32_t value;
    std::uint32_t seen;
};

void PrintTo(const ListCase& c, std::ostream* out) { *out << c.code << " " << c.value; }

class ListWait : public WaitTest, public ::testing::WithParamInterface<ListCase> {};

// The list reads output 3 in bit 0 (low) and output 6 in bit 1 (high): the value 2.
TEST_P(ListWait, ComparesLevelsByCode)
{
    const ListCase& c = GetParam();
    EXPECT_EQ(run(cat({inputs, {69, 0, c.code}, u32(c.value), {18, 1}})), 1);
    EXPECT_EQ(u32At(1), c.seen);
}

INSTANTIATE_TEST_SUITE_P(Waits, ListWait,
    ::testing::Values(ListCase{0, 2, 1}, ListCase{0, 1, 0}, ListCase{1, 3, 1}, ListCase{6, 1, 0},
                      ListCase{6, 2, 1}, ListCase{9, 2, 0}),
    testnames::printed);

TEST_F(WaitTest, FailedReadEndsTheFunction)
{
    EXPECT_EQ(run(inputs), 1);
    sim.faults().diesAfterStrobes = 1;
    EXPECT_EQ(run(cat({{69, 0, 0}, u32(1), {18, 1, 57, 2}})), 0);
    EXPECT_EQ(programmer::kernelStatusWord(), programmer::KST_LINK_TIMEOUT);
    EXPECT_EQ(u32At(2), 0u);
}

} // namespace
