// The logic program sequence and the erase, secure and read commands: which kernel functions
// run (with the mode cell) and which lines and questions show, in order.
#include "logic_fixture.h"

#include "buffers/buffer.h"
#include "buffers/fusebuf/fuse_map_buffer.h"
#include "groups/options/option_bits.h"
#include "tests/param_name.h"

namespace {

using namespace logictest;
using namespace groups;

using Answer = ProbeLogicGroup::Answer;

const std::string kNotBlank = "box: Device is not blank, do you still want to program ?";
// The lines of one erase with the mode cell at 7. POWERON 7 is left out because it shows only when
// the socket is off at that point: after the not-blank box, which powers it off, but not after an
// auto-erase, where the blank check left it on.
const std::vector<std::string> kEraseRun = {"DEVINIT 7", "ERASE 7", "DEVRESET 7"};
// One vector for a 20-pin device. N expects nothing of its pin, so the vector passes on an empty
// socket.
const std::string kPassing(20, 'N');

// Joins expected lists so the erase lines can be shared between cases. The left operand has to be
// a spelled-out vector, since a braced list cannot stand beside an operator.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One command with its option bits, the answers fed to it and the exact events it must leave. The
// events are compared whole, so an extra line fails a case just as a missing one does.
struct SequenceCase {
    const char* name;
    std::uint16_t command;
    std::uint32_t checks;
    // Functions taken out of the probe's list, so the group is built without them.
    std::vector<StdFunction> unbound;
    // Answers of doOperation by mode, used up from the front; a mode left out succeeds.
    std::map<int, std::deque<Answer>> script;
    // Answers to the boxes in the order they open.
    std::vector<std::uint16_t> boxAnswers;
    int result;
    std::vector<std::string> events;
};

// GoogleTest finds this by the argument's type and prints a failing case by name instead of as raw
// bytes.
void PrintTo(const SequenceCase& c, std::ostream* out) { *out << c.name; }

class LogicSequence : public LogicGroupTest, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(LogicSequence, RunsTheStepsOfItsOptionsInOrder)
{
    const SequenceCase& c = GetParam();
    // Has to come before build(), because the probe binds what is in the list while the group is
    // being set up. The fixture's SetUp restores the full list, so a removal lasts for one case.
    for (StdFunction f : c.unbound)
        std::erase(ProbeLogicGroup::functions, f);
    ASSERT_TRUE(build(kProbeDevice));
    setOptions(c.checks);
    // One vector is enough for the cases that run the function test, hence their "Total 1
    // vectors". The other cases never reach it.
    probe().addVectors({kPassing});
    ProbeLogicGroup::script = c.script;
    for (std::uint16_t answer : c.boxAnswers)
        services.queueBoxAnswer(answer);
    // Drops what building the group recorded, so that the events belong to the command alone.
    clearRecords();
    EXPECT_EQ(run(c.command), c.result);
    EXPECT_EQ(events(), c.events);
}

// Both answers return 0 and differ only in the flag. With it doOperation also clears deviceBlank_,
// and the command goes on to the question or the erase; without it the command ends with no
// question.
const Answer kDataFound{0, true};
const Answer kLinkFailure{0, false};

// The number after a function is the mode cell when it ran: 0 in the blank check, 2 programming, 4
// verify, 7 erase, 8 secure. POWERON shows only where the socket was off. In NotBlankOk the box
// powers it off, so the erase logs POWERON 7 and programming, finding it on, logs none; in
// EraseUnbound no erase runs, so programming logs POWERON 2 itself. The function test does not set
// the cell, which is why its POWEROFF still carries 8 or 4 from the step before.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogicSequence,
    ::testing::Values(
        SequenceCase{"NotBlankOkErasesAndPrograms", DG_CMD_PROGRAM, DG_LOPT_BLANK_CHECK | DG_LOPT_PROGRAM, {},
                     {{0, {kDataFound}}}, {ui::kCmOK}, 1,
                     std::vector<std::string>{"Blank checking...", "POWERON 0", "POWEROFF 0", kNotBlank, "Erasing...",
                                              "POWERON 7"} +
                         kEraseRun + std::vector<std::string>{"Programming...", "POWEROFF 2", "Programming complete."}},
        SequenceCase{"NotBlankCancel", DG_CMD_PROGRAM, DG_LOPT_BLANK_CHECK | DG_LOPT_PROGRAM, {}, {{0, {kDataFound}}},
                     {ui::kCmCancel}, 0,
                     {"Blank checking...", "POWERON 0", "POWEROFF 0", kNotBlank, "POWEROFF 0"}},
        SequenceCase{"LinkFailureInTheBlankCheck", DG_CMD_PROGRAM, DG_LOPT_BLANK_CHECK | DG_LOPT_PROGRAM, {},
                     {{0, {kLinkFailure}}}, {}, 0, {"Blank checking...", "POWERON 0", "POWEROFF 0"}},
        SequenceCase{"BlankCheckOffErasesNothing", DG_CMD_PROGRAM, DG_LOPT_PROGRAM, {}, {}, {}, 1,
                     {"Programming...", "POWERON 2", "POWEROFF 2", "Programming complete."}},
        SequenceCase{"AutoEraseAsksNothing", DG_CMD_PROGRAM, DG_LOPT_BLANK_CHECK | DG_LOPT_PROGRAM | DG_LOPT_AUTO_ERASE,
                     {}, {{0, {kDataFound}}}, {}, 1,
                     std::vector<std::string>{"Blank checking...", "POWERON 0", "Erasing..."} + kEraseRun +
                         std::vector<std::string>{"Programming...", "POWEROFF 2", "Programming complete."}},
        SequenceCase{"EraseUnboundErasesNothing", DG_CMD_PROGRAM, DG_LOPT_BLANK_CHECK | DG_LOPT_PROGRAM, {FUN_ERASE},
                     {{0, {kDataFound}}}, {ui::kCmOK}, 1,
                     {"Blank checking...", "POWERON 0", "POWEROFF 0", kNotBlank, "Programming...", "POWERON 2",
                      "POWEROFF 2", "Programming complete."}},
        SequenceCase{"NoOptionBit", DG_CMD_PROGRAM, 0, {}, {}, {}, 1, {"POWEROFF 0", "Programming complete."}},
        SequenceCase{"SecureThenTheVectors", DG_CMD_PROGRAM,
                     DG_LOPT_PROGRAM | DG_LOPT_SECURE_AFTER_PROGRAM | DG_LOPT_FUNCTION_TEST_AFTER_SECURE, {}, {}, {}, 1,
                     {"Programming...", "POWERON 2", "Security fuse programming...", "DEVINIT 8", "SECU 8",
                      "DEVRESET 8", "POWEROFF 8", "Function testing at 5V", "Total 1 vectors, 1 passed 0 error !",
                      "POWEROFF 8", "Programming complete."}},
        SequenceCase{"SecuUnbound", DG_CMD_PROGRAM, DG_LOPT_PROGRAM | DG_LOPT_SECURE_AFTER_PROGRAM, {FUN_SECU}, {}, {}, 0,
                     {"Programming...", "POWERON 2", "Security fuse programming...", "DEVINIT 8", "POWEROFF 8",
                      "Function code has not been initialized yet !"}},
        SequenceCase{"EraseWithBlankCheck", DG_CMD_ERASE, DG_LOPT_BLANK_CHECK, {}, {}, {ui::kCmOK}, 1,
                     std::vector<std::string>{"box: Are you sure want to erase the device ?", "Erasing...", "POWERON 7"} +
                         kEraseRun + std::vector<std::string>{"Blank checking...", "POWEROFF 0", "Erase complete."}},
        SequenceCase{"Secure", DG_CMD_SECURE, 0, {}, {}, {ui::kCmOK}, 1,
                     {"box: Do you want to secure the device ?", "POWERON 8", "DEVINIT 8", "SECU 8", "DEVRESET 8",
                      "Secure complete.", "POWEROFF 8"}},
        SequenceCase{"VerifyThenTheVectors", DG_CMD_VERIFY, DG_LOPT_FUNCTION_TEST, {}, {}, {}, 1,
                     {"Verifying...", "POWERON 4", "POWEROFF 4", "Function testing at 5V",
                      "Total 1 vectors, 1 passed 0 error !", "POWEROFF 4", "Verify complete."}}),
    testnames::printed);

