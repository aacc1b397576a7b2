// The program sequence the operation options steer: blank check, the question or the erase for
// a device that is not blank, program, verify, protect, and the serial number.
#include "mem_fixture.h"

#include "groups/base/group_commands.h"
#include "groups/options/option_bits.h"
#include "tests/param_name.h"

namespace {

using namespace memtest;
using namespace groups;

constexpr std::uint32_t kSteps = DG_MOPT_BLANK_CHECK | DG_MOPT_PROGRAM | DG_MOPT_VERIFY;
const std::vector<std::string> kNotBlank = {"Blank checking...", "Device is not blank !", "Blank state    : FF",
                                            "Device data    : 00", "Stop at device address : (hex)0, (dec)0 "};
const char* const kQuestion = "Device is not blank, do you still want to program ?";

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct SequenceCase {
    const char* name;
    std::uint16_t device;
    std::uint32_t checks;
    std::vector<std::uint16_t> answers; // to the question, when it is asked
    int result;
    std::vector<std::string> lines;
    std::size_t erases, protects;
};

void PrintTo(const SequenceCase& c, std::ostream* out) { *out << c.name; }

class MemGroupProgram : public MemGroupTest, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(MemGroupProgram, RunsTheStepsTheOptionsAskFor)
{
    const SequenceCase& c = GetParam();
    ASSERT_TRUE(build(c.device));
    setOptions(c.checks, 0, 0xFF);
    for (std::uint16_t answer : c.answers)
        services.queueBoxAnswer(answer);
    clearRecords();
    EXPECT_EQ(program(), c.result);
    EXPECT_EQ(logLines(), c.lines);
    const auto boxes = services.callsOf(Kind::Box);
    ASSERT_EQ(boxes.size(), c.answers.size());
    if (!boxes.empty()) {
        EXPECT_EQ(boxes[0].text, kQuestion);
        // The socket is off before the question.
        const auto kinds = services.kinds();
        const auto box = std::find(kinds.begin(), kinds.end(), Kind::Box);
        EXPECT_NE(std::find(kinds.begin(), box, Kind::CloseWork), box);
    }
    EXPECT_EQ(markers('E', 'R'), c.erases);
    EXPECT_EQ(markers('P', 'R'), c.protects);
    EXPECT_EQ(group().powered(), 0);
    const auto steps = services.logLines(LogKind::Step);
    for (const std::string line : {"Erasing...", "Programming complete."})
        EXPECT_EQ(std::count(c.lines.begin(), c.lines.end(), line), std::count(steps.begin(), steps.end(), line)) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Table, MemGroupProgram,
    ::testing::Values(
        SequenceCase{"BlankChipEveryStep", kSound, kSteps | DG_MOPT_PROTECT, {}, 1,
                     {"Blank checking...", "Programming...", "Verifying at 5", "Memory protecting...",
                      "Programming complete."},
                     0, 1},
        SequenceCase{"NotBlankCancelled", kDirtyNoErase, kSteps, {ui::kCmCancel}, 0, kNotBlank, 0, 0},
        SequenceCase{"NotBlankProgrammedAfterOK", kDirtyNoErase, kSteps, {ui::kCmOK}, 1,
                     kNotBlank + std::vector<std::string>{"Programming...", "Verifying at 5", "Programming complete."}, 0, 0},
        SequenceCase{"NotBlankErasedAfterOK", kDirty, kSteps, {ui::kCmOK}, 1,
                     kNotBlank + std::vector<std::string>{"Erasing...", "Programming...", "Verifying at 5",
                                                          "Programming complete."},
                     1, 0},
        SequenceCase{"AutoEraseAsksNothing", kDirty, kSteps | DG_MOPT_AUTO_ERASE, {}, 1,
                     kNotBlank + std::vector<std::string>{"Erasing...", "Programming...", "Verifying at 5",
                                                          "Programming complete."},
                     1, 0},
        SequenceCase{"AutoEraseWithoutEraseFunction", kDirtyNoErase, kSteps | DG_MOPT_AUTO_ERASE, {}, 1,
                     kNotBlank + std::vector<std::string>{"Programming...", "Verifying at 5", "Programming complete."}, 0, 0},
        SequenceCase{"AutoEraseWithoutBlankCheck", kSound, DG_MOPT_PROGRAM | DG_MOPT_AUTO_ERASE, {}, 1,
                     {"Erasing...", "Programming...", "Programming complete."}, 1, 0},
        SequenceCase{"ProtectOnly", kSound, DG_MOPT_PROTECT, {}, 1, {"Memory protecting...", "Programming complete."}, 0, 1}),
    testnames::printed);

class MemGroupAutoIncrement : public MemGroupTest {};

TEST_F(MemGroupAutoIncrement, LogsTheNumberProgrammedThenPutsTheNextInTheBuffer)
{
    ASSERT_TRUE(build(kSound));
    setOptions(DG_MOPT_PROGRAM | DG_MOPT_AUTO_INCREMENT, 0, 0xFF);
    options().radio[1] = 2; // ASCII decimal
    options().num[3] = 0x13;
    options().num[4] = 0x10;
    options().num[5] = 1;
    fillBuffer(0);
    deviceBuffer().write(reinterpret_cast<const std::uint8_t*>("0199"), 0x10, 4);
    std::string status;
    group().autoIncrementText(status);
    EXPECT_EQ(status, "Cur.Auto.Inc.Data = 0199");
    clearRecords();
    EXPECT_EQ(program(), 1);
    EXPECT_EQ(logLines(), (std::vector<std::string>{"Programming...", "Programming complete.", "Auto. Increment Data = 0199"}));
    char digits[5] = {};
    deviceBuffer().read(reinterpret_cast<std::uint8_t*>(digits), 0x10, 4);
    EXPECT_STREQ(digits, "0200");
    const auto sums = services.callsOf(Kind::SetDevViewChecksum);
    ASSERT_EQ(sums.size(), 1u);
    EXPECT_EQ(sums[0].a, static_cast<std::uint32_t>('0' + '2' + '0' + '0'));
    const auto kinds = services.kinds();
    const auto sum = std::find(kinds.begin(), kinds.end(), Kind::SetDevViewChecksum);
    EXPECT_EQ(std::vector<Kind>(sum + 1, sum + 3), (std::vector<Kind>{Kind::MarkDevViewEdited, Kind::RedrawDevView}));
    group().autoIncrementText(status);
    EXPECT_EQ(status, "Cur.Auto.Inc.Data = 0200");
}

TEST_F(MemGroupAutoIncrement, ANumberOutsideTheBufferIsLeftOut)
{
    ASSERT_TRUE(build(kSound));
    setOptions(DG_MOPT_PROGRAM | DG_MOPT_AUTO_INCREMENT, 0, 0xFF);
    options().radio[1] = 2;
    options().num[3] = 0x100; // one past the buffer
    options().num[4] = 0xFD;
    fillBuffer('7');
    clearRecords();
    EXPECT_EQ(program(), 1);
    EXPECT_EQ(logLines(), (std::vector<std::string>{"Programming...", "Programming complete."}));
    EXPECT_TRUE(services.callsOf(Kind::SetDevViewChecksum).empty());
    EXPECT_EQ(deviceBuffer().sum(0, 0xFF), 0x100u * '7');
}

TEST_F(MemGroupAutoIncrement, TheStatusTextIsEmptyWithTheOptionOff)
{
    ASSERT_TRUE(build(kSound));
    setOptions(DG_MOPT_PROGRAM, 0, 0xFF);
    std::string status = "old";
    group().autoIncrementText(status);
    EXPECT_EQ(status, "");
}

} // namespace
