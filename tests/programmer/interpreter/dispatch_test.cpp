// Dispatch by kind, the result and stop rules, and the limits.
#include "interpreter_fixture.h"

#include "programmer/records/kernel_status.h"
#include "tests/param_name.h"

using namespace testinterp;
using programmer::runFunction;

namespace {

int seven() { return 7; }

struct StopCase {
    const char* name;
    Words code;
    int result;
    std::int16_t status;
};

void PrintTo(const StopCase& c, std::ostream* out) { *out << c.name; }

class Stops : public InterpreterTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(Stops, ResultAndStatus)
{
    EXPECT_EQ(run(GetParam().code), GetParam().result);
    EXPECT_EQ(programmer::kernelStatusWord(), GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(Interpreter, Stops,
    ::testing::Values(StopCase{"empty", {}, 1, 0}, StopCase{"end0", {82, 0, 0, 0x14}, 0, 0},
                      StopCase{"end5", {82, 5}, 5, 0}, StopCase{"op72", {72}, 0, 3},
                      StopCase{"op73", {73}, 0, 3}, StopCase{"op89", {89}, 0, 3}, StopCase{"op91", {91}, 0, 3},
                      StopCase{"op99", {99}, 0, 3}, StopCase{"op100", {100}, 0, 3},
                      StopCase{"op118", {118}, 0, 3}, StopCase{"jumpPastEnd", {76, 5}, 0, 3},
                      StopCase{"jumpBeforeStart", {76, static_cast<std::uint16_t>(-2)}, 0, 3},
                      StopCase{"operandPastEnd", {57}, 0, 3}, StopCase{"bufferPastTable", {57, 8}, 0, 3},
                      StopCase{"unboundVariable", {2, 0}, 0, 3}, StopCase{"imageKind2", {114, 2}, 0, 3},
                      StopCase{"loopBackWithoutLoop", {94}, 0, 3}, StopCase{"status83", {83, 13, 2}, 1, 13},
                      StopCase{"selfCall", {37, 0}, 0, 3}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(InterpreterTest, EmptyFunctionSendsNothing)
{
    EXPECT_EQ(run({}), 1);
    EXPECT_TRUE(sim.strobes().empty());
}

TEST_F(InterpreterTest, UnknownFunctionsGiveStatus4)
{
    kernel().function(2).defined = false;
    store(3, 5, {1, 0});
    for (int i : {-1, 2, 3, 8}) {
        EXPECT_EQ(runFunction(i), 0) << i;
        EXPECT_EQ(programmer::kernelStatusWord(), programmer::KST_NO_FUNCTION) << i;
    }
}

TEST_F(InterpreterTest, BuiltInFunctionsByTableIndex)
{
    store(1, programmer::KFN_CFUNCTION, {1, 0});
    store(2, programmer::KFN_CFUNCTION, {0, 0});
    store(3, programmer::KFN_CFUNCTION, {2, 0});
    EXPECT_EQ(runFunction(1), 1); // no table
    std::array<programmer::CFunction, 2> cfuns{seven, nullptr};
    kernel().setCFunctions(cfuns);
    EXPECT_EQ(runFunction(1), 1); // null entry
    EXPECT_EQ(runFunction(2), 7);
    EXPECT_EQ(runFunction(3), 0);
    EXPECT_EQ(programmer::kernelStatusWord(), programmer::KST_NO_FUNCTION);
}

TEST_F(InterpreterTest, SelfCallStopsAtDepthLimit)
{
    // Each level counts in buffer 0 before calling itself again.
    EXPECT_EQ(run({57, 0, 37, 0}), 0);
    EXPECT_EQ(programmer::kernelStatusWord(), programmer::KST_BAD_OPCODE);
    EXPECT_EQ(u32At(0), static_cast<std::uint32_t>(programmer::kMaxCallDepth + 1));
}

TEST_F(InterpreterTest, EndlessLoopStopsAtBudget)
{
    programmer::setInstructionBudget(1000);
    EXPECT_EQ(run({57, 0, 76, static_cast<std::uint16_t>(-3)}), 0);
    EXPECT_EQ(programmer::kernelStatusWord(), programmer::KST_BAD_OPCODE);
    EXPECT_EQ(u32At(0), 500u);
}

struct CompareCase {
    std::uint16_t code;
    std::uint32_t left, right;
    bool holds;
};

void PrintTo(const CompareCase& c, std::ostream* out) { *out << c.code << " " << c.left << " " << c.right; }

class Compares : public InterpreterTest, public ::testing::WithParamInterface<CompareCase> {};

// Holding continues to the op 57 on buffer 2; failing jumps over it.
TEST_P(Compares, BuffersAndImmediate)
{
    const CompareCase& c = GetParam();
    setU32(0, c.left);
    setU32(1, c.right);
    run(cat({{74}, u32(0), {c.code}, u32(1), {3, 57, 2}}));
    run(cat({{75}, u32(0), {c.code}, u32(c.right), {3, 57, 3}}));
    EXPECT_EQ(u32At(2), c.holds ? 1u : 0u);
    EXPECT_EQ(u32At(3), c.holds ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Interpreter, Compares,
    ::testing::Values(CompareCase{0, 4, 4, true}, CompareCase{1, 4, 4, false}, CompareCase{2, 5, 7, true},
                      CompareCase{3, 7, 7, true}, CompareCase{4, 5, 7, false}, CompareCase{5, 0xFFFFFFFF, 1, true},
                      CompareCase{6, 6, 1, false}, CompareCase{7, 0, 0, false}, CompareCase{8, 8, 4, false},
                      CompareCase{8, 9, 4, true}, CompareCase{8, 9, 0, true}, CompareCase{8, 0, 0, false},
                      CompareCase{9, 1, 1, false}, CompareCase{200, 0, 0, false}),
    testnames::printed);

} // namespace

namespace {

TEST_F(InterpreterTest, LinkDyingMidFunctionGivesStatus1)
{
    sim.faults().diesAfterStrobes = 3;
    EXPECT_EQ(run({0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 57, 0}), 0);
    EXPECT_EQ(programmer::kernelStatusWord(), programmer::KST_LINK_TIMEOUT);
    EXPECT_EQ(u32At(0), 0u);
}

TEST_F(InterpreterTest, OverCurrentGivesStatus2)
{
    sim.firmware().latchOverCurrent();
    EXPECT_EQ(run({79, 57, 0}), 0);
    EXPECT_EQ(programmer::kernelStatusWord(), programmer::KST_OVER_CURRENT);
    EXPECT_EQ(u32At(0), 0u);
}

} // namespace
