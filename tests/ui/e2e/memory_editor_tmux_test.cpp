// The memory buffer editor in the running program: voskarx-sim in tmux on AM27C256 with a
// 32 KB file of fixed-seed random bytes loaded as binary, paged, searched, edited and saved.
#include "voskarx_run.h"
#include "tests/ui/tmux/cell_colours.h"
#include "tests/ui/tmux/screen_columns.h"

#include <cstdio>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kFileSize = 0x8000;
constexpr std::size_t kPattern = 0x1234, kPatternLength = 8;
constexpr std::size_t kEdited = kPattern + kPatternLength;
constexpr char kEditedHex[] = "AB";
constexpr std::uint8_t kEditedByte = 0xAB;
const std::string kTitle = "Memory Buffer Edit";

std::string randomFile()
{
    std::mt19937 random(2501);
    std::string bytes(kFileSize, '\0');
    for (char& b : bytes)
        b = static_cast<char>(random() & 0xFF);
    return bytes;
}

// Bytes as the editor's hex pane shows them: "00 01 ... 07-08 ...", or as the search
// dialog takes them: "0001...".
std::string hexOf(const std::string& bytes, std::size_t at, std::size_t n, bool asPane)
{
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02X", static_cast<std::uint8_t>(bytes[at + i]));
        if (asPane && i > 0)
            out += i == 8 ? "-" : " ";
        out += digits;
    }
    return out;
}

std::string checksumText(const std::string& bytes)
{
    const std::uint32_t sum = std::accumulate(bytes.begin(), bytes.end(), std::uint32_t{0},
                                              [](std::uint32_t s, char b) { return s + static_cast<std::uint8_t>(b); });
    char text[32];
    std::snprintf(text, sizeof text, "CheckSum : %08Xh", sum);
    return text;
}

using tmuxtest::cellColours;
using tmuxtest::Colours;

class MemoryEditorInTmux : public e2e::VoskarxRun {
protected:
    // The editor's lines: address, hex and text panes from the address column on.
    static constexpr std::size_t kAddressColumn = 3, kHexColumn = 11, kTextColumn = 59, kLineWidth = 72;
    static constexpr int kLines = 13;

    int firstLineRow() const { return s->rowOf(" Address Hex ") + 1; }
    std::string line(int i) const
    {
        const int top = firstLineRow();
        if (top <= 0)
            return {};
        return tmuxtest::columns(s->screen().at(static_cast<std::size_t>(top + i)), kAddressColumn, kLineWidth);
    }
    // Waits for line i to start with text.
    bool lineStartsWith(int i, const std::string& text) const
    {
        return tmuxtest::eventually([&] { return line(i).rfind(text, 0) == 0; });
    }
    // The first line of the open editor: its address and the hex of the 16 bytes there.
    bool editorAt(const std::string& address, std::size_t at) const
    {
        return lineStartsWith(0, address + " " + hexOf(file, at, 16, true));
    }

    // AM27C256 with data.bin of the work folder loaded as a binary file of size 8000h.
    void loadFile()
    {
        work.write("data.bin", file);
        start();
        ASSERT_TRUE(chooseAm27c256());
        ASSERT_TRUE(keyThen("M-l", "Load a file to buffer"));
        s->literal("data.bin");
        ASSERT_TRUE(keyThen("Enter", "Auto Format Detected"));
        EXPECT_NE(s->rowOf("(\u2022) Binary"), -1) << s->dump();
        EXPECT_NE(s->rowOf("Buffer Size        8000"), -1) << s->dump();
        ASSERT_TRUE(keyThen("Enter", "Read completed,32768 (8000) bytes read !"));
        ASSERT_TRUE(keyThen("Enter", checksumText(file)));
    }

    const std::string file = randomFile();
};

