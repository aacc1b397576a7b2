// The plain JEDEC group's data: the fuse array and records it builds, JEDEC files through the
// dialogs, project data as a JEDEC text, and the fuse editor.
#include "logic_fixture.h"

#include "buffers/buffer.h"
#include "buffers/fileio.h"
#include "buffers/fusebuf/fuse_map_buffer.h"
#include "buffers/vectors.h"
#include "groups/options/option_bits.h"
#include "tests/buffers/fileio_fixture.h"

#include <fstream>
#include <sstream>

namespace {

using namespace logictest;
using namespace groups;

// The tests run on a group built anew for each of them and follow its fuse array and vectors
// through files, project streams and the editor. File commands get their paths from scripted
// dialogs, and the recorded service calls show what the device view was told. Round trips take a
// copy, save, wipe the data with clearData and load again, so a match has to come from the text.
// The fixture's fuse sum, 0x07D3, and its four vectors serve as known results.
const std::string kFixture = std::string(VOSKAR_FIXTURE_DIR) + "/and_not_16v8.jed";

class JedLogFiles : public LogicGroupTest {
protected:
    void SetUp() override
    {
        LogicGroupTest::SetUp();
        ASSERT_TRUE(build(kWalking));
        // Building the group may record calls too; clearing them lets at(0) mean the first call a
        // test causes.
        clearRecords();
    }
    std::vector<std::string> vectors()
    {
        std::vector<std::string> out;
        for (std::uint32_t i = 0; i < group().vectors()->count(); ++i)
            out.push_back(group().vectors()->get(i));
        return out;
    }
    // Zeroes the fuses and drops the vectors, keeping their width at 20 pins. The fixture has
    // fuses at 1, so data wiped here cannot pass for the loaded file.
    void clearData()
    {
        for (std::int32_t a = 0; a < deviceBuffer().size(); ++a)
            deviceBuffer().setByte(a, 0);
        group().vectors()->reset(20);
    }
};

// Pins the file down byte by byte first, since other tests rely on its numbers, then parses it
// without dialogs.
TEST_F(JedLogFiles, TheFixtureIsTheIssuesFileAndItsSumsHold)
{
    std::ifstream in(kFixture, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(bytes.size(), 264u);
    EXPECT_EQ(bytes.front(), '\x02');
    // The literal is split so that the hex escape ends at 03 and does not take in the digits of
    // the sum.
    EXPECT_EQ(bytes.substr(bytes.size() - 5), "\x03" "3769");
    EXPECT_NE(bytes.find("*\r\nQF2194*\r\n"), std::string::npos);

    std::istringstream text(bytes);
    buffers::FileIOOptionsT options;
    std::uint32_t checks = 0;
    buffers::FileIO io(&options, group().vectors(), group().fuseBuffer(), nullptr, &checks, 1);
    ASSERT_EQ(io.readJedec(text), 1);
    // The sum in the file's text and the one taken over the fuses are compared with the same
    // number, and likewise the two transmission sums below. A wrong digit in the file and a wrong
    // calculation would each show.
    EXPECT_EQ(io.jedecReport().fileSum, 0x07D3);
    EXPECT_EQ(io.jedecReport().fuseSum, 0x07D3);
    EXPECT_EQ(io.jedecReport().transmission, 0x3769);
    EXPECT_EQ(io.jedecReport().textSum, 0x3769);
}

// Checks what building alone sets up, before any file is loaded.
TEST_F(JedLogFiles, TheGroupSizesTheFuseArrayAndPreparesTheRecords)
{
    EXPECT_EQ(deviceBuffer().size(), 2194);
    const buffers::TFuseMapBuffer& fb = *group().fuseBuffer();
    EXPECT_EQ(fb.rows(), 34u);
    EXPECT_EQ(fb.columns(), 1u);
    // Samples the first and last of the 32 column rows and both rows after them. The used flag is
    // the second byte of a record, hence the + 1; starting from 0, a read that delivers nothing
    // fails.
    for (std::uint32_t row : {0u, 31u, 32u, 33u}) {
        std::uint8_t used = 0;
        fb.programBuffer().read(&used, *fb.recordOffset(row, 0) + 1, 1);
        EXPECT_EQ(used, 1) << row;
    }
    EXPECT_EQ(group().vectors()->width(), 20);
    EXPECT_EQ(group().fileOptions().fileName, "*.JED");
    EXPECT_EQ(group().fileOptions().size, 2194u);
}

// Covers both what the view is shown and what reaches the buffer.
TEST_F(JedLogFiles, LoadingShowsTheFileItsChecksumAndVectors)
{
    EXPECT_EQ(loadFile(kFixture), 1);
    EXPECT_EQ(services.callsOf(Kind::SetDevViewFile).at(0).text, kFixture);
    EXPECT_EQ(services.callsOf(Kind::SetDevViewChecksum).at(0).a, 0x07D3u);
    EXPECT_EQ(services.callsOf(Kind::SetDevViewVectors).at(0).a, 4u);
    // The redraw comes last, after the name, checksum and vectors it has to show.
    EXPECT_EQ(services.kinds().back(), Kind::RedrawDevView);
    const auto f = bufferBytes();
    EXPECT_EQ((std::vector<std::uint8_t>(f.begin(), f.begin() + 4)), (std::vector<std::uint8_t>{0, 1, 0, 1}));
    // Term 8 starts at fuse 8 * 32 = 256, so these are its columns 5 and 4.
    EXPECT_EQ(f[256 + 5], 0);
    EXPECT_EQ(f[256 + 4], 1);
    // Third vector: pin 2 alone is high, so the AND on pin 19 expects L, and pin 4 is low, so the
    // NOT on pin 18 expects H.
    EXPECT_EQ(vectors().at(2), "X10000000NXLLLLLLHLN");
}

// Cancelling is no failure: the command returns 1, and the view gets the mask as name with the sum
// of the array as it stands.
TEST_F(JedLogFiles, ACancelledDialogShowsTheMask)
{
    fileDialogs.fileOk = false;
    EXPECT_EQ(loadFile(kFixture), 1);
    EXPECT_EQ(services.callsOf(Kind::SetDevViewFile).at(0).text, "*.JED");
    EXPECT_EQ(services.callsOf(Kind::SetDevViewChecksum).at(0).a, deviceBuffer().fuseSum(0));
}

// The good file goes in first, so there is something to lose. The bad one breaks off at a 2, which
// is no fuse value.
TEST_F(JedLogFiles, ABadFileKeepsTheFusesAndVectors)
{
    ASSERT_EQ(loadFile(kFixture), 1);
    const auto before = bufferBytes();
    const std::string bad = home.file("bad.jed");
    std::ofstream(bad, std::ios::binary) << "\x02" "x*\r\nQF2194*\r\nL00000 2*\r\n\x03" "0000";
    clearRecords();
    loadFile(bad);
    EXPECT_EQ(bufferBytes(), before);
    EXPECT_EQ(vectors().size(), 4u);
    EXPECT_EQ(services.boxes(ui::kBoxError), std::vector<std::string>{"File read incomplete !"});
}

TEST_F(JedLogFiles, SavedThenLoadedGivesTheSameFusesAndVectors)
{
    ASSERT_EQ(loadFile(kFixture), 1);
    const auto savedFuses = bufferBytes();
    const auto savedVectors = vectors();
    // The save dialog answers with this path, and the view then shows it as the current file.
    fileDialogs.chosenPath = home.file("copy.jed");
    EXPECT_EQ(group().executeCommand(DG_CMD_SAVE_BUFFER), 1);
    EXPECT_EQ(services.callsOf(Kind::SetDevViewFile).back().text, home.file("copy.jed"));
    clearData();
    ASSERT_EQ(loadFile(home.file("copy.jed")), 1);
    EXPECT_EQ(bufferBytes(), savedFuses);
    EXPECT_EQ(vectors(), savedVectors);
}

// Saving starts at the stream's write position and loading at its read position, so other project
// data can stand in front.
TEST_F(JedLogFiles, ProjectDataIsAJedecTextAtTheStreamsPosition)
{
    ASSERT_EQ(loadFile(kFixture), 1);
    const auto savedFuses = bufferBytes();
    const auto savedVectors = vectors();
    // Set before saving, to show below that neither saving nor loading a text without the field
    // changes it.
    options().checkValues |= DG_LOPT_SECURE_AFTER_PROGRAM;
    const std::string prefix(711, 'p');
    std::stringstream project;
    project << prefix;
    group().saveProjectData(project);
    EXPECT_EQ(project.str().substr(0, 711), prefix);
    EXPECT_EQ(project.str()[711], '\x02');

    clearData();
    clearRecords();
    // The read position is still 0, on the prefix; loading has to begin at the STX.
    project.seekg(711);
    group().loadProjectData(project);
    EXPECT_EQ(bufferBytes(), savedFuses);
    EXPECT_EQ(vectors(), savedVectors);
    EXPECT_EQ(services.callsOf(Kind::SetDevViewChecksum).at(0).a, 0x07D3u);
    EXPECT_EQ(services.callsOf(Kind::SetDevViewVectors).at(0).a, 4u);
    // The text holds no security field: the bit stays the option block's.
    EXPECT_NE(options().checkValues & DG_LOPT_SECURE_AFTER_PROGRAM, 0u);
}

TEST_F(JedLogFiles, AProjectTextsSecurityFieldSetsTheOptionBlocksBit)
{
    // The order matters: the options outlive a pass, so G0 meets the bit that G1 has set and must
    // clear it.
    for (const auto& [field, set] : {std::pair{"G1*", true}, std::pair{"G0*", false}}) {
        std::stringstream project;
        project << std::string(711, 'p') << "\x02" "x*\r\nQF2194*\r\nF0*\r\n" << field << "\r\n\x03" "0000";
        project.seekg(711);
        group().loadProjectData(project);
        EXPECT_EQ((options().checkValues & DG_LOPT_SECURE_AFTER_PROGRAM) != 0, set) << field;
    }
}

TEST_F(JedLogFiles, EditBufferOpensTheFuseEditorOnTheArrayAndTheFuseBuffer)
{
    EXPECT_EQ(group().executeCommand(DG_CMD_EDIT_BUFFER), 1);
    const auto calls = services.callsOf(Kind::LogEdit);
    ASSERT_EQ(calls.size(), 1u);
    // Compares addresses, not contents: the editor has to work on the group's own array and fuse
    // buffer for edits to reach them.
    EXPECT_EQ(calls[0].object, &deviceBuffer());
    EXPECT_EQ(calls[0].second, group().fuseBuffer());
    EXPECT_EQ(calls[0].b, 1u); // blank is 0xFF
    EXPECT_EQ(calls[0].c, 0u); // no E-field
}

} // namespace
