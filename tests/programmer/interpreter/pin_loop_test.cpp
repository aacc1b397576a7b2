// Pin-list loops: selection mask, placeholders, breaks, failures, calls and nesting.
#include "interpreter_fixture.h"

#include "programmer/records/kernel_status.h"

using namespace testinterp;
using programmer::runFunction;

namespace {

class PinLoopTest : public InterpreterTest {
protected:
    void SetUp() override
    {
        InterpreterTest::SetUp();
        setList(0, {4, 8, 12, 16, 20});
        setList(1, {40, 44});
        setU32(0, 0b10101);
        setU32(1, 0xFFFFFFFF);
    }
};

// op 93 l=0 mask=B0 exit; body: current pin of list 0 on the pin channel; op 94.
const Words kLoop = {93, 0, 0, 5, 6, 0, 0, 94};

TEST_F(PinLoopTest, MaskSelectsEntries)
{
    EXPECT_EQ(run(kLoop), 1);
    EXPECT_EQ(pinBytes(), testlink::bytes({4, 12, 20}));
}

TEST_F(PinLoopTest, PlaceholderIsSkipped)
{
    setList(0, {4, 8, 252, 16, 20});
    run(kLoop);
    EXPECT_EQ(pinBytes(), testlink::bytes({4, 20}));
}

TEST_F(PinLoopTest, LoopAfterBreakStartsAtFirstEntry)
{
    // First loop: one body, then a jump out past its op 94; second loop over every entry of list 1.
    run(cat({{93, 0, 0, 7, 6, 0, 0, 76, 2, 94}, {93, 1, 1, 5, 6, 1, 0, 94}}));
    EXPECT_EQ(pinBytes(), testlink::bytes({4, 40, 44}));
}

TEST_F(PinLoopTest, FailureInsideLoopLeavesNothingBehind)
{
    define(1, {93, 0, 0, 5, 82, 0, 94});
    define(2, {93, 1, 1, 5, 6, 1, 0, 94});
    EXPECT_EQ(runFunction(1), 0);
    EXPECT_EQ(runFunction(2), 1);
    EXPECT_EQ(pinBytes(), testlink::bytes({40, 44}));
}

TEST_F(PinLoopTest, CalleeSeesCallersPin)
{
    define(1, {6, 0, 1});
    run({93, 0, 0, 4, 37, 1, 94});
    EXPECT_EQ(pinBytes(), testlink::bytes({5, 13, 21}));
}

TEST_F(PinLoopTest, OutsideAnyLoopTheFirstEntry)
{
    run({6, 0, 2});
    EXPECT_EQ(pinBytes(), testlink::bytes({6}));
}

TEST_F(PinLoopTest, NestedLoopWalksItsOwnList)
{
    // outer over list 0 (mask 0b10101): pin of list 0, inner over list 1: pin of list 1.
    run({93, 0, 0, 16, 6, 0, 0, 93, 1, 1, 5, 6, 1, 0, 94, 6, 0, 3, 94});
    EXPECT_EQ(pinBytes(), testlink::bytes({4, 40, 44, 7, 12, 40, 44, 15, 20, 40, 44, 23}));
}

} // namespace
