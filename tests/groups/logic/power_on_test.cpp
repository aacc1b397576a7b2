// The logic power-on check: the insertion test with its Retry/Ignore/Abort box, once a command
// when ignored, and a scan the link does not answer.
#include "logic_fixture.h"

#include "groups/options/option_bits.h"
#include "tests/groups/insertion_answers.h"
#include "tests/param_name.h"

namespace {

using namespace logictest;
using namespace groups;

using grouptest::InsertionCase;
using grouptest::kPoorContact;

class LogicPowerOn : public LogicGroupTest, public ::testing::WithParamInterface<InsertionCase> {};

TEST_P(LogicPowerOn, AsksRetryIgnoreAbortAndLogsThePoorContact)
{
    const InsertionCase& c = GetParam();
    ASSERT_TRUE(build(kProbeDevice));
    setOptions(DG_LOPT_INSERTION_TEST);
    ASSERT_TRUE(sim.firmware().insertChip(testsim::passive(20, {.lifted = {3, 17}})));
    if (c.seatAtFirstBox)
        services.onBox = [this] { ASSERT_TRUE(sim.firmware().insertChip(testsim::passive(20))); };
    for (std::uint16_t answer : c.answers)
        services.queueBoxAnswer(answer);
    clearRecords();
    EXPECT_EQ(group().powerOnCheck(), c.result);
    EXPECT_EQ(group().userBreak(), c.userBreak);
    EXPECT_EQ(services.boxes(ui::kBoxRetryIgnoreAbort), std::vector<std::string>(c.answers.size(), kPoorContact));
    EXPECT_EQ(services.logLines(LogKind::Error), std::vector<std::string>(c.answers.size(), kPoorContact));
    EXPECT_EQ(services.logLines(LogKind::Notice), (c.result ? std::vector<std::string>{"POWERON 0"}
                                                            : std::vector<std::string>{}));
}

INSTANTIATE_TEST_SUITE_P(Answers, LogicPowerOn, ::testing::ValuesIn(grouptest::kInsertionCases), testnames::printed);

// The not-blank question powers the socket off; programming powers it up again, and asks about
// the contact again unless it was ignored.
TEST_F(LogicGroupTest, AnIgnoredInsertionTestDoesNotRunAgainInTheCommand)
{
    ASSERT_TRUE(build(kProbeDevice));
    setOptions(DG_LOPT_INSERTION_TEST | DG_LOPT_BLANK_CHECK | DG_LOPT_PROGRAM);
    ASSERT_TRUE(sim.firmware().insertChip(testsim::passive(20, {.lifted = {3, 17}})));
    ProbeLogicGroup::script[DG_MODE_BLANK_CHECK] = {{0, true}};
    services.queueBoxAnswer(ui::kCmNo); // ignore the contact
    services.queueBoxAnswer(ui::kCmOK); // program all the same
    clearRecords();
    EXPECT_EQ(run(DG_CMD_PROGRAM), 1);
    EXPECT_EQ(services.boxes(ui::kBoxRetryIgnoreAbort), std::vector<std::string>{kPoorContact});
    // The next command tests the contact again.
    clearRecords();
    services.queueBoxAnswer(ui::kCmCancel);
    EXPECT_EQ(run(DG_CMD_PROGRAM), 0);
    EXPECT_EQ(services.boxes(ui::kBoxRetryIgnoreAbort), std::vector<std::string>{kPoorContact});
}

TEST_F(LogicGroupTest, AScanTheLinkDoesNotAnswerReadsTimeOut)
{
    ASSERT_TRUE(build(kProbeDevice));
    setOptions(DG_LOPT_INSERTION_TEST);
    sim.faults().disconnected = true;
    services.queueBoxAnswer(ui::kCmCancel);
    clearRecords();
    EXPECT_EQ(group().powerOnCheck(), 0);
    EXPECT_EQ(services.boxes(ui::kBoxRetryIgnoreAbort), std::vector<std::string>{"Time-Out error !"});
    EXPECT_EQ(services.logLines(LogKind::Error), std::vector<std::string>{"Time-Out error !"});
}

} // namespace
