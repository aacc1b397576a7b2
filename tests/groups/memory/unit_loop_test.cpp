// The unit loop: block sizes, the blank value of an odd width, failure and stop lines, the
// order of the range, a failing kernel function, Cancel, and the compare listing.
#include "mem_fixture.h"

#include "groups/options/option_bits.h"
#include "programmer/kernel/kernel_status_report.h"
#include "tests/param_name.h"

namespace {

using namespace memtest;
using namespace groups;

struct BlockCase {
    std::uint32_t units;
    std::uint32_t unitBytes;
    std::uint32_t block;
};

void PrintTo(const BlockCase& c, std::ostream* out) { *out << c.units << " x " << c.unitBytes; }

class MemGroupBlockSize : public ::testing::TestWithParam<BlockCase> {};

TEST_P(MemGroupBlockSize, IsAHundredthInWholeUnitsBetweenOneUnitAndTheCap)
{
    const BlockCase& c = GetParam();
    EXPECT_EQ(TMemGroup::blockSize(0, c.units - 1, c.unitBytes), c.block);
    EXPECT_EQ(TMemGroup::blockSize(c.units - 1, 0, c.unitBytes), c.block);
    EXPECT_EQ(c.block % c.unitBytes, 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, MemGroupBlockSize,
                         ::testing::Values(BlockCase{200, 1, 2}, BlockCase{0x100000, 1, 2048},
                                           BlockCase{100000, 3, 2046}, BlockCase{100000, 7, 2044},
                                           BlockCase{10, 1, 1}, BlockCase{10, 2, 2},
                                           BlockCase{0xFFFFFFFF, 32, 2048}),
                         testnames::printed);

class MemGroupUnitLoop : public MemGroupTest {};

TEST_F(MemGroupUnitLoop, ATwelveBitDeviceIsCheckedAgainstItsMaskedBlankValue)
{
    ASSERT_TRUE(build(kTwelveBits));
    setOptions(0, 0, 0xF);
    clearRecords();
    EXPECT_EQ(group().blankCheck(), 0);
    EXPECT_EQ(memCells().dataOut[0], 0xFF);
    EXPECT_EQ(memCells().dataOut[1], 0x0F);
    EXPECT_EQ(services.logLines(LogKind::Error), std::vector<std::string>{"Device is not blank !"});
    EXPECT_EQ(services.logLines(LogKind::Detail),
              (std::vector<std::string>{"Blank checking...", "Blank state    : 0FFF", "Device data    : FFFF",
                                        "Stop at device address : (hex)0, (dec)0 ",
                                        "Stop at buffer address : (hex)0, (dec)0 "}));
    EXPECT_EQ(resets(), 1u);
}

struct StopCase {
    const char* name;
    std::uint16_t device;
    std::uint32_t checks;
    std::vector<std::string> lines; // colour 1 after the start line
};

void PrintTo(const StopCase& c, std::ostream* out) { *out << c.name; }

class MemGroupStopLines : public MemGroupTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(MemGroupStopLines, FollowTheAddressAndDataOptions)
{
    const StopCase& c = GetParam();
    ASSERT_TRUE(build(c.device));
    setOptions(c.checks, 0, static_cast<std::uint32_t>(group().optionDesc().nums[1].maximum));
    clearRecords();
    EXPECT_EQ(group().doOperation(DG_MODE_BLANK_CHECK, "Blank checking..."), 0);
    std::vector<std::string> expected{"Blank checking..."};
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    EXPECT_EQ(services.logLines(LogKind::Detail), expected);
    EXPECT_EQ(services.logLines(LogKind::Error), std::vector<std::string>{"Device is not blank !"});
}

INSTANTIATE_TEST_SUITE_P(
    Options, MemGroupStopLines,
    ::testing::Values(
        StopCase{"Plain", kSixteenBits, 0,
                 {"Blank state    : FFFF", "Device data    : 0000", "Stop at device address : (hex)100, (dec)256 ",
                  "Stop at buffer address : (hex)200, (dec)512 "}},
        StopCase{"DecErrAddr", kSixteenBits, DG_MOPT_DEC_ERR_ADDR,
                 {"Blank state    : FFFF", "Device data    : 0000", "Stop at device address : (hex)ff, (dec)255 ",
                  "Stop at buffer address : (hex)1fe, (dec)510 "}},
        StopCase{"DecErrAddrAtUnit0", kTwelveBits, DG_MOPT_DEC_ERR_ADDR,
                 {"Blank state    : 0FFF", "Device data    : FFFF", "Stop at device address : (hex)ffffffff, (dec)-1 ",
                  "Stop at buffer address : (hex)fffffffe, (dec)-2 "}},
        StopCase{"OmitErrData", kSixteenBits, DG_MOPT_OMIT_ERR_DATA,
                 {"Stop at device address : (hex)100, (dec)256 ", "Stop at buffer address : (hex)200, (dec)512 "}},
        StopCase{"OmitErrAddr", kSixteenBits, DG_MOPT_OMIT_ERR_ADDR, {"Blank state    : FFFF", "Device data    : 0000"}},
        StopCase{"OmitProgErrDataKeepsBlankData", kSixteenBits, DG_MOPT_OMIT_PROG_ERR_DATA | DG_MOPT_OMIT_ERR_ADDR,
                 {"Blank state    : FFFF", "Device data    : 0000"}}),
    testnames::printed);

TEST_F(MemGroupUnitLoop, ReversedOptionsReadTheSameUnits)
{
    ASSERT_TRUE(build(kEchoesAddress));
    std::vector<std::vector<std::uint8_t>> results;
    for (auto [start, end] : {std::pair{0x10u, 0x20u}, std::pair{0x20u, 0x10u}}) {
        fillBuffer(0xAA);
        setOptions(0, start, end);
        ASSERT_EQ(group().readDevice(), 1);
        EXPECT_EQ(kernelU32(memCells().address), 0x21u);
        std::vector<std::uint8_t> bytes(0x100);
        deviceBuffer().read(bytes.data(), 0, 0x100);
        results.push_back(bytes);
    }
    EXPECT_EQ(results[0], results[1]);
    for (std::size_t a = 0; a < 0x100; ++a)
        EXPECT_EQ(results[0][a], a >= 0x10 && a <= 0x20 ? static_cast<std::uint8_t>(a) : 0xAA) << a;
}

TEST_F(MemGroupUnitLoop, AFailingKernelFunctionStopsWithoutResetAndIsReportedOnceAtPowerOff)
{
    ASSERT_TRUE(build(kFailsAtFive));
    setOptions(0, 0, 0xFF);
    clearRecords();
    EXPECT_EQ(group().blankCheck(), 0);
    EXPECT_EQ(resets(), 0u);
    const std::string status = programmer::kernelStatusText(7);
    EXPECT_EQ(services.logLines(LogKind::Error), std::vector<std::string>{status});
    EXPECT_EQ(services.logLines(LogKind::Detail),
              (std::vector<std::string>{"Blank checking...", "Stop at device address : (hex)5, (dec)5 "}));
    EXPECT_EQ(services.callsOf(Kind::CloseWork).size(), 1u);
}

TEST_F(MemGroupUnitLoop, CancelAtTheThirdPollIsAUserBreak)
{
    ASSERT_TRUE(build(kSound));
    setOptions(0, 0, 0xFF);
    clearRecords();
    services.cancelAtPoll(3);
    EXPECT_EQ(group().blankCheck(), 0);
    EXPECT_EQ(services.callsOf(Kind::PollWork).size(), 3u);
    EXPECT_EQ(services.logLines(LogKind::Error), std::vector<std::string>{"User break !"});
    EXPECT_EQ(services.logLines(LogKind::Detail),
              (std::vector<std::string>{"Blank checking...", "Stop at device address : (hex)6, (dec)6 "}));
    EXPECT_EQ(resets(), 1u);
    const auto ranges = services.callsOf(Kind::WorkRange);
    ASSERT_EQ(ranges.size(), 1u);
    EXPECT_EQ(ranges[0].a, 0x100u);
    EXPECT_EQ(ranges[0].c, 2u);
}

struct CompareCase {
    const char* name;
    int screenful;
    std::vector<int> offers; // answers at the page breaks: 0 Next, 1 Cancel
    int result;
    std::vector<std::string> lines;
};

void PrintTo(const CompareCase& c, std::ostream* out) { *out << c.name; }

class MemGroupCompare : public MemGroupTest, public ::testing::WithParamInterface<CompareCase> {};

TEST_P(MemGroupCompare, ListsEachDifferenceAndStopsOnlyOnCancel)
{
    const CompareCase& c = GetParam();
    ASSERT_TRUE(build(kReadsZero));
    fillBuffer(0);
    deviceBuffer().setByte(0x10, 0x55);
    deviceBuffer().setByte(0x12, 0x55);
    setOptions(0, 0, 0x1F);
    services.setScreenfulAnswer(c.screenful);
    for (int answer : c.offers)
        services.queueOfferNextAnswer(answer);
    clearRecords();
    EXPECT_EQ(group().compareDevice(), c.result);
    std::vector<std::string> lines = logLines();
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(services.callsOf(Kind::OfferNext).size(), c.offers.size());
}

const std::string kDiff10 = "Address = 00000010h, Device data = 00h, Buffer data = 55h";
const std::string kDiff12 = "Address = 00000012h, Device data = 00h, Buffer data = 55h";

INSTANTIATE_TEST_SUITE_P(
    Pages, MemGroupCompare,
    ::testing::Values(CompareCase{"NoPageBreak", 0, {}, 1, {"Compare...", kDiff10, kDiff12, "Compare complete."}},
                      CompareCase{"NextAtEachBreak", 1, {0, 0}, 1, {"Compare...", kDiff10, kDiff12, "Compare complete."}},
                      CompareCase{"CancelAtTheFirstBreak", 1, {1}, 0,
                                  {"Compare...", kDiff10, "User break !", "Stop at device address : (hex)10, (dec)16 "}}),
    testnames::printed);

} // namespace
