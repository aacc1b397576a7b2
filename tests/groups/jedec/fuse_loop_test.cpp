// The JEDEC walk on a simple PLD with the family's own functions: one read command a used record,
// none for an unused one, DEVRESET (edit mode left) only after a walk that ran to its end or
// stopped at a difference.
#include "jedec_fixture.h"

#include "groups/base/operation_modes.h"
#include "tests/param_name.h"

namespace {

using namespace jedectest;
using namespace groups;

class JedLogFuseLoop : public JedecTest {
protected:
    int blankCheck() { return group().doOperation(DG_MODE_BLANK_CHECK, "Blank checking..."); }
    std::vector<std::uint32_t> workRange() const
    {
        const auto ranges = services.callsOf(Kind::WorkRange);
        EXPECT_EQ(ranges.size(), 1u);
        return ranges.empty() ? std::vector<std::uint32_t>{} : std::vector<std::uint32_t>{ranges[0].a, ranges[0].b, ranges[0].c};
    }
    std::size_t steps() const { return services.callsOf(Kind::WorkStep).size(); }
    bool editing() const { return editVolts() >= simulator::SimplePld::kEditVolts; }
};

struct BlankCase {
    const char* name;
    const char* family; // null: the sample family
    bool programmed;    // every cell 0
    int result;
    std::uint32_t rows;
    std::size_t steps;
    unsigned long commands; // the chip's
    std::vector<std::string> errors;
};

void PrintTo(const BlankCase& c, std::ostream* out) { *out << c.name; }

class JedLogFuseLoopBlank : public JedLogFuseLoop, public ::testing::WithParamInterface<BlankCase> {};

TEST_P(JedLogFuseLoopBlank, ReadsEachUsedRecordAndResets)
{
    const BlankCase& c = GetParam();
    if (c.family)
        copy(c.family, "GB_____");
    ASSERT_TRUE(select("ATMEL", kAtf16v8b.device));
    auto setup = testsim::chip(kAtf16v8b.chip);
    if (c.programmed)
        setup.contents.assign(simulator::findPldKind(kAtf16v8b.chip)->contentBytes(), 0x00);
    ASSERT_TRUE(sim.firmware().insertChip(setup));
    pins = kAtf16v8b.pins;
    clearRecords();
    EXPECT_EQ(blankCheck(), c.result);
    EXPECT_EQ(workRange(), (std::vector<std::uint32_t>{c.rows, 0, 1}));
    EXPECT_EQ(steps(), c.steps);
    EXPECT_EQ(pld().commands(), c.commands);
    EXPECT_EQ(services.logLines(LogKind::Error), c.errors);
    EXPECT_TRUE(sim.firmware().socket().powered());
    EXPECT_FALSE(editing()); // DEVRESET ran
    EXPECT_TRUE(sim.violations().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Chips, JedLogFuseLoopBlank,
    ::testing::Values(BlankCase{"SampleMapOnABlankChip", nullptr, false, 1, 34, 34, 34, {}},
                      BlankCase{"AnUnusedRecordSendsNothing", VOSKAR_UNUSED_RECORD_FAMILY, false, 1, 3, 3, 2, {}},
                      BlankCase{"AProgrammedChipIsNotBlank", nullptr, true, 0, 34, 0, 1, {"Device is not blank !"}}),
    testnames::printed);

// Cancel after row 0: the walk ends at once, in edit mode.
TEST_F(JedLogFuseLoop, CancelAfterRowZeroSkipsTheReset)
{
    ASSERT_NO_FATAL_FAILURE(start(kAtf16v8b));
    services.cancelAtPoll(1);
    clearRecords();
    EXPECT_EQ(blankCheck(), 0);
    EXPECT_EQ(steps(), 1u);
    EXPECT_EQ(pld().commands(), 1u);
    EXPECT_EQ(services.logLines(LogKind::Error), std::vector<std::string>{"User break !"});
    EXPECT_EQ(group().userBreak(), 1);
    EXPECT_TRUE(editing());
}

// A link that dies mid-walk ends it without DEVRESET; the power-off reports it once.
TEST_F(JedLogFuseLoop, ALinkDyingMidWalkIsReportedOnceAtPowerOff)
{
    ASSERT_NO_FATAL_FAILURE(start(kAtf16v8b));
    ASSERT_EQ(command(DG_CMD_BLANK_CHECK), 1); // the first command loads the configuration image
    clearRecords();
    ASSERT_EQ(command(DG_CMD_BLANK_CHECK), 1);
    takeLog();
    const auto strobes = static_cast<long>(sim.strobes().size());
    clearRecords();
    sim.faults().diesAfterStrobes = strobes / 2;
    EXPECT_EQ(command(DG_CMD_BLANK_CHECK), 0);
    EXPECT_GT(steps(), 1u);
    EXPECT_LT(steps(), 33u);
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"Blank checking...", "VOSKAR-MX power off or disconnected from PC !"}));
    EXPECT_EQ(services.logLines(LogKind::Notice), std::vector<std::string>{"VOSKAR-MX power off or disconnected from PC !"});
    EXPECT_TRUE(editing());
}

} // namespace
