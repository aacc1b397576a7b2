// Verification at the bound verify supplies, in order, with the nominal supply back afterwards.
#include "logic_fixture.h"

#include "programmer/devcode/var.h"
#include "tests/param_name.h"

namespace {

using namespace logictest;
using namespace groups;

// The verify cells to bind, the scripted answers, and the supplies and titles that must follow
// from them.
struct VoltageCase {
    const char* name;
    std::vector<std::string> verifyCells; // cells 0, 1, ... (VerifyVCC2 holds 0)
    std::deque<ProbeLogicGroup::Answer> answers;
    int result;
    std::vector<std::int32_t> supplies;
    std::vector<std::string> titles;
};

void PrintTo(const VoltageCase& c, std::ostream* out) { *out << c.name; }

class LogicVerifyVoltages : public LogicGroupTest, public ::testing::WithParamInterface<VoltageCase> {};

TEST_P(LogicVerifyVoltages, VerifiesAtEachBoundSupplyAndRestoresTheNominal)
{
    const VoltageCase& c = GetParam();
    // Needed before build(), since the cells are bound while the group is set up. The script is
    // read only when the command runs and can follow later.
    ProbeLogicGroup::verifyCells = c.verifyCells;
    ASSERT_TRUE(build(kProbeDevice));
    setOptions(0);
    ProbeLogicGroup::script[DG_MODE_VERIFY] = c.answers;
    clearRecords();
    EXPECT_EQ(run(DG_CMD_VERIFY), c.result);
    EXPECT_EQ(ProbeLogicGroup::supplies, c.supplies);
    EXPECT_EQ(services.logLines(LogKind::Detail), c.titles);
    // Holds after a failed pass too: the nominal supply comes back whatever the result.
    EXPECT_EQ(logicCells().vcc->parameter, 500);
}

// The list order decides the slots, giving 450, 0 and 550. The zero in the middle shows that a gap
// is skipped and does not end the run.
const std::vector<std::string> kSpread = {"_VAR_VerifyVCC0", "_VAR_VerifyVCC2", "_VAR_VerifyVCC1"};

// A failure at 450 leaves 550 untried. With no cell bound, or only zero ones, there is one pass at
// the nominal 500 under the plain title.
INSTANTIATE_TEST_SUITE_P(
    Cells, LogicVerifyVoltages,
    ::testing::Values(
        VoltageCase{"NonZeroCellsInOrder", kSpread, {}, 1, {450, 550}, {"Verifying at 4.5V", "Verifying at 5.5V"}},
        VoltageCase{"AFailureStopsAtItsSupply", kSpread, {{0, false}}, 0, {450}, {"Verifying at 4.5V"}},
        VoltageCase{"NoneBound", {}, {}, 1, {500}, {"Verifying..."}},
        VoltageCase{"BoundButAllZero", {"_VAR_VerifyVCC2"}, {}, 1, {500}, {"Verifying..."}}),
    testnames::printed);

} // namespace
