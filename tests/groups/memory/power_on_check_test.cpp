// The memory power-on check: the insertion test with its Retry/Ignore/Abort box, and the ID
// check with its own, once a command unless ignored.
#include "mem_fixture.h"

#include "groups/options/option_bits.h"
#include "tests/groups/insertion_answers.h"
#include "tests/param_name.h"

namespace {

using namespace memtest;
using namespace groups;

using grouptest::InsertionCase;
using grouptest::kPoorContact;

const char* const kIdQuestion = "Device ID unmatched, do you want to retry ?";

class MemGroupPowerOnInsertion : public MemGroupTest, public ::testing::WithParamInterface<InsertionCase> {};

TEST_P(MemGroupPowerOnInsertion, AsksRetryIgnoreAbortAndLogsThePoorContact)
{
    const InsertionCase& c = GetParam();
    ASSERT_TRUE(build(kSound, true));
    setOptions(DG_MOPT_INSERTION_TEST, 0, 0xFF);
    ASSERT_TRUE(sim.firmware().insertChip(testsim::chip("eprom", {}, {0, false, {3, 17}})));
    if (c.seatAtFirstBox)
        services.onBox = [this] { ASSERT_TRUE(sim.firmware().insertChip(testsim::chip("eprom"))); };
    for (std::uint16_t answer : c.answers)
        services.queueBoxAnswer(answer);
    clearRecords();
    EXPECT_EQ(group().powerOnCheck(), c.result);
    EXPECT_EQ(scripted().userBreak(), c.userBreak);
    EXPECT_EQ(services.boxes(ui::kBoxRetryIgnoreAbort), std::vector<std::string>(c.answers.size(), kPoorContact));
    EXPECT_EQ(services.logLines(LogKind::Error), std::vector<std::string>(c.answers.size(), kPoorContact));
    EXPECT_EQ(group().powered(), c.result);
}

INSTANTIATE_TEST_SUITE_P(Answers, MemGroupPowerOnInsertion, ::testing::ValuesIn(grouptest::kInsertionCases), testnames::printed);

TEST_F(MemGroupTest, ASeatedDeviceAsksNothing)
{
    ASSERT_TRUE(build(kSound));
    setOptions(DG_MOPT_INSERTION_TEST | DG_MOPT_ID_CHECK, 0, 0xFF);
    ASSERT_TRUE(sim.firmware().insertChip(testsim::chip("eprom")));
    clearRecords();
    EXPECT_EQ(group().powerOnCheck(), 1);
    EXPECT_TRUE(services.callsOf(Kind::Box).empty());
    EXPECT_TRUE(services.callsOf(Kind::Log).empty());
}

struct IdCase {
    const char* name;
    std::vector<std::uint16_t> answers;
    int result;
    int checks;
};

void PrintTo(const IdCase& c, std::ostream* out) { *out << c.name; }

class MemGroupPowerOnId : public MemGroupTest, public ::testing::WithParamInterface<IdCase> {};

TEST_P(MemGroupPowerOnId, PowersOffAndAsksOnAMismatch)
{
    const IdCase& c = GetParam();
    ScriptedMemGroup::idAnswers = {0};
    ASSERT_TRUE(build(kSound, true));
    setOptions(DG_MOPT_ID_CHECK, 0, 0xFF);
    for (std::uint16_t answer : c.answers)
        services.queueBoxAnswer(answer);
    clearRecords();
    EXPECT_EQ(group().powerOnCheck(), c.result);
    EXPECT_EQ(ScriptedMemGroup::idChecks, c.checks);
    EXPECT_EQ(services.boxes(ui::kBoxRetryIgnoreAbort), std::vector<std::string>{kIdQuestion});
    const auto kinds = services.kinds();
    const auto box = std::find(kinds.begin(), kinds.end(), Kind::Box);
    EXPECT_NE(std::find(kinds.begin(), box, Kind::CloseWork), box);
    EXPECT_EQ(group().powered(), c.result);
}

INSTANTIATE_TEST_SUITE_P(Answers, MemGroupPowerOnId,
                         ::testing::Values(IdCase{"Retry", {ui::kCmYes}, 1, 2}, IdCase{"Ignore", {ui::kCmNo}, 1, 1},
                                           IdCase{"Abort", {ui::kCmCancel}, 0, 1}),
                         testnames::printed);

// A device found not blank is powered off for the question, and powered on again to program:
// the ID check runs again unless it was ignored.
TEST_F(MemGroupTest, AnIgnoredIdCheckDoesNotRunAgainInTheCommand)
{
    for (const auto& [first, checks] : {std::pair{0, 1}, std::pair{1, 2}}) {
        ScriptedMemGroup::idAnswers = {first};
        ScriptedMemGroup::idChecks = 0;
        ASSERT_TRUE(build(kDirtyNoErase, true));
        setOptions(DG_MOPT_ID_CHECK | DG_MOPT_BLANK_CHECK | DG_MOPT_PROGRAM, 0, 0xFF);
        if (first == 0)
            services.queueBoxAnswer(ui::kCmNo); // ignore the mismatch
        services.queueBoxAnswer(ui::kCmOK);     // program all the same
        EXPECT_EQ(program(), 1) << first;
        EXPECT_EQ(ScriptedMemGroup::idChecks, checks) << first;
    }
}

} // namespace
