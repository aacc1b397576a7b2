// A logic device in the running program: voskarx-sim in tmux on ATF16V8B loads a JEDEC file
// through the File menu, blows one fuse in the fuse editor, shows the edited mark and the new
// checksum, saves the file and opens the vector editor on the file's vectors.
#include "voskarx_run.h"
#include "tests/ui/tmux/cell_colours.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// What the test reads back from a JEDEC text: the fuses (F default, then the L lines), the C
// field and the vectors.
struct JedecContents {
    std::vector<std::uint8_t> fuses;
    long checksum = -1;
    std::vector<std::string> vectors;
};

// The fields between STX and ETX, the first (the note) skipped; each field's L or V text is
// one word after its number, as this program and the fixture write them.
JedecContents parseJedec(const std::string& text)
{
    JedecContents f;
    const std::size_t stx = text.find('\x02'), etx = text.find('\x03');
    if (stx == std::string::npos || etx == std::string::npos || etx < stx)
        return f;
    std::istringstream fields(text.substr(stx + 1, etx - stx - 1));
    std::string field;
    std::getline(fields, field, '*');
    while (std::getline(fields, field, '*')) {
        field.erase(0, field.find_first_not_of(" \r\n"));
        if (field.empty())
            continue;
        std::istringstream rest(field.substr(1));
        std::size_t number = 0;
        std::string word;
        if (field.starts_with("QF"))
            f.fuses.assign(std::stoul(field.substr(2)), 0);
        else if (field[0] == 'F')
            std::ranges::fill(f.fuses, static_cast<std::uint8_t>(std::stoi(field.substr(1)) & 1));
        else if (field[0] == 'C')
            f.checksum = std::stol(field.substr(1), nullptr, 16);
        else if (field[0] == 'L' && rest >> number >> word)
            for (std::size_t i = 0; i < word.size(); ++i)
                f.fuses.at(number + i) = static_cast<std::uint8_t>(word[i] - '0');
        else if (field[0] == 'V' && rest >> number >> word)
            f.vectors.push_back(word);
    }
    return f;
}

// The JEDEC fuse checksum: the fuses packed into bytes, fuse 0 in bit 0, summed in 16 bits.
unsigned fuseSum(const std::vector<std::uint8_t>& fuses)
{
    unsigned sum = 0;
    for (std::size_t i = 0; i < fuses.size(); ++i)
        sum += (fuses[i] & 1u) << (i % 8);
    return sum & 0xFFFF;
}

std::string checksumText(unsigned sum)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04Xh", sum);
    return text;
}

// The sample 16V8 map's first line: fuses 0 to 31.
constexpr std::size_t kLineFuses = 32;

// A fuse editor line: its first fuse in 7 digits, then 'X' for a connected fuse (0) and '-' for
// a blown one (1).
std::string editorLine(const std::vector<std::uint8_t>& fuses, std::size_t first)
{
    char address[16];
    std::snprintf(address, sizeof address, "%07zu ", first);
    std::string line = address;
    for (std::size_t i = first; i < first + kLineFuses; ++i)
        line += fuses.at(i) ? '-' : 'X';
    return line;
}

// The L line of the written file for the fuses from first on.
std::string writtenLine(const std::vector<std::uint8_t>& fuses, std::size_t first)
{
    char address[16];
    std::snprintf(address, sizeof address, "L%06zu ", first);
    std::string line = address;
    for (std::size_t i = first; i < first + kLineFuses; ++i)
        line += static_cast<char>('0' + fuses.at(i));
    return line + "*\r\n";
}

