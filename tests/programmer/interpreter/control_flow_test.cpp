// The code generator's listings for if/else, while with break and continue, and repeat/until with
// break, run. Their one-word bodies are the over-current test ('T', 'T') and the power-off packet
// ('I'), so the command bytes show the path taken.
#include "interpreter_fixture.h"

using namespace testinterp;
namespace c = wire::cmd;

namespace {

constexpr std::uint16_t T = 79; // over-current test
constexpr std::uint16_t I = 81; // power-off packet
constexpr std::uint16_t neg(int v) { return static_cast<std::uint16_t>(v); }

const Words kIfElse = {74, 0, 0, 2, 1, 0, 4, T, 76, 2, I};
const Words kIfWithoutElse = {75, 0, 0, 5, 0x10, 0, 2, T};
const Words kWhileBreakContinue = {74, 0, 0, 2, 1, 0, 7, 76, 5, 76, neg(-10), 76, neg(-12), I};
const Words kRepeatUntilBreak = {T, 76, 8, 75, 0, 0, 0, 5, 0, neg(-9), I};

struct PathCase {
    const char* name;
    const Words* code;
    std::uint32_t b0, b1;
    std::vector<std::uint8_t> commands;
};

void PrintTo(const PathCase& c, std::ostream* out) { *out << c.name; }

class Paths : public InterpreterTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(Paths, TakeTheRightBranches)
{
    setU32(0, GetParam().b0);
    setU32(1, GetParam().b1);
    EXPECT_EQ(run(*GetParam().code), 1);
    EXPECT_EQ(commandBytes(), GetParam().commands);
}

const std::vector<std::uint8_t> kTT = {c::kOverCurrent, c::kOverCurrent};
const std::vector<std::uint8_t> kI = {c::kPowerOff, testlink::G1, testlink::G2};

INSTANTIATE_TEST_SUITE_P(Listings, Paths,
    ::testing::Values(PathCase{"IfHolds", &kIfElse, 1, 2, kTT}, PathCase{"ElseTaken", &kIfElse, 3, 2, kI},
                      PathCase{"IfAtLeast", &kIfWithoutElse, 0x20, 0, kTT},
                      PathCase{"IfSkipped", &kIfWithoutElse, 1, 0, {}},
                      PathCase{"WhileBreaks", &kWhileBreakContinue, 1, 2, kI},
                      PathCase{"WhileNotEntered", &kWhileBreakContinue, 2, 2, kI},
                      PathCase{"RepeatBreaksAfterOnePass", &kRepeatUntilBreak, 0, 0, testlink::operator+(kTT, kI)}),
    [](const auto& p) { return std::string(p.param.name); });

// A counted while: B0 from 0 while below 3, each pass one pin byte of B0's value.
TEST_F(InterpreterTest, WhileRunsUntilItsConditionFails)
{
    EXPECT_EQ(run(cat({{75}, u32(0), {2}, u32(3), {8, 38, 0, 0, 57, 0, 76, neg(-13)}})), 1);
    EXPECT_EQ(pinBytes(), testlink::bytes({0, 1, 2}));
}

} // namespace
