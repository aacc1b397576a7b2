// The sample family 0 as the build makes it: every device builds its group through the factory
// with no box, and the unit loop programs, verifies, reads and compares chips on the simulator.
#include "mem_fixture.h"

#include "groups/options/option_bits.h"
#include "tests/param_name.h"

#include <cstdlib>

namespace {

using namespace memtest;
using namespace groups;

constexpr std::uint16_t kAM27C512 = 0x11;
constexpr std::uint16_t k27C256 = 0x12;
constexpr std::uint16_t kAT28C256 = 0x18;

class MemGroupSample : public MemGroupTest {
protected:
    void SetUp() override
    {
        MemGroupTest::SetUp();
        useFamily(sampleFile("GA_____").c_str());
    }
    // Cell a of the pattern: a x 7 + 3, so no two neighbours are alike.
    static std::vector<std::uint8_t> pattern(std::size_t n)
    {
        std::vector<std::uint8_t> cells(n);
        for (std::size_t a = 0; a < n; ++a)
            cells[a] = static_cast<std::uint8_t>(a * 7 + 3);
        return cells;
    }
    std::vector<std::uint8_t> chipCells(std::size_t n) const
    {
        const auto all = sim.firmware().socket().chip()->contents();
        return {all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n)};
    }
};

TEST_F(MemGroupSample, EveryDeviceBuildsItsGroupWithoutABox)
{
    std::string error;
    auto file = framework::TResourceFile::open(sampleFile("GA_____"), error);
    ASSERT_TRUE(file) << error;
    int built = 0;
    for (const auto& key : file->keys()) {
        if (key[0] != 'D' || key.find_first_not_of("0123456789abcdef", 1) != std::string::npos)
            continue; // device-code objects only, not "DefineName"
        const auto id = static_cast<std::uint16_t>(std::strtoul(key.c_str() + 1, nullptr, 16));
        clearRecords();
        EXPECT_TRUE(build(id)) << key;
        EXPECT_TRUE(services.callsOf(Kind::Box).empty()) << key;
        ++built;
    }
    EXPECT_EQ(built, 4);
}

struct ChipCase {
    const char* name;
    std::uint16_t device;
    const char* kind;
};

void PrintTo(const ChipCase& c, std::ostream* out) { *out << c.name; }

class MemGroupSampleChips : public MemGroupSample, public ::testing::WithParamInterface<ChipCase> {};

TEST_P(MemGroupSampleChips, ProgramVerifyAndReadBack)
{
    const ChipCase& c = GetParam();
    ASSERT_TRUE(build(c.device));
    ASSERT_TRUE(sim.firmware().insertChip(testsim::chip(c.kind)));
    setOptions(DG_MOPT_INSERTION_TEST | DG_MOPT_BLANK_CHECK | DG_MOPT_PROGRAM | DG_MOPT_VERIFY, 0, 0xFF);
    const auto cells = pattern(0x100);
    fillBuffer(cells);
    clearRecords();
    EXPECT_EQ(program(), 1);
    EXPECT_EQ(logLines(), (std::vector<std::string>{"Blank checking...", "Programming...", "Verifying at 5",
                                                    "Programming complete."}));
    EXPECT_EQ(chipCells(0x100), cells);

    fillBuffer(0);
    clearRecords();
    EXPECT_EQ(run(DG_CMD_READ), 1);
    EXPECT_EQ(bufferBytes(0x100), cells);
    EXPECT_EQ(logLines(), (std::vector<std::string>{"Reading...", "Read complete."}));
    const auto files = services.callsOf(Kind::SetDevViewFile);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].text, "Read From Device");
}

INSTANTIATE_TEST_SUITE_P(Devices, MemGroupSampleChips,
                         ::testing::Values(ChipCase{"GENERIC_27C256_15", k27C256, "27c256"},
                                           ChipCase{"GENERIC_27C256_15OnTheOldKind", k27C256, "eprom"},
                                           ChipCase{"AMD_AM27C512", kAM27C512, "27c512"},
                                           ChipCase{"ATMEL_AT28C256", kAT28C256, "28c256"}),
                         testnames::printed);

TEST_F(MemGroupSample, LiftedAddressAndDataPinsAreAPoorContact)
{
    ASSERT_TRUE(build(k27C256));
    setOptions(DG_MOPT_INSERTION_TEST, 0, 0xFF);
    ASSERT_TRUE(sim.firmware().insertChip(testsim::chip("27c256", {}, {0, false, {3, 17}})));
    services.queueBoxAnswer(ui::kCmCancel);
    clearRecords();
    EXPECT_EQ(group().powerOnCheck(), 0);
    EXPECT_EQ(services.logLines(LogKind::Error), std::vector<std::string>{"Poor contact at pin 3,17 !"});
}

TEST_F(MemGroupSample, CompareListsTheCellThatDiffers)
{
    ASSERT_TRUE(build(k27C256));
    auto cells = pattern(0x8000);
    cells[0x10] = 0x00;
    simulator::SocketSetup chip = testsim::chip("27c256");
    chip.contents = cells;
    ASSERT_TRUE(sim.firmware().insertChip(chip));
    cells[0x10] = 0x55;
    fillBuffer(cells);
    setOptions(0, 0, 0x3F);
    clearRecords();
    EXPECT_EQ(run(DG_CMD_COMPARE), 1);
    EXPECT_EQ(logLines(), (std::vector<std::string>{"Compare...",
                                                    "Address = 00000010h, Device data = 00h, Buffer data = 55h",
                                                    "Compare complete."}));
}

