// The memory editor's paging on buffers of 100 and 65536 bytes: page keys, the last page
// start and the scroll bar that keeps the page start within it, blank positions past the end,
// typing past the end, Undo after a page move, colours of bytes changed back, and address
// typing in both radixes.
#include "mem_edit_fixture.h"

#include <algorithm>

namespace {

using namespace framework;
using namespace memedit_test;
using Keys = std::vector<std::uint16_t>;

Keys times(std::uint16_t key, int n) { return Keys(static_cast<std::size_t>(n), key); }

struct PageCase {
    const char* name;
    std::int32_t size;
    std::uint32_t openTop;
    Keys keys;
    std::int32_t top;
    int cursor;
    int blankRowsFrom;   // address rows blank from this one on
    int blankBytesFrom;  // hex and text positions blank from this offset on
};

TEST(MemoryEditor, PageKeysKeepThePageInsideTheBuffer)
{
    // The first 12 Downs take the cursor to the last row; each one after moves the page.
    const PageCase cases[] = {
        {"100: Ctrl+PgDn stays at 0", 100, 0, {kbCtrlPgDn}, 0, 0, 7, 100},
        {"64K: Ctrl+PgDn", 65536, 0, {kbCtrlPgDn}, 65344, 0, 12, 192},
        {"64K: PgDn at the last top is refused", 65536, 65344, {kbPgDn}, 65344, 0, 12, 192},
        {"64K: Down in the last row 11 times", 65536, 65344, times(kbDown, 12 + 11), 65520, 192, 1, 16},
        {"64K: the twelfth Down is refused", 65536, 65344, times(kbDown, 12 + 12), 65520, 192, 1, 16},
        {"64K: PgDn from 65300 lands on the last top", 65536, 65300, {kbPgDn}, 65344, 0, 12, 192},
        {"64K: Down from the last top is not pulled back", 65536, 65344, times(kbDown, 12 + 1), 65360, 192, 11, 176},
        {"64K: PgUp from 100", 65536, 100, {kbPgUp}, 0, 0, 13, 208},
        {"64K: Up in the first row", 65536, 100, {kbUp}, 84, 0, 13, 208},
        {"64K: Ctrl+PgUp", 65536, 4000, {kbCtrlPgUp}, 0, 0, 13, 208},
    };
    for (const PageCase& c : cases) {
        Editor e(c.size);
        e.top = c.openTop;
        for (std::uint16_t k : c.keys)
            e.key(k);
        e.check([&] {
            EXPECT_EQ(Editor::model().top(), c.top) << c.name;
            EXPECT_EQ(Editor::model().cursor, c.cursor) << c.name;
            for (int row = 0; row < 13; ++row)
                EXPECT_EQ(e.at(kAddrX, kPaneY + row, 7) == "       ", row >= c.blankRowsFrom) << c.name << " row " << row;
            for (int offset = 0; offset < 208; ++offset) {
                const bool blank = offset >= c.blankBytesFrom;
                EXPECT_EQ(e.at(kHexX + offset % 16 * 3, kPaneY + offset / 16, 2) == "  ", blank) << c.name << " " << offset;
                const bool spaceByte = (c.top + offset) % 256 == ' ';
                EXPECT_EQ(e.at(kTextX + offset % 16, kPaneY + offset / 16, 1) == " ", blank || spaceByte)
                    << c.name << " " << offset;
            }
        });
        e.runToEsc();
        EXPECT_EQ(e.top, static_cast<std::uint32_t>(c.top)) << c.name << ": the caller keeps the page start";
    }
}

TEST(MemoryEditor, RightOnTheLastDigitOfTheLastPageReturnsToItsLineStart)
{
    Editor e(65536);
    e.top = 65520;
    e.key(kbTab).key(kbEnd).key(kbDown, 12).key(kbRight).check([&] {
        EXPECT_EQ(Editor::model().cursor, 207);
        EXPECT_EQ(e.cursor(), (TPoint{kHexX + 46, kPaneY + 12})) << "on the low digit";
    });
    e.key(kbRight).check([&] {
        EXPECT_EQ(Editor::model().top(), 65520);
        EXPECT_EQ(Editor::model().cursor, 192);
        EXPECT_EQ(e.cursor(), (TPoint{kHexX, kPaneY + 12}));
    });
    e.runToEsc();
}

TEST(MemoryEditor, TypingPastTheEndChangesNoByteAndMovesOn)
{
    Editor e(100);
    // Row 6 holds 96 to 99; offset 100 is its fifth position.
    e.click(kHexX + 12, kPaneY + 6).text("AB").check([&] { EXPECT_EQ(Editor::model().cursor, 101); });
    e.click(kTextX + 10, kPaneY + 6).text("xy").check([&] {
        EXPECT_EQ(Editor::model().cursor, 108);
        EXPECT_FALSE(Editor::model().dirty);
        EXPECT_EQ(e.at(kHexX + 12, kPaneY + 6, 35), std::string(35, ' '));
    });
    e.runToEsc();
    EXPECT_EQ(contents(e.buffer), counting(100));
    EXPECT_EQ(e.buffer.modified, 0u);
}

TEST(MemoryEditor, UndoAfterAPageMoveRestoresNothing)
{
    Editor e(65536);
    e.key(kbTab).text("AB").key(kbPgDn).key(kbPgUp).key(altCode('u')).check([&] {
        EXPECT_EQ(Editor::model().page[0], 0xAB);
        EXPECT_EQ(e.at(kHexX, kPaneY, 2), "AB");
    });
    e.runToEsc();
    EXPECT_EQ(e.buffer.getByte(0), 0xAB);
}

TEST(MemoryEditor, UndoRestoresThePageSinceItWasLoaded)
{
    Editor e(65536);
    e.key(kbTab).text("ABCD").key(altCode('u')).check([&] {
        EXPECT_EQ(e.at(kHexX, kPaneY, 5), "00 01");
        EXPECT_FALSE(Editor::model().dirty);
    });
    e.runToEsc();
    EXPECT_EQ(contents(e.buffer), counting(65536));
    EXPECT_EQ(e.buffer.modified, 0u);
}

TEST(MemoryEditor, AByteChangedBackIsDrawnInTheNormalColourAgain)
{
    Editor e(65536);
    e.key(kbTab).text("FF").key(kbDown).check([&] { EXPECT_EQ(e.hexAttr(0), Editor::colour(2)); });
    e.key(kbUp).key(kbHome).text("00").key(kbDown).check([&] {
        EXPECT_EQ(e.hexAttr(0), Editor::colour(1));
        EXPECT_EQ(e.textAttr(0), Editor::colour(1));
    });
    e.runToEsc();
}

TEST(MemoryEditor, AddressTypingMovesThePageOrIsRefused)
{
    struct Case {
        const char* name;
        std::uint32_t openTop;
        bool radix10;
        std::string typed;
        std::int32_t top;
        int column;
    };
    const Case cases[] = {
        {"radix 16: 1000100 is past 64 KB", 0x100, false, "1", 0x100, 1},
        {"radix 16: F in column 3", 0x100, false, "000F", 0xF100, 4},
        {"radix 16: lower-case digits", 0, false, "000a", 0xA000, 4},
        {"radix 10: 0001000", 0, true, "0001", 1000, 4},
        {"radix 10: a hex digit is not an address digit", 256, true, "0001A", 1256, 4},
    };
    for (const Case& c : cases) {
        Editor e(65536);
        e.top = c.openTop;
        if (c.radix10)
            e.key(altCode('r'));
        e.text(c.typed).check([&] {
            EXPECT_EQ(Editor::model().top(), c.top) << c.name;
            EXPECT_EQ(e.cursor().x, kAddrX + c.column) << c.name;
        });
        e.runToEsc();
    }
}

TEST(MemoryEditor, RadixTenShowsDecimalAddressesEverywhere)
{
    Editor e(65536);
    e.top = 1000;
    e.key(kbTab).key(kbDown).key(kbRight, 4).key(altCode('r')).check([&] {
        EXPECT_EQ(e.at(kAddrX, kPaneY, 7), "0001000");
        EXPECT_EQ(e.at(kAddrX, kPaneY + 12, 7), "0001192");
        EXPECT_EQ(e.at(26, 19, 24), "Cursor Address : 00003FA") << "the indicator follows at the next redraw";
    });
    e.key(kbRight).check([&] { EXPECT_EQ(e.at(26, 19, 24), "Cursor Address : 0001018"); });
    e.key(altCode('f')).check([&] {
        ASSERT_NE(dynamic_cast<TGroup*>(TView::topView()), nullptr);
        EXPECT_EQ(linesShown(), (std::vector<std::string>{"0", "65535", "0"}));
    });
    e.key(kbEsc).runToEsc();
}

} // namespace
