// The plain JEDEC family end to end: a device of the sample library built through the factory on
// the simulated programmer with a simple PLD seated; a JEDEC file loaded, programmed, verified,
// function tested, read back, secured and erased through the dispatcher; the chip's cells and
// security kept in the state file.
#include "jedec_fixture.h"

#include "groups/options/option_bits.h"
#include "simulator/state_file.h"

#include <fstream>
#include <sstream>

namespace {

using namespace jedectest;
using namespace groups;

// The tests send whole commands through the dispatcher and compare what they leave in the log, the
// buffer and the simulated chip's cells. startWithFile seats a chip, loads the AND-NOT file and
// keeps a copy of the buffer in file, the reference for later comparisons. Inside a test the
// commands build on each other, because buffer and chip keep what the previous command left there.
// An answer to a question box is queued before the command that asks it.
const std::string kPassed = "Total 4 vectors, 4 passed 0 error !";
// The summary stands twice because the function test runs the file's four vectors once at each of
// two supplies.
const std::vector<std::string> kProgramLines = {
    "Blank checking...", "Programming...", "Verifying...", "Function testing at 4.75V", kPassed,
    "Function testing at 5.25V", kPassed, "Programming complete."};

class JedecFamilyEndToEnd : public JedecTest {
protected:
    // The AND-NOT file loaded into the ATF16V8B, its chip seated as given.
    void startWithFile(simulator::ChipParams params = {}, std::vector<std::uint8_t> contents = {})
    {
        // The device is chosen before the load, since the buffer that receives the file belongs to
        // the group built for it. A failed ASSERT leaves just this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(select("ATMEL", kAtf16v8b.device));
        auto setup = testsim::chip(kAtf16v8b.chip, std::move(params));
        // Empty contents leave the chip erased, every byte 0xFF; a caller wanting a programmed
        // chip passes zeros.
        setup.contents = std::move(contents);
        ASSERT_TRUE(sim.firmware().insertChip(setup));
        pins = kAtf16v8b.pins;
        ASSERT_EQ(loadFile(kAndNotFile), 1);
        file = bufferBytes();
        // Drops the calls recorded while loading, so that a test counts those of its own commands.
        clearRecords();
    }
    std::vector<std::uint8_t> file;
};

TEST_F(JedecFamilyEndToEnd, ProgramsReadsSecuresAndErasesTheSampleDevice)
{
    ASSERT_TRUE(select("ATMEL", kAtf16v8b.device));
    EXPECT_NE(dynamic_cast<TJedLogGroup*>(currentGroup()), nullptr);
    ASSERT_NO_FATAL_FAILURE(startWithFile());
    const std::size_t bytes = simulator::findPldKind(kAtf16v8b.chip)->contentBytes();
    EXPECT_EQ(chipContents(), std::vector<std::uint8_t>(bytes, 0xFF));

    EXPECT_EQ(command(DG_CMD_PROGRAM), 1);
    EXPECT_EQ(takeLog(), kProgramLines);
    EXPECT_EQ(sim.firmware().lamp(), wire::kLampPass);
    // Fuse 32 * bit + row of the file lands in cell (row, bit): cell (5, 8) is fuse 261, a 0 in
    // the file, and its neighbour (4, 8) is fuse 260, a 1.
    struct Cell { int row, bit; bool value; };
    for (const Cell c : {Cell{0, 0, false}, Cell{1, 0, true}, Cell{2, 0, false}, Cell{5, 8, false}, Cell{4, 8, true},
                         Cell{0, 1, false}})
        EXPECT_EQ(pld().cell(c.row, c.bit), c.value) << c.row << "," << c.bit;
    // Keeps the 32 column rows of 8 bytes each, 256 bytes. The rows behind them are cut off
    // because pld16v8Contents leaves them erased, whatever the programmed chip holds there.
    const auto columnRows = [](std::vector<std::uint8_t> all) { return all.resize(32 * 8), all; };
    EXPECT_EQ(columnRows(chipContents()), columnRows(pld16v8Contents(file)));

    // Overwrites the fuses with ones, so the comparison after the read can hold only if the zeros
    // came back from the chip.
    fillBuffer(std::vector<std::uint8_t>(file.size(), 1));
    EXPECT_EQ(command(DG_CMD_READ), 1);
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"Reading...", "Read complete."}));
    EXPECT_EQ(bufferBytes(), file);
    const auto views = services.callsOf(Kind::SetDevViewFile);
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].text, "Read From Device");
    const auto sums = services.callsOf(Kind::SetDevViewChecksum);
    ASSERT_FALSE(sums.empty());
    EXPECT_EQ(sums.back().a, 0x07D3u);

    services.queueBoxAnswer(ui::kCmOK);
    EXPECT_EQ(command(DG_CMD_SECURE), 1);
    EXPECT_EQ(takeLog().back(), "Secure complete.");
    EXPECT_TRUE(pld().secured());
    // The buffer still equals what was programmed, so the failure comes from the security set just
    // before.
    EXPECT_EQ(command(DG_CMD_VERIFY), 0);
    EXPECT_EQ(services.logLines(LogKind::Error), std::vector<std::string>{"Verify error !"});
    // Empties the log, leaving the erase to be judged by its own lines.
    takeLog();

    services.queueBoxAnswer(ui::kCmOK);
    EXPECT_EQ(command(DG_CMD_ERASE), 1);
    EXPECT_EQ(takeLog().back(), "Erase complete.");
    EXPECT_FALSE(pld().secured());
    EXPECT_EQ(chipContents(), std::vector<std::uint8_t>(bytes, 0xFF));
    // Program, read, secure and erase count; the failed verify does not.
    EXPECT_EQ(successes, 4);
    EXPECT_TRUE(sim.violations().empty());
}

