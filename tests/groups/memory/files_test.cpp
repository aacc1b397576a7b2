// The memory buffer of a memory group: data files through the dialogs, project data at a
// stream's position and the project's options kept inside the device, the editor and the
// option dialog.
#include "mem_fixture.h"

#include "groups/options/option_layouts.h"
#include "tests/buffers/fileio_fixture.h"

#include <fstream>
#include <numeric>
#include <sstream>

namespace {

using namespace memtest;
using namespace groups;

// Adds a data file of known content and readers for the two things a file operation shows: the
// file name and the checksum.
class MemGroupFiles : public MemGroupTest {
protected:
    // Writes 0x100 bytes of a * 3 + 1, cut to a byte, and returns the path. Address 0x10 holds
    // 0x31. As 3 is odd, each byte value occurs once, so shifted data is noticed at a single
    // address.
    std::string writePattern(const char* name)
    {
        std::string bytes(0x100, '\0');
        for (std::size_t a = 0; a < bytes.size(); ++a)
            bytes[a] = static_cast<char>(a * 3 + 1);
        home.write(name, bytes);
        return home.file(name);
    }
    // The end address of sum() is inclusive, hence the size less one.
    std::uint32_t bufferSum() { return deviceBuffer().sum(0, deviceBuffer().size() - 1); }
    std::vector<std::string> viewFiles() const
    {
        std::vector<std::string> names;
        for (const auto& c : services.callsOf(Kind::SetDevViewFile))
            names.push_back(c.text);
        return names;
    }
};

TEST_F(MemGroupFiles, ALoadNamesTheFileInTheViewAndUpdatesTheChecksum)
{
    ASSERT_TRUE(build(kSound));
    // The path the file dialog will hand back, so no real dialog is needed.
    fileDialogs.chosenPath = writePattern("data.bin");
    clearRecords();
    group().loadFile();
    EXPECT_EQ(deviceBuffer().getByte(0x10), 0x31);
    EXPECT_EQ(viewFiles(), std::vector<std::string>{fileDialogs.chosenPath});
    const auto sums = services.callsOf(Kind::SetDevViewChecksum);
    ASSERT_EQ(sums.size(), 1u);
    EXPECT_EQ(sums[0].a, bufferSum());
    // The redraw comes last, once the buffer, name and checksum are new; an earlier one would show
    // old contents.
    EXPECT_EQ(services.kinds().back(), Kind::RedrawDevView);
    // FileToCfg is not bound here, so its marker must be missing. The test with the binding
    // expects exactly one.
    EXPECT_EQ(markers('F', 'C'), 0u);
}

TEST_F(MemGroupFiles, AFailedLoadIsMarkedTruncated)
{
    ASSERT_TRUE(build(kSound));
    // The file is never created, so the read fails. The view still takes the name, with the suffix
    // as a sign that the contents are incomplete.
    fileDialogs.chosenPath = home.file("missing.bin");
    clearRecords();
    group().loadFile();
    EXPECT_EQ(viewFiles(), std::vector<std::string>{fileDialogs.chosenPath + "(Truncated)"});
    EXPECT_EQ(services.boxes(ui::kBoxError), std::vector<std::string>{"File read incomplete !"});
}

TEST_F(MemGroupFiles, FileToCfgRunsAfterALoadWhenBound)
{
    // Read when the group is bound, so it has to be set before build().
    ScriptedMemGroup::bindFileToCfg = true;
    ASSERT_TRUE(build(kSound, true));
    fileDialogs.chosenPath = writePattern("data.bin");
    clearRecords();
    group().loadFile();
    EXPECT_EQ(markers('F', 'C'), 1u);
}

TEST_F(MemGroupFiles, ASaveWritesTheBufferAndNamesTheFile)
{
    ASSERT_TRUE(build(kSound));
    // One repeated value makes the expected file simple: 0x100 bytes, the whole buffer with
    // nothing before or after it.
    fillBuffer(0x5A);
    fileDialogs.chosenPath = home.file("out.bin");
    clearRecords();
    group().saveFile();
    EXPECT_EQ(home.read("out.bin"), std::string(0x100, '\x5A'));
    EXPECT_EQ(viewFiles(), std::vector<std::string>{fileDialogs.chosenPath});
    EXPECT_EQ(services.callsOf(Kind::SetDevViewChecksum).size(), 1u);
}

TEST_F(MemGroupFiles, ProjectDataIsTheWholeBufferAtTheStreamsPosition)
{
    ASSERT_TRUE(build(kSound));
    // Falling values differ at every address: 0xFF at 0, 0xDF at 0x20 and 0x00 at 0xFF. Reversed
    // or shifted data would show.
    for (std::int32_t a = 0; a < 0x100; ++a)
        deviceBuffer().setByte(a, static_cast<std::uint8_t>(0xFF - a));
    const std::uint32_t sum = bufferSum();
    std::stringstream project;
    // Filler in front of the data. The group must write where the stream stands and leave these
    // bytes alone, so the file's first data byte is at 711.
    project << std::string(711, 'h');
    group().saveProjectData(project);
    const std::string text = project.str();
    ASSERT_EQ(text.size(), 711u + 0x100);
    EXPECT_EQ(static_cast<std::uint8_t>(text[711]), 0xFF);
    EXPECT_EQ(static_cast<std::uint8_t>(text[711 + 0xFF]), 0x00);

    // Wiping the buffer makes sure the sum can match again only if the load really brought the
    // data back.
    fillBuffer(0);
    // The caller places the stream; the group reads from there and does not look for the start
    // itself.
    project.seekg(711);
    clearRecords();
    group().loadProjectData(project);
    EXPECT_EQ(bufferSum(), sum);
    EXPECT_EQ(deviceBuffer().getByte(0x20), 0xDF);
    const auto sums = services.callsOf(Kind::SetDevViewChecksum);
    ASSERT_EQ(sums.size(), 1u);
    EXPECT_EQ(sums[0].a, sum);
}

// A buffer grown by the buffer-size option travels whole: the next group of the device takes the
// option from the project and the buffer grows as its data is read.
TEST_F(MemGroupFiles, AProjectKeepsAGrownBuffer)
{
    ASSERT_TRUE(build(kSound));
    // Field 2 is the buffer size. Setting it alone changes nothing yet; the option dialog applies
    // it and the buffer grows from 0x100 to 0x200.
    options().num[2] = 0x200;
    group().operationOptionsDialog();
    for (std::int32_t a = 0; a < 0x200; ++a)
        deviceBuffer().setByte(a, static_cast<std::uint8_t>(a / 2));
    programmer::OptionRecordT saved, config;
    buffers::FileIOOptionsT files;
    group().saveGroupBlocks(saved, config, files);
    std::stringstream project;
    project << std::string(711, 'h');
    group().saveProjectData(project);
    ASSERT_EQ(project.str().size(), 711u + 0x200);

    ASSERT_TRUE(build(kSound));
    // A new group starts at the device's own size, so the later 0x200 can come only from the
    // restored option.
    ASSERT_EQ(deviceBuffer().size(), 0x100);
    // Must come before the data is loaded: with the size still at 0x100 the upper half would have
    // no place to go.
    ASSERT_EQ(group().restoreGroupBlocks(saved, config, files), 1);
    project.seekg(711);
    group().loadProjectData(project);
    EXPECT_EQ(deviceBuffer().size(), 0x200);
    EXPECT_EQ(deviceBuffer().getByte(0x1FF), 0xFF);
}

TEST_F(MemGroupFiles, ARestoredProjectIsClampedToTheDevice)
{
    ASSERT_TRUE(build(kSound32K));
    programmer::OptionRecordT saved, config;
    buffers::FileIOOptionsT files;
    group().saveGroupBlocks(saved, config, files);
    // Fields 0 and 1 are cut to the last address, 0x7FFF. The buffer size 0x10 is raised to its
    // minimum, 0x8000, and 0x9000 is cut to 0x8000. 0x20 is in range and stays, while 0x1000 is
    // cut to 0x100.
    saved.num[0] = 0x12345;
    saved.num[1] = 0xFFFFF;
    saved.num[2] = 0x10;
    saved.num[3] = 0x9000;
    saved.num[4] = 0x20;
    saved.num[5] = 0x1000;
    saved.num[6] = 0xFFFFF; // not a memory field: kept
    ASSERT_EQ(group().restoreGroupBlocks(saved, config, files), 1);
    const std::vector<std::uint32_t> fields(options().num.begin(), options().num.begin() + 7);
    EXPECT_EQ(fields, (std::vector<std::uint32_t>{0x7FFF, 0x7FFF, 0x8000, 0x8000, 0x20, 0x100, 0xFFFFF}));

    // A project of another layout is refused whole, the fields as they were.
    programmer::OptionRecordT other = saved;
    // Flipping one bit of the field mask is enough to make the record count as another layout.
    other.numMask ^= 1;
    ASSERT_EQ(group().restoreGroupBlocks(other, config, files), 0);
    EXPECT_EQ(options().num[1], 0x7FFFu);
}

TEST_F(MemGroupFiles, TheLimitsAreTheGroupsOwn)
{
    ASSERT_TRUE(build(kSound32K));
    const OptCfigDescT& desc = group().optionDesc();
    // The group has its own copy of the number fields. Writing the device's limits into the shared
    // table would carry them over to the next device.
    EXPECT_NE(desc.nums, memOptDesc.nums);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> limits;
    for (int i = 0; i < 6; ++i)
        limits.emplace_back(desc.nums[i].minimum, desc.nums[i].maximum);
    EXPECT_EQ(limits, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{
                          {0, 0x7FFF}, {0, 0x7FFF}, {0x8000, 0x4000000}, {0, 0x8000}, {0, 0x8000}, {0, 0x100}}));
    // The shared table still has its open maximum after a group narrowed its own copy.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(memOptDesc.nums[i].maximum, 0xFFFFFFFFu) << i;
    EXPECT_STREQ(desc.nums[1].label, "~E~nd Address  ");
    // The check boxes have no limits that depend on the device, so that table stays shared.
    EXPECT_EQ(desc.checks, memOptDesc.checks);
}