std::string fixtureText()
{
    std::ifstream in(VOSKAR_LOGIC_FIXTURE, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class LogicRoadInTmux : public e2e::VoskarxRun {
protected:
    // The device view's File row and the column of the file name in it.
    static constexpr std::size_t kFileColumn = 13;
    tmuxtest::Colours fileNameColours() const
    {
        const int row = s->rowOf("File : ");
        return row < 0 ? tmuxtest::Colours{} : tmuxtest::cellColours(rowWithEscapes(row)).at(kFileColumn);
    }

    // ATF16V8B of the sample data with the work folder's file name, typed into the load dialog.
    void startOnAtf16v8b()
    {
        work.write(kFile, fixture);
        start();
        ASSERT_TRUE(chooseDevice("atf16v8b", "ATMEL ATF16V8B"));
        ASSERT_TRUE(tmuxtest::eventually([&] { return deviceValue("File :") == "No"; })) << s->dump();
    }
    void typeIntoLoadDialog(const std::string& name) const
    {
        ASSERT_TRUE(keyThen("M-l", "Load a JEDEC file to buffer"));
        s->literal(name);
        s->keys({"Enter"});
    }
    // The fixture loaded: the box, then the view with its checksum and vector count.
    void loadFixture() const
    {
        ASSERT_NO_FATAL_FAILURE(typeIntoLoadDialog(kFile));
        ASSERT_TRUE(s->waitFor("Read file complete !"));
        ASSERT_TRUE(keyUntilGone("Enter", "\u2550 Information \u2550"));
        EXPECT_TRUE(tmuxtest::eventually([&] { return deviceValue("CheckSum :") == checksumText(fuseSum(loaded.fuses)); }))
            << s->dump();
        EXPECT_EQ(deviceValue("Vector :"), std::to_string(loaded.vectors.size()));
        EXPECT_EQ(deviceValue("File :"), work.path() + kFile);
    }

    static constexpr const char* kFile = "and_not_16v8.jed";
    const std::string fixture = fixtureText();
    const JedecContents loaded = parseJedec(fixture);
};

TEST_F(LogicRoadInTmux, AFuseBlownInTheEditorReachesTheViewAndTheSavedFile)
{
    ASSERT_EQ(loaded.fuses.size(), 2194u) << "the fixture: " << VOSKAR_LOGIC_FIXTURE;
    ASSERT_EQ(loaded.checksum, static_cast<long>(fuseSum(loaded.fuses))) << "the test's sum against the file's C field";
    ASSERT_EQ(loaded.fuses[0], 0) << "fuse 0 connected, so blowing it changes the sum";
    std::vector<std::uint8_t> edited = loaded.fuses;
    edited[0] = 1;

    ASSERT_NO_FATAL_FAILURE(startOnAtf16v8b());
    ASSERT_NO_FATAL_FAILURE(loadFixture());
    const tmuxtest::Colours unedited = fileNameColours();

    // Alt-E opens the fuse editor on fuse 0; in the fuse map '-' blows it and moves on.
    ASSERT_TRUE(keyThen("M-e", "Fuse Buffer Edit"));
    EXPECT_TRUE(s->waitFor(editorLine(loaded.fuses, 0))) << editorLine(loaded.fuses, 0);
    EXPECT_NE(s->rowOf(editorLine(loaded.fuses, 256)), -1) << editorLine(loaded.fuses, 256);
    s->keys({"M-m"});
    s->literal("-");
    EXPECT_TRUE(s->waitFor(editorLine(edited, 0))) << editorLine(edited, 0);
    EXPECT_TRUE(s->waitFor("\u2550" "0000001" "\u2550")) << "the cursor on fuse 1";
    ASSERT_TRUE(keyUntilGone("M-d", "Fuse Buffer Edit"));
    const std::string newSum = checksumText(fuseSum(edited));
    EXPECT_TRUE(tmuxtest::eventually([&] { return deviceValue("CheckSum :") == newSum; })) << newSum;
    EXPECT_EQ(deviceValue("File :"), work.path() + kFile);
    EXPECT_NE(fileNameColours(), unedited) << "the edited mark";

    // Alt-S writes the edited fuses and the file's vectors; the view names the new file, unmarked.
    ASSERT_TRUE(keyThen("M-s", "Save buffer to a JEDEC file"));
    s->literal("out.jed");
    ASSERT_TRUE(keyThen("Enter", "Write file complete !"));
    EXPECT_TRUE(tmuxtest::eventually([&] { return deviceValue("File :") == work.path() + "out.jed"; })) << s->dump();
    EXPECT_EQ(fileNameColours(), unedited);
    EXPECT_EQ(deviceValue("CheckSum :"), newSum);
    const std::string saved = work.read("out.jed");
    EXPECT_NE(saved.find("\n" + writtenLine(edited, 0)), std::string::npos) << writtenLine(edited, 0) << saved;
    const JedecContents written = parseJedec(saved);
    EXPECT_TRUE(written.fuses == edited) << saved;
    EXPECT_EQ(written.checksum, static_cast<long>(fuseSum(edited)));
    EXPECT_EQ(written.vectors, loaded.vectors);
    EXPECT_EQ(work.read(kFile), fixture);

    // Alt-M opens the vector editor on the file's vectors.
    ASSERT_TRUE(keyThen("M-m", "Function Test Vector Edit"));
    for (std::size_t i = 0; i < loaded.vectors.size(); ++i) {
        char number[24];
        std::snprintf(number, sizeof number, "%05zu ", i + 1);
        EXPECT_NE(s->rowOf(number + loaded.vectors[i]), -1) << number << loaded.vectors[i] << "\n" << s->dump();
    }
    EXPECT_NE(s->rowOf("MaxPin# " + std::to_string(loaded.vectors.at(0).size())), -1);
    ASSERT_TRUE(keyUntilGone("Escape", "Function Test Vector Edit"));
    EXPECT_EQ(deviceValue("Vector :"), std::to_string(loaded.vectors.size()));
    s->keys({"M-x"});
    ASSERT_TRUE(exitedWithZero());
}

TEST_F(LogicRoadInTmux, AMissingFileAndAnEditorRunWithoutChangeLeaveTheView)
{
    ASSERT_NO_FATAL_FAILURE(startOnAtf16v8b());
    ASSERT_NO_FATAL_FAILURE(typeIntoLoadDialog("missing.jed"));
    ASSERT_TRUE(s->waitFor("File read incomplete !"));
    EXPECT_NE(s->rowOf("Cannot not open file : " + work.path() + "missing.jed !"), -1) << s->dump();
    ASSERT_TRUE(keyUntilGone("Enter", "File read incomplete !"));
    EXPECT_EQ(deviceValue("File :"), "No");
    EXPECT_EQ(deviceValue("CheckSum :"), "0000h");
    EXPECT_EQ(deviceValue("Vector :"), "0");

    ASSERT_NO_FATAL_FAILURE(loadFixture());
    const tmuxtest::Colours unedited = fileNameColours();
    ASSERT_TRUE(keyThen("M-e", "Fuse Buffer Edit"));
    EXPECT_TRUE(s->waitFor(editorLine(loaded.fuses, 0)));
    s->keys({"M-m", "Right"});
    ASSERT_TRUE(s->waitFor("\u2550" "0000001" "\u2550"));
    ASSERT_TRUE(keyUntilGone("Escape", "Fuse Buffer Edit"));
    EXPECT_EQ(deviceValue("CheckSum :"), checksumText(fuseSum(loaded.fuses)));
    EXPECT_EQ(fileNameColours(), unedited) << "no edited mark";
    s->keys({"M-x"});
    ASSERT_TRUE(exitedWithZero());
}

} // namespace
