// The JEDEC walk: every used record of each row handed to LOAD or PROGRAM by mode, progress a
// row at a time with Cancel, and DEVRESET only after a walk that ran to its end or stopped at a
// difference.
#include "logic_fixture.h"

#include "programmer/interpreter/bit_ops.h"
#include "tests/param_name.h"

namespace {

using namespace logictest;
using namespace groups;

struct WalkCase {
    const char* name;
    std::uint16_t device;
    int mode;
    int cancelAtPoll;
    int result;
    std::size_t rows; // the walk's range
    std::size_t steps, loads, programs, resets;
    std::vector<std::string> errors;
};

void PrintTo(const WalkCase& c, std::ostream* out) { *out << c.name; }

class JedLogFuseLoop : public LogicGroupTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(JedLogFuseLoop, WalksTheUsedRecordsRowByRow)
{
    const WalkCase& c = GetParam();
    ASSERT_TRUE(build(c.device));
    setOptions(0);
    services.cancelAtPoll(c.cancelAtPoll);
    clearRecords();
    EXPECT_EQ(jedec().doOperation(c.mode, "Walking..."), c.result);
    const auto ranges = services.callsOf(Kind::WorkRange);
    ASSERT_EQ(ranges.size(), 1u);
    EXPECT_EQ(std::vector<std::uint32_t>({ranges[0].a, ranges[0].b, ranges[0].c}),
              std::vector<std::uint32_t>({static_cast<std::uint32_t>(c.rows), 0, 1}));
    EXPECT_EQ(services.callsOf(Kind::WorkStep).size(), c.steps);
    EXPECT_EQ(services.callsOf(Kind::OpenWork).at(0).text, "Walking...");
    EXPECT_EQ(loads(), c.loads);
    EXPECT_EQ(markers('P', 'G'), c.programs);
    EXPECT_EQ(markers('I', 'N'), 1u);
    EXPECT_EQ(resets(), c.resets);
    EXPECT_EQ(services.logLines(LogKind::Error), c.errors);
    EXPECT_EQ(group().userBreak(), c.cancelAtPoll ? 1 : 0);
}

const std::vector<std::string> kUserBreak = {"User break !"};

INSTANTIATE_TEST_SUITE_P(
    Modes, JedLogFuseLoop,
    ::testing::Values(WalkCase{"BlankCheckOfTheSampleMap", kWalking, 0, 0, 1, 34, 34, 34, 0, 1, {}},
                      WalkCase{"AnUnusedRecordSendsNothing", kRowOneUnused, 0, 0, 1, 3, 3, 2, 0, 1, {}},
                      WalkCase{"Read", kWalking, 1, 0, 1, 34, 34, 34, 0, 1, {}},
                      WalkCase{"Program", kWalking, 2, 0, 1, 34, 34, 0, 34, 1, {}},
                      WalkCase{"Verify", kWalking, 4, 0, 1, 34, 34, 34, 0, 1, {}},
                      WalkCase{"ModeThreeTransfersNothing", kWalking, 3, 0, 1, 34, 34, 0, 0, 1, {}},
                      WalkCase{"ModeFiveTransfersNothing", kWalking, 5, 0, 1, 34, 34, 0, 0, 1, {}},
                      WalkCase{"ModeThreeCancelled", kWalking, 3, 2, 0, 34, 2, 0, 0, 0, kUserBreak},
                      WalkCase{"CancelAfterRowZero", kWalking, 0, 1, 0, 34, 1, 1, 0, 0, kUserBreak},
                      WalkCase{"NotBlankStopsAndResets", kReadsZeros, 0, 0, 0, 34, 0, 1, 0, 1, {"Device is not blank !"}},
                      WalkCase{"AFailingLoadEndsTheWalkWithoutReset", kLoadFailsAtRowOne, 0, 0, 0, 34, 1, 1, 0, 0, {}},
                      WalkCase{"RowsPastSixteenBitsAreAllWalked", kManyRows, 3, 0, 1, 65536, 65536, 0, 0, 1, {}}),
    testnames::printed);

// A kernel function that fails mid-walk is reported once, by the power-off.
TEST_F(LogicGroupTest, AFailingKernelFunctionIsReportedAtPowerOff)
{
    ASSERT_TRUE(build(kLoadFailsAtRowOne));
    setOptions(0);
    clearRecords();
    EXPECT_EQ(run(DG_CMD_BLANK_CHECK), 0);
    EXPECT_EQ(services.logLines(LogKind::Error), std::vector<std::string>{"Please select EP1810(89) !"});
    EXPECT_EQ(resets(), 0u);
}

// The walk's cells: the row and column of the record, its fuse code and the mode.
TEST_F(LogicGroupTest, TheWalkLeavesTheLastRecordsPlaceInTheCells)
{
    ASSERT_TRUE(build(kWalking));
    setOptions(0);
    EXPECT_EQ(jedec().doOperation(DG_MODE_VERIFY, "Verifying..."), 1);
    const LogicCells& cells = logicCells();
    EXPECT_EQ(programmer::loadU16(cells.row), 33);
    EXPECT_EQ(programmer::loadU16(cells.column), 0);
    EXPECT_EQ(programmer::loadU32(cells.fuseType), 3u); // the last record is of code 3
    EXPECT_EQ(programmer::loadU32(cells.mode), static_cast<std::uint32_t>(DG_MODE_VERIFY));
}

} // namespace