struct WeakCase {
    const char* name;
    std::uint16_t radio0;
    int result;
    std::vector<int> codes;
    std::vector<std::string> lines;
};

void PrintTo(const WeakCase& c, std::ostream* out) { *out << c.name; }

class MemGroupSampleWeakCell : public MemGroupSample, public ::testing::WithParamInterface<WeakCase> {};

// Cell 0x10 reads blank below 4.80 V: the verify supplies reach the chip.
TEST_P(MemGroupSampleWeakCell, FailsOnlyBelowItsSupply)
{
    const WeakCase& c = GetParam();
    ASSERT_TRUE(build(k27C256));
    simulator::SocketSetup chip = testsim::chip("27c256", {{"weak", {0x10, 480}}});
    chip.contents = pattern(0x8000);
    ASSERT_TRUE(sim.firmware().insertChip(chip));
    fillBuffer(pattern(0x8000));
    setOptions(0, 0, 0x1F, c.radio0);
    clearRecords();
    EXPECT_EQ(run(DG_CMD_VERIFY), c.result);
    EXPECT_EQ(vccCodes(), c.codes);
    EXPECT_EQ(logLines(), c.lines);
    EXPECT_EQ(*vccCell(memCells()), 500);
}

INSTANTIATE_TEST_SUITE_P(
    Radios, MemGroupSampleWeakCell,
    ::testing::Values(WeakCase{"TwiceFivePercent", 0, 0, {95, 95},
                               {"Verifying at 4.75", "Verify error !", "Buffer data    : 73", "Device data    : FF",
                                "Stop at device address : (hex)10, (dec)16 "}},
                      WeakCase{"Once", 2, 1, {100, 100}, {"Verifying at 5", "Verify complete."}}),
    testnames::printed);

TEST_F(MemGroupSample, VerifiesAtBothSuppliesOfRadio0)
{
    ASSERT_TRUE(build(k27C256));
    simulator::SocketSetup chip = testsim::chip("27c256");
    chip.contents = pattern(0x8000);
    ASSERT_TRUE(sim.firmware().insertChip(chip));
    fillBuffer(pattern(0x8000));
    setOptions(0, 0, 0x1F, 0);
    clearRecords();
    EXPECT_EQ(run(DG_CMD_VERIFY), 1);
    EXPECT_EQ(vccCodes(), (std::vector<int>{95, 95, 105}));
    EXPECT_EQ(logLines(), (std::vector<std::string>{"Verifying at 4.75", "Verifying at 5.25", "Verify complete."}));
}

// AT28C256: protected, it takes no writes; its ERASE lifts the protection and erases; a device
// found not blank is erased without a question under Auto Erase.
TEST_F(MemGroupSample, TheEepromsProtectionAndErase)
{
    ASSERT_TRUE(build(kAT28C256));
    ASSERT_TRUE(sim.firmware().insertChip(testsim::chip("28c256")));
    setOptions(DG_MOPT_BLANK_CHECK | DG_MOPT_PROGRAM | DG_MOPT_VERIFY, 0, 0xFF);
    fillBuffer(pattern(0x100));
    ASSERT_EQ(program(), 1);

    services.queueBoxAnswer(ui::kCmOK);
    clearRecords();
    EXPECT_EQ(run(DG_CMD_SECURE), 1);
    EXPECT_EQ(logLines(), (std::vector<std::string>{"Memory protecting...", "Memory Protect complete."}));

    setOptions(DG_MOPT_PROGRAM, 0, 0xFF);
    fillBuffer(0x3C);
    clearRecords();
    EXPECT_EQ(program(), 0);
    EXPECT_EQ(services.logLines(LogKind::Error), std::vector<std::string>{"Program Error !"});
    EXPECT_EQ(chipCells(0x100), pattern(0x100));

    setOptions(DG_MOPT_BLANK_CHECK, 0, 0xFF);
    services.queueBoxAnswer(ui::kCmOK);
    clearRecords();
    EXPECT_EQ(run(DG_CMD_ERASE), 1);
    EXPECT_EQ(logLines(), (std::vector<std::string>{"Erasing...", "Blank checking...", "Erase complete."}));

    setOptions(DG_MOPT_PROGRAM, 0, 0xFF);
    fillBuffer(pattern(0x100));
    ASSERT_EQ(program(), 1);
    setOptions(DG_MOPT_BLANK_CHECK | DG_MOPT_PROGRAM | DG_MOPT_VERIFY | DG_MOPT_AUTO_ERASE, 0, 0xFF);
    fillBuffer(0x3C);
    clearRecords();
    EXPECT_EQ(program(), 1);
    EXPECT_TRUE(services.callsOf(Kind::Box).empty());
    EXPECT_EQ(logLines(), (std::vector<std::string>{"Blank checking...", "Device is not blank !", "Blank state    : FF",
                                                    "Device data    : 03", "Stop at device address : (hex)0, (dec)0 ",
                                                    "Erasing...", "Programming...", "Verifying at 5",
                                                    "Programming complete."}));
    EXPECT_EQ(chipCells(0x100), std::vector<std::uint8_t>(0x100, 0x3C));
}

} // namespace
