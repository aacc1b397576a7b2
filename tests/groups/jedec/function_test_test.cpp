// The function test against a simple PLD holding the AND-NOT file's cells (pin 19 = pin 2 AND
// pin 3, pin 18 = NOT pin 4, the other outputs low): real vectors passing at each supply, a wrong
// expectation, a supply outside the chip's window and a chip turned round.
#include "jedec_fixture.h"

#include "buffers/vectors.h"
#include "groups/logic/logic_cells.h"
#include "programmer/devcode/var.h"
#include "programmer/records/kernel_status.h"
#include "tests/param_name.h"

namespace {

using namespace jedectest;
using namespace groups;

constexpr int kVectors = 10;

// Vector i drives pins 2 to 5 with the bits of i and expects what the chip computes; swapped,
// it expects pins 18 and 19 the wrong way.
std::string vectorOf(int i, bool swapped = false)
{
    std::string v = "X00000000NXLLLLLLLLN";
    for (int b = 0; b < 4; ++b)
        v[static_cast<std::size_t>(1 + b)] = (i >> b) & 1 ? '1' : '0';
    const bool pin19 = (i & 3) == 3, pin18 = (i & 4) == 0;
    v[17] = pin18 != swapped ? 'H' : 'L';
    v[18] = pin19 != swapped ? 'H' : 'L';
    return v;
}

class LogicFunctionTest : public JedecTest {
protected:
    // The ATF16V8B with the file loaded, its cells in the chip, and ten vectors of which vector
    // `wrong` (0: none) expects pins 18 and 19 the wrong way.
    void prepare(simulator::ChipParams params = {}, simulator::Placement placement = {}, int wrong = 0)
    {
        ASSERT_TRUE(select("ATMEL", kAtf16v8b.device));
        ASSERT_EQ(loadFile(kAndNotFile), 1);
        auto setup = testsim::chip(kAtf16v8b.chip, std::move(params), std::move(placement));
        setup.contents = pld16v8Contents(bufferBytes());
        ASSERT_TRUE(sim.firmware().insertChip(setup));
        pins = kAtf16v8b.pins;
        buffers::TVectors& vectors = *group().vectors();
        vectors.reset(20);
        for (int i = 0; i < kVectors; ++i)
            vectors.append(vectorOf(i, i + 1 == wrong));
        options().checkValues = 0;
        options().radio = {};
        clearRecords();
    }
    void setRadios(std::uint16_t voltage, std::uint16_t display = 0)
    {
        options().radio[0] = voltage;
        options().radio[1] = display;
    }
    static std::int32_t vcc() { return logicCells().vcc->parameter; }
};

struct RadioCase {
    const char* name;
    std::uint16_t voltage;
    std::vector<const char*> titles;
};

void PrintTo(const RadioCase& c, std::ostream* out) { *out << c.name; }

class LogicFunctionTestRadios : public LogicFunctionTest, public ::testing::WithParamInterface<RadioCase> {};

// Every vector passes at each supply the radio chooses, with Cancel polled at vectors 0, 4, 8.
TEST_P(LogicFunctionTestRadios, EveryVectorPassesAtEachSupply)
{
    const RadioCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(prepare());
    setRadios(c.voltage);
    EXPECT_EQ(group().runFunctionTest(), 1);
    std::vector<std::string> lines;
    for (const char* title : c.titles) {
        lines.push_back(title);
        lines.push_back("Total 10 vectors, 10 passed 0 error !");
    }
    EXPECT_EQ(logLines(), lines);
    EXPECT_EQ(services.callsOf(Kind::PollWork).size(), 3 * c.titles.size());
    EXPECT_EQ(vcc(), 500);
    EXPECT_TRUE(sim.violations().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Supplies, LogicFunctionTestRadios,
    ::testing::Values(RadioCase{"FivePercent", 0, {"Function testing at 4.75V", "Function testing at 5.25V"}},
                      RadioCase{"TenPercent", 1, {"Function testing at 4.5V", "Function testing at 5.5V"}},
                      RadioCase{"Nominal", 2, {"Function testing at 5V"}}),
    testnames::printed);

// A wrong expectation of the third vector: its pins, the expected and read vectors and the
// markers, and the test fails after the summary.
TEST_F(LogicFunctionTest, AWrongExpectationFailsTheTest)
{
    ASSERT_NO_FATAL_FAILURE(prepare({}, {}, 3));
    setRadios(2);
    services.queueOfferNextAnswer(0);
    EXPECT_EQ(group().runFunctionTest(), 0);
    std::string markers(20, ' ');
    markers[17] = markers[18] = '^';
    EXPECT_EQ(logLines(), (std::vector<std::string>{"Function testing at 5V", "Error at pin 18,19 !",
                                                    "Expected 0003 :" + vectorOf(2, true),
                                                    "Result   0003 :" + vectorOf(2), "               " + markers,
                                                    "Total 10 vectors, 9 passed 1 error !"}));
    EXPECT_EQ(vcc(), 500);
}

// Outside the chip's supply window its outputs float: every output pin fails, the command fails.
TEST_F(LogicFunctionTest, OutputsFloatOutsideTheChipsWindow)
{
    ASSERT_NO_FATAL_FAILURE(prepare({{"window", {480, 520}}}));
    setRadios(0);
    for (int i = 0; i < kVectors; ++i)
        services.queueOfferNextAnswer(0);
    EXPECT_EQ(command(DG_CMD_FUNCTION_TEST), 0);
    EXPECT_EQ(services.logLines(LogKind::Error),
              std::vector<std::string>(kVectors, "Error at pin 12,13,14,15,16,17,18,19 !"));
    EXPECT_EQ(services.logLines(LogKind::Step).back(), "Total 10 vectors, 0 passed 10 error !");
    EXPECT_EQ(sim.firmware().lamp(), wire::kLampFail);
    EXPECT_EQ(vcc(), 500);
}

// Turned round, the chip's ground sits on the supply: the over-current the simulator reports
// stops the test before any vector, the status cleared and the supply off.
TEST_F(LogicFunctionTest, AChipTurnedRoundIsReportedBackwards)
{
    ASSERT_NO_FATAL_FAILURE(prepare({}, {0, true, {}}));
    setRadios(2);
    EXPECT_EQ(group().runFunctionTest(), 0);
    EXPECT_EQ(services.logLines(LogKind::Error),
              std::vector<std::string>{"Device inserted backwards or damaged already!"});
    EXPECT_TRUE(services.logLines(LogKind::Step).empty());
    EXPECT_EQ(programmer::kernelStatusWord(), programmer::KST_OK);
    EXPECT_EQ(sim.firmware().socket().volts(line(20)), 0);
    EXPECT_FALSE(sim.firmware().socket().powered());
    EXPECT_EQ(vcc(), 500);
}

} // namespace
