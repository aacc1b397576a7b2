// The function test's supplies, drive levels, titles and Cancel polls, on vectors that expect
// nothing of the socket (all N), and its refusals of a missing or mismatched vector list.
#include "logic_fixture.h"

#include "buffers/vectors.h"
#include "programmer/devcode/var.h"
#include "tests/param_name.h"

#include <algorithm>

namespace {

using namespace logictest;
using namespace groups;

const std::string kPassing(20, 'N');
const std::string kAllPassed = "Total 10 vectors, 10 passed 0 error !";

// One setting of the voltage radio with the log, supply codes and drive levels it must give. A
// setting with two passes has two levels, one for each.
struct SupplyCase {
    const char* name;
    std::uint16_t voltage;
    std::vector<std::string> lines;
    // The same codes are expected on DAC 2, as both supply drivers move together.
    std::vector<int> supplyCodes; // DAC 1, in order
    std::vector<int> levels;
};

void PrintTo(const SupplyCase& c, std::ostream* out) { *out << c.name; }

class LogicVectorRun : public LogicGroupTest, public ::testing::WithParamInterface<SupplyCase> {
protected:
    // Picks the codes sent to one channel. A packet is command, channel, code; one of another
    // length is passed over.
    std::vector<int> dacCodes(int channel) const
    {
        std::vector<int> codes;
        for (const auto& p : packets(wire::cmd::kSetDac))
            if (p.size() == 3 && p[1] == channel)
                codes.push_back(p[2]);
        return codes;
    }
    // The DAC and wait packets in the order sent, as "dac channel code" and "wait us".
    std::vector<std::string> supplySteps() const
    {
        std::vector<std::string> steps;
        // A wait packet carries its count low byte first, in units of 100 us: bytes 0xF4 and 0x01
        // make 500, so the step reads "wait 50000". DAC and wait packets stay in one list because
        // their order is what the test checks.
        for (const auto& p : packets()) {
            if (p.size() == 3 && p[0] == wire::cmd::kSetDac)
                steps.push_back("dac " + std::to_string(p[1]) + " " + std::to_string(p[2]));
            else if (p.size() == 3 && p[0] == wire::cmd::kLongWait)
                steps.push_back("wait " + std::to_string((p[1] | p[2] << 8) * 100));
        }
        return steps;
    }
    // One level per pass. The checked at() turns a packet without a level byte into a test
    // failure.
    std::vector<int> levels() const
    {
        std::vector<int> out;
        for (const auto& p : packets(wire::cmd::kDriveLevel))
            out.push_back(p.at(1));
        return out;
    }
};

TEST_P(LogicVectorRun, RunsEachPassAtItsSupplyAndRestoresTheNominal)
{
    const SupplyCase& c = GetParam();
    ASSERT_TRUE(build(kProbeDevice));
    setOptions(0, c.voltage);
    // Ten vectors reach the third poll of a pass, at vector 8.
    probe().addVectors(std::vector<std::string>(10, kPassing));
    clearRecords();
    EXPECT_EQ(group().runFunctionTest(), 1);
    EXPECT_EQ(logLines(), c.lines);
    EXPECT_EQ(dacCodes(1), c.supplyCodes);
    EXPECT_EQ(dacCodes(2), c.supplyCodes);
    EXPECT_EQ(levels(), c.levels);
    // The number of levels is the number of passes, so a setting with two passes polls 6 times and
    // the nominal one 3 times.
    EXPECT_EQ(services.callsOf(Kind::PollWork).size(), 3 * c.levels.size()); // vectors 0, 4 and 8
    // The parameter holds hundredths of a volt, so 500 is the nominal 5 V. It must be back after
    // the last pass, or the next command would run at the raised supply.
    EXPECT_EQ(logicCells().vcc->parameter, 500);
}

// Between the passes both supply drivers go to 0 for 50 ms, then to the high supply, which
// settles for 10 ms before the vectors.
TEST_F(LogicVectorRun, TheSecondPassMovesTheSupplyThroughZero)
{
    ASSERT_TRUE(build(kProbeDevice));
    // Voltage radio 0 gives two passes, 4.75 V and then 5.25 V, and so a move between them.
    setOptions(0, 0);
    probe().addVectors(std::vector<std::string>(4, kPassing));
    clearRecords();
    ASSERT_EQ(group().runFunctionTest(), 1);
    const std::vector<std::string> move = {"dac 1 0", "dac 2 0", "wait 50000", "dac 1 65", "dac 2 65", "wait 10000"};
    // The six steps must follow one another with no other DAC or wait packet between them; what
    // comes before or after is left open. Code 65 is the one the 5.25 V pass uses.
    const std::vector<std::string> steps = supplySteps();
    EXPECT_NE(std::search(steps.begin(), steps.end(), move.begin(), move.end()), steps.end()) << testing::PrintToString(steps);
}

// Radio 0 takes 5 V down and up by 5 percent, to 4.75 V and 5.25 V; radio 1 does so by 10 percent,
// to 4.5 V and 5.5 V; radio 2 runs once at 5 V. The low pass comes first. Each pass ends with code
// 0, so two passes give four codes and one gives two.
INSTANTIATE_TEST_SUITE_P(
    Radios, LogicVectorRun,
    ::testing::Values(SupplyCase{"FivePercent", 0,
                                 {"POWEROFF 0", "Function testing at 4.75V", kAllPassed, "Function testing at 5.25V",
                                  kAllPassed},
                                 {60, 0, 65, 0},
                                 {12, 13}},
                      SupplyCase{"TenPercent", 1,
                                 {"POWEROFF 0", "Function testing at 4.5V", kAllPassed, "Function testing at 5.5V",
                                  kAllPassed},
                                 {58, 0, 68, 0},
                                 {11, 14}},
                      SupplyCase{"Nominal", 2, {"POWEROFF 0", "Function testing at 5V", kAllPassed}, {63, 0}, {13}}),
    testnames::printed);

TEST_F(LogicGroupTest, StepByStepOffersNextPerVectorAndCancelEndsThePass)
{
    ASSERT_TRUE(build(kProbeDevice));
    // The third value is the display radio; 2 stops after each vector and offers the next.
    setOptions(0, 2, 2);
    probe().addVectors(std::vector<std::string>(10, kPassing));
    // An answer of 0 goes on to the next vector and 1 cancels. The second offer comes after vector
    // 2 has run, so the summary counts 2 passed out of the 10 in the list.
    services.queueOfferNextAnswer(0);
    services.queueOfferNextAnswer(1);
    clearRecords();
    EXPECT_EQ(group().runFunctionTest(), 0);
    EXPECT_EQ(services.callsOf(Kind::OfferNext).size(), 2u);
    EXPECT_EQ(services.logLines(LogKind::Step), std::vector<std::string>{"Total 10 vectors, 2 passed 0 error !"});
    EXPECT_EQ(services.logLines(LogKind::Detail),
              (std::vector<std::string>{"Function testing at 5V", "Expected 0001 :" + kPassing, "Expected 0002 :" + kPassing}));
    // Tells a cancel from a failed test, since both return 0.
    EXPECT_EQ(group().userBreak(), 1);
}

// A failing vector fails the test, after the summary; the lines show its pins and markers.
TEST_F(LogicGroupTest, AFailingVectorFailsTheTestAfterTheSummary)
{
    ASSERT_TRUE(build(kProbeDevice));
    setOptions(0, 2, 0);
    // String index 0 is pin 1, so indices 2 and 11 are reported as pins 3 and 12.
    std::string expectsHigh = kPassing;
    expectsHigh[2] = 'H'; // an empty socket floats: Z is read
    expectsHigh[11] = 'H';
    probe().addVectors({kPassing, expectsHigh});
    // Answers the offer made after the failing vector with "go on", so the run ends by itself and
    // userBreak stays 0.
    services.queueOfferNextAnswer(0);
    clearRecords();
    EXPECT_EQ(group().runFunctionTest(), 0);
    std::string result = kPassing, markers(20, ' ');
    result[2] = result[11] = 'Z';
    markers[2] = markers[11] = '^';
    // The marker line starts with 15 blanks, the length of "Expected 0002 :", which puts each
    // caret under its pin. Vector 1 passed and has no lines with this display setting.
    EXPECT_EQ(logLines(), (std::vector<std::string>{"POWEROFF 0", "Function testing at 5V", "Error at pin 3,12 !",
                                                    "Expected 0002 :" + expectsHigh, "Result   0002 :" + result,
                                                    "               " + markers, "Total 2 vectors, 1 passed 1 error !"}));
    EXPECT_EQ(group().userBreak(), 0);
}

// Both refusals return 1, so a command that includes the function test is not failed by them.
TEST_F(LogicGroupTest, AMissingOrMismatchedVectorListTestsNothing)
{
    struct Case { std::vector<std::string> vectors; std::int16_t width; LogKind kind; const char* line; };
    // The first list has the right width and is empty; the second has a vector, but 24 pins wide
    // for a device of 20. Each case so meets just one of the two checks.
    const Case cases[] = {
        {{}, 20, LogKind::Error, "No test vectors in the buffer !"},
        {{std::string(24, 'N')}, 24, LogKind::Detail, "The pin number of test vectors in the buffer unmatched !"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(build(kProbeDevice));
        // Sets the width of the list apart from the device's pin count, which is what makes the
        // mismatch possible.
        group().vectors()->reset(c.width);
        probe().addVectors(c.vectors);
        clearRecords();
        EXPECT_EQ(group().runFunctionTest(), 1) << c.line;
        EXPECT_EQ(services.logLines(c.kind), std::vector<std::string>{c.line});
        // The refusal comes before anything is sent to the programmer.
        EXPECT_TRUE(packets().empty()) << c.line;
    }
}

} // namespace