// A cell that does not take its 0: the program pass stops at its row.
TEST_F(JedecFamilyEndToEnd, AnUnprogrammableCellFailsTheProgram)
{
    // The parameter names row 0, bit 0. The file has a 0 at fuse 0, so programming needs this cell
    // to change; a cell whose fuse is 1 would not show the fault.
    ASSERT_NO_FATAL_FAILURE(startWithFile({{"unprogrammable", {0, 0}}}));
    EXPECT_EQ(command(DG_CMD_PROGRAM), 0);
    EXPECT_EQ(services.logLines(LogKind::Error), std::vector<std::string>{"Program Error !"});
    EXPECT_EQ(sim.firmware().lamp(), wire::kLampFail);
    EXPECT_TRUE(pld().cell(0, 0));
}

// Without auto erase a programmed chip asks first; OK erases it and programs the file.
TEST_F(JedecFamilyEndToEnd, AProgrammedChipIsErasedAfterTheQuestion)
{
    const std::size_t bytes = simulator::findPldKind(kAtf16v8b.chip)->contentBytes();
    ASSERT_NO_FATAL_FAILURE(startWithFile({}, std::vector<std::uint8_t>(bytes, 0x00)));
    // With auto erase set the question would not be asked, and the queued answer would go unused.
    ASSERT_FALSE(options().checkValues & DG_LOPT_AUTO_ERASE);
    services.queueBoxAnswer(ui::kCmOK);
    EXPECT_EQ(command(DG_CMD_PROGRAM), 1);
    EXPECT_EQ(services.boxes(ui::kBoxConfirmOkCancel),
              std::vector<std::string>{"Device is not blank, do you still want to program ?"});
    const auto lines = takeLog();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Erasing..."), lines.end());
    EXPECT_EQ(lines.back(), "Programming complete.");
    // This cell was 0 before the command and the file wants a 1, which only the erase can restore.
    // Cell (2, 0) below shows that programming followed it.
    EXPECT_TRUE(pld().cell(1, 0));
    EXPECT_FALSE(pld().cell(2, 0));
}