TEST_F(MemGroupFiles, TheOptionDialogShowsTheDeviceLimitsAndResizesTheBuffer)
{
    ASSERT_TRUE(build(kSound));
    // Plays the operator's entry: the value is in place when the dialog returns, and the buffer is
    // resized from it.
    options().num[2] = 0x300;
    clearRecords();
    group().operationOptionsDialog();
    const auto shown = services.callsOf(Kind::Cfig);
    ASSERT_EQ(shown.size(), 1u);
    // The dialog must get the group's own description, or it would show the open limits of the
    // shared table.
    EXPECT_EQ(shown[0].second, &group().optionDesc());
    EXPECT_EQ(shown[0].text, "Device Operation Option");
    EXPECT_EQ(deviceBuffer().size(), 0x300);
    EXPECT_EQ(services.kinds().back(), Kind::RedrawDevView);
}

TEST_F(MemGroupFiles, TheEditorGetsTheUnitWidth)
{
    ASSERT_TRUE(build(kSixteenBits));
    clearRecords();
    // The call record packs two values into one: the bytes per unit above bit 16 and the checksum
    // flag in bit 0, giving 0x20001 for this 16-bit device.
    group().editBuffer();
    const auto edits = services.callsOf(Kind::MemEdit);
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(edits[0].object, &deviceBuffer());
    EXPECT_EQ(edits[0].b, 1u);              // blank 0xFF
    EXPECT_EQ(edits[0].c, (2u << 16) | 1u); // two bytes a unit, checksum update
}

} // namespace