TEST_F(MemoryEditorInTmux, PagedSearchedEditedCheckedAndSaved)
{
    ASSERT_NE(static_cast<std::uint8_t>(file[kEdited]), kEditedByte) << "the edit must change the sum";
    ASSERT_EQ(file.find(file.substr(kPattern, kPatternLength)), kPattern) << "the pattern's first place";
    std::string edited = file;
    edited[kEdited] = static_cast<char>(kEditedByte);
    ASSERT_NO_FATAL_FAILURE(loadFile());
    const int fileRow = s->rowOf("File : " + work.path());
    ASSERT_NE(fileRow, -1);
    const std::size_t fileColumn = 13;
    const Colours unedited = cellColours(rowWithEscapes(fileRow)).at(fileColumn);

    ASSERT_TRUE(keyThen("M-e", kTitle));
    EXPECT_TRUE(editorAt("0000000", 0)) << s->dump();
    EXPECT_NE(s->rowOf("Cursor Address : 0000000"), -1);

    // The last page: 12 lines of data, a blank last line; the addresses in radix 10 and back.
    s->keys({"C-NPage"});
    EXPECT_TRUE(editorAt("0007F40", 0x7F40)) << s->dump();
    EXPECT_TRUE(lineStartsWith(11, "0007FF0 " + hexOf(file, 0x7FF0, 16, true)));
    EXPECT_EQ(line(kLines - 1), "");
    s->keys({"M-r"});
    EXPECT_TRUE(editorAt("0032576", 0x7F40)) << s->dump();
    s->keys({"M-r", "C-PPage"});
    EXPECT_TRUE(editorAt("0000000", 0)) << s->dump();

    // The 8 bytes at 1234h searched forward by their hex: the cursor lands after them.
    ASSERT_TRUE(keyThen("M-s", "Search Pattern"));
    s->keys({"M-h"});
    s->literal(hexOf(file, kPattern, kPatternLength, false));
    ASSERT_TRUE(keyUntilGone("Enter", "Search Pattern"));
    ASSERT_TRUE(s->waitFor("Cursor Address : 000123C"));
    EXPECT_TRUE(editorAt("00011E0", 0x11E0)) << s->dump();
    const int patternLine = (0x1230 - 0x11E0) / 16;
    const std::size_t offset = kPattern % 16;
    // Attribute 2Fh, bright white on green, on the 8 bytes in both panes and nowhere else.
    const Colours highlight{"97", "42", ""};
    const std::vector<Colours> cells = cellColours(rowWithEscapes(firstLineRow() + patternLine));
    ASSERT_GE(cells.size(), kTextColumn + 16);
    std::string marks;
    for (std::size_t x = kHexColumn; x < kTextColumn + 16; ++x)
        marks += cells[x] == highlight ? 'H' : '.';
    const auto band = [](std::size_t before, std::size_t on, std::size_t after) {
        return std::string(before, '.') + std::string(on, 'H') + std::string(after, '.');
    };
    const std::size_t after = 16 - offset - kPatternLength;
    EXPECT_EQ(marks, band(3 * offset, 3 * kPatternLength - 1, 3 * after) + "." + band(offset, kPatternLength, after));

    // AB typed in the hex pane replaces the byte at the cursor; Done updates the device view.
    s->keys({"M-h"});
    s->literal(kEditedHex);
    EXPECT_TRUE(lineStartsWith(patternLine, "0001230 " + hexOf(edited, 0x1230, 16, true))) << s->dump();
    ASSERT_TRUE(keyUntilGone("M-d", kTitle));
    EXPECT_TRUE(s->waitFor(checksumText(edited))) << checksumText(edited);
    EXPECT_NE(cellColours(rowWithEscapes(fileRow)).at(fileColumn), unedited) << "the edited mark";

    // The editor opens again on the page it closed on.
    ASSERT_TRUE(keyThen("M-e", kTitle));
    EXPECT_TRUE(lineStartsWith(0, "00011E0 " + hexOf(edited, 0x11E0, 16, true))) << s->dump();
    ASSERT_TRUE(keyUntilGone("Escape", kTitle));
    EXPECT_NE(s->rowOf(checksumText(edited)), -1);

    ASSERT_TRUE(keyThen("M-s", "Save buffer to a file"));
    s->literal("out.bin");
    ASSERT_TRUE(keyThen("Enter", "Output File Format"));
    ASSERT_TRUE(keyThen("Enter", "Write completed,32768 (8000) bytes written !"));
    ASSERT_TRUE(keyUntilGone("Enter", "Write completed"));
    EXPECT_TRUE(tmuxtest::eventually([&] { return work.read("out.bin") == edited; }));
    EXPECT_EQ(work.read("data.bin"), file);
    s->keys({"M-x"});
    ASSERT_TRUE(exitedWithZero());
}

} // namespace
