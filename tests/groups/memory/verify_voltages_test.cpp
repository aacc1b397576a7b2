// Verification at the supplies radio 0 chooses, or at the bound verify supplies, with the
// nominal supply back afterwards.
#include "mem_fixture.h"

#include "groups/options/option_bits.h"
#include "tests/param_name.h"

namespace {

using namespace memtest;
using namespace groups;

// Drives a verify command through a scripted memory group and checks the DAC codes sent, the log
// lines and the supply cell afterwards. Each case of the table sets the bound cells and radios,
// the group is built, and the records are cleared so that only the verify run is compared. A
// separate test covers a device whose data does not match. DAC codes count in steps of 0.05 V
// (4.75 V is 95), while the supply cell holds 500 for 5 V.
struct VoltageCase {
    const char* name;
    std::vector<std::string> verifyCells; // bound by the scripted group
    std::uint16_t radio0, radio2;
    std::vector<int> codes;               // DAC 0: power-on (at the first supply), then each pass
    // Holds the lines for the supplies only; the test appends the closing line itself.
    std::vector<std::string> lines;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const VoltageCase& c, std::ostream* out) { *out << c.name; }

class MemGroupVerify : public MemGroupTest, public ::testing::WithParamInterface<VoltageCase> {};

TEST_P(MemGroupVerify, VerifiesAtEachSupplyAndRestoresTheNominal)
{
    const VoltageCase& c = GetParam();
    ScriptedMemGroup::verifyCells = c.verifyCells;
    ASSERT_TRUE(build(kSound, true));
    setOptions(0, 0, 0xFF, c.radio0);
    options().radio[2] = c.radio2;
    // Anything recorded while building would otherwise be counted in the codes and lines compared
    // below.
    clearRecords();
    EXPECT_EQ(run(DG_CMD_VERIFY), 1);
    EXPECT_EQ(vccCodes(), c.codes);
    std::vector<std::string> lines = c.lines;
    lines.push_back("Verify complete.");
    EXPECT_EQ(logLines(), lines);
    EXPECT_EQ(*vccCell(memCells()), 500);
}

// With radio 0 at 0 and no cells bound, 4.75 V and 5.25 V give 95 twice (power-on, first pass) and
// then 105. Bound cells override that choice in the order listed, and radio 2 at 1 reduces even
// bound cells to one pass at 5 V.
INSTANTIATE_TEST_SUITE_P(
    Radios, MemGroupVerify,
    ::testing::Values(VoltageCase{"TwiceFivePercent", {}, 0, 0, {95, 95, 105}, {"Verifying at 4.75", "Verifying at 5.25"}},
                      VoltageCase{"TwiceTenPercent", {}, 1, 0, {90, 90, 110}, {"Verifying at 4.5", "Verifying at 5.5"}},
                      VoltageCase{"Once", {}, 2, 0, {100, 100}, {"Verifying at 5"}},
                      VoltageCase{"BoundCellsInOrder", {"_VAR_VerifyVCC1", "_VAR_VerifyVCC0"}, 0, 0, {110, 110, 90},
                                  {"Verifying at 5.5", "Verifying at 4.5"}},
                      VoltageCase{"BoundCellsOnceAtNominal", {"_VAR_VerifyVCC0", "_VAR_VerifyVCC1"}, 0, 1, {100, 100},
                                  {"Verifying at 5"}}),
    testnames::printed);

// The first byte already differs (55 against 00), so 95 appears for power-on and one pass, 105 is
// never sent and no completion line is logged.
TEST_F(MemGroupTest, AFailedVerifyStopsAtItsSupplyAndRestoresTheNominal)
{
    ASSERT_TRUE(build(kReadsZero));
    setOptions(0, 0, 0xFF, 0);
    fillBuffer(0x55);
    clearRecords();
    EXPECT_EQ(run(DG_CMD_VERIFY), 0);
    EXPECT_EQ(vccCodes(), (std::vector<int>{95, 95}));
    EXPECT_EQ(logLines(), (std::vector<std::string>{"Verifying at 4.75", "Verify error !", "Buffer data    : 55",
                                                    "Device data    : 00", "Stop at device address : (hex)0, (dec)0 "}));
    EXPECT_EQ(*vccCell(memCells()), 500);
}

} // namespace