// A read through the walk converts the records back into the fuse array and shows it as read.
TEST_F(LogicGroupTest, AReadConvertsTheRecordsAndShowsTheDeviceAsRead)
{
    ASSERT_TRUE(build(kWalking));
    setOptions(0);
    buffers::TBuffer& fuses = deviceBuffer();
    // Fuses of 1 throughout give the records a known content before they are built from the array.
    for (std::int32_t a = 0; a < fuses.size(); ++a)
        fuses.setByte(a, 1);
    // The records are made while fuse 0 is still 1. Clearing it afterwards leaves array and
    // records different, so a 1 found after the read can only have come from the records.
    jedec().fuseBuffer()->prepareProgramBuffer();
    fuses.setByte(0, 0); // only the records are read back
    jedec().fuseBuffer()->programBuffer().modified = 0;
    clearRecords();
    EXPECT_EQ(run(DG_CMD_READ), 1);
    EXPECT_EQ(fuses.getByte(0), 1);
    EXPECT_EQ(loads(), 34u);
    // The sum is taken from the array after the read, so a checksum shown before the conversion
    // would not match.
    EXPECT_EQ(services.callsOf(Kind::SetDevViewChecksum).back().a, fuses.fuseSum(0));
    EXPECT_EQ(services.callsOf(Kind::SetDevViewFile).back().text, "Read From Device");
    EXPECT_EQ(services.callsOf(Kind::MarkDevViewEdited).size(), 1u);
    EXPECT_EQ(services.logLines(LogKind::Step), std::vector<std::string>{"Read complete."});
}

TEST_F(LogicGroupTest, EditVectorsOpensTheVectorEditorOnTheGroupsList)
{
    ASSERT_TRUE(build(kWalking));
    clearRecords();
    EXPECT_EQ(group().executeCommand(DG_CMD_EDIT_VECTORS), 1);
    const auto calls = services.callsOf(Kind::VecEdit);
    ASSERT_EQ(calls.size(), 1u);
    // Compares addresses: the editor must work on the group's own list, or its edits would not
    // reach the function test.
    EXPECT_EQ(calls[0].object, group().vectors());
}

} // namespace