// The state file keeps a programmed, secured chip.
TEST_F(JedecFamilyEndToEnd, TheStateFileKeepsCellsAndSecurity)
{
    ASSERT_NO_FATAL_FAILURE(startWithFile());
    ASSERT_EQ(command(DG_CMD_PROGRAM), 1);
    services.queueBoxAnswer(ui::kCmOK);
    ASSERT_EQ(command(DG_CMD_SECURE), 1);
    std::ostringstream diag;
    ASSERT_TRUE(simulator::saveState(home.path(), sim.firmware().state(), diag)) << diag.str();
    const auto state = simulator::loadState(home.path(), diag);
    EXPECT_EQ(state.socket.kind, "pld16v8");
    EXPECT_EQ(state.socket.contents, chipContents());
    EXPECT_EQ(state.socket.params.at("secured"), std::vector<long>{1});
    // Seating the loaded state again shows that it is enough to rebuild the chip, cells and
    // security included.
    ASSERT_TRUE(sim.firmware().insertChip(state.socket));
    EXPECT_TRUE(pld().secured());
    EXPECT_FALSE(pld().cell(0, 0));
}

// The 22V10 class: a file written here programs, verifies and reads back.
TEST_F(JedecFamilyEndToEnd, Atf22v10cProgramsVerifiesAndReadsBack)
{
    ASSERT_NO_FATAL_FAILURE(start(kAtf22v10c));
    // Gives a repeating pattern with every third fuse 0, shifted by the seed. Seed 0 starts
    // 011011; seed 11 starts 101101, since (1 * 7 + 11) % 3 is 0 at its second character.
    const auto bits = [](std::size_t n, std::size_t seed) {
        std::string s;
        for (std::size_t i = 0; i < n; ++i)
            s += ((i * 7 + seed) % 3 == 0) ? '0' : '1';
        return s;
    };
    std::ostringstream text;
    text << "\x02" "Hand-written 22V10 sample*\r\nQF5892*\r\nQP24*\r\nF1*\r\n";
    // Writes every eleventh of the 132 terms, padding the address to five digits: p = 11 gives
    // 484, written L00484. Terms in between keep the default 1 of F1.
    for (std::size_t p = 0; p < 132; p += 11)
        text << "L" << std::string(5 - std::to_string(44 * p).size(), '0') << 44 * p << " " << bits(44, p) << "*\r\n";
    // The last two fields bring the total to 5808 + 20 + 64 = 5892, the QF count. The literal is
    // split after \x03 because the hex escape would otherwise take in the zeros.
    text << "L05808 " << bits(20, 1) << "*\r\nL05828 " << bits(64, 2) << "*\r\n\x03" "0000";
    const std::string path = home.file("sample22.jed");
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded.
    std::ofstream(path, std::ios::binary) << text.str();
    ASSERT_EQ(loadFile(path), 1);
    file = bufferBytes();
    ASSERT_EQ(file.size(), 5892u);
    // Without a 0 in the buffer, an erased chip would pass the comparisons below.
    ASSERT_NE(std::count(file.begin(), file.end(), 0), 0);

    EXPECT_EQ(command(DG_CMD_PROGRAM), 1);
    // Fuse f sits at column f % 44 of term f / 44: fuse 485 is cell (1, 11), a 0 by the pattern of
    // seed 11.
    for (std::size_t f = 0; f < 5808; ++f)
        ASSERT_EQ(pld().cell(static_cast<int>(f % 44), static_cast<int>(f / 44)), file[f] != 0) << f;
    EXPECT_EQ(command(DG_CMD_VERIFY), 1);
    fillBuffer(std::vector<std::uint8_t>(file.size(), 1));
    EXPECT_EQ(command(DG_CMD_READ), 1);
    EXPECT_EQ(bufferBytes(), file);
    EXPECT_EQ(successes, 3);
    EXPECT_TRUE(sim.violations().empty());
}

} // namespace
