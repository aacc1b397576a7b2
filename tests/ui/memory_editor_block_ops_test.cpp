// The memory editor's Fill, Copy and Swap dialogs: their presets and kept values, the buffer
// operations they run on the whole buffer, the page afterwards, their refusals and Cancel.
#include "mem_edit_fixture.h"

#include "framework/views/commands.h"

#include <array>
#include <cstring>

namespace {

using namespace framework;
using namespace memedit_test;
using Texts = std::vector<std::string>;

std::string topTitle()
{
    auto* w = dynamic_cast<TWindow*>(TView::topView());
    return w != nullptr ? w->title : "";
}

// Types the texts into the lines from the first on, then OK.
void fillIn(Editor& e, const Texts& texts)
{
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0)
            e.key(kbTab);
        e.text(texts[i]);
    }
    e.key(kbEnter);
}

TEST(MemoryEditorBlockOps, FillWithTheDefaultsOnABlankIsFFDeviceFillsEverythingWithFF)
{
    Editor e(65536);
    e.key(altCode('f')).check([&] {
        EXPECT_EQ(topTitle(), "Fill Buffer");
        EXPECT_EQ(linesShown(), (Texts{"0", "FFFF", "FF"}));
        EXPECT_EQ(TView::topView()->helpCtx, 20);
    });
    e.key(kbEnter).check([&] {
        EXPECT_EQ(e.at(kHexX, kPaneY + 1, 47), "FF FF FF FF FF FF FF FF-FF FF FF FF FF FF FF FF");
        EXPECT_EQ(e.hexAttr(16), Editor::colour(1)) << "the page was loaded again";
        EXPECT_FALSE(Editor::model().dirty);
    });
    e.key(altCode('u')).check([&] { EXPECT_EQ(e.at(kHexX, kPaneY + 1, 2), "FF") << "Undo cannot take it back"; });
    e.runToEsc(1);
    EXPECT_EQ(contents(e.buffer), Bytes(65536, 0xFF));
}

TEST(MemoryEditorBlockOps, OnOtherDevicesTheFillCodeOpensAsZeroEveryTime)
{
    Editor e(65536);
    e.key(altCode('f')).check([&] { EXPECT_EQ(linesShown(), (Texts{"0", "FFFF", "0"})); });
    fillIn(e, {"100", "1FF", "55"});
    e.key(altCode('f')).check([&] { EXPECT_EQ(linesShown(), (Texts{"100", "1FF", "0"})) << "from and to are kept"; });
    e.key(kbEsc).runToEsc();
    Bytes expected = counting(65536);
    std::fill(expected.begin() + 0x100, expected.begin() + 0x200, 0x55);
    EXPECT_EQ(contents(e.buffer), expected);
}

TEST(MemoryEditorBlockOps, CopiesEqualMemmoveInBothDirections)
{
    struct Case {
        const char* name;
        Texts typed; // from, to, destination in hex
        std::size_t from, count, destination;
    };
    const Case cases[] = {
        {"overlapping, forwards", {"100", "1FF", "180"}, 0x100, 0x100, 0x180},
        {"overlapping, backwards", {"180", "27F", "100"}, 0x180, 0x100, 0x100},
        {"range given the other way round", {"27F", "180", "100"}, 0x180, 0x100, 0x100},
        {"cut at the end of the buffer", {"0", "FF", "FFC0"}, 0, 0x40, 0xFFC0},
        {"onto itself", {"10", "20", "10"}, 0x10, 0x11, 0x10},
    };
    for (const Case& c : cases) {
        Editor e(65536);
        e.key(altCode('c')).check([&] {
            EXPECT_EQ(topTitle(), "Copy Block") << c.name;
            EXPECT_EQ(linesShown(), (Texts{"0", "0", "0"})) << c.name;
            EXPECT_EQ(TView::topView()->helpCtx, 21);
        });
        fillIn(e, c.typed);
        e.check([&] { EXPECT_EQ(e.hexAttr(0), Editor::colour(1)) << c.name; });
        std::array<std::uint8_t, ui::TMemEditData::kPageSize> page{};
        e.check([&] { page = Editor::model().page; });
        e.key(altCode('u')).check([&] { EXPECT_EQ(Editor::model().page, page) << c.name << ": Undo changes nothing"; });
        e.runToEsc();
        Bytes expected = counting(65536);
        std::memmove(expected.data() + c.destination, expected.data() + c.from, c.count);
        EXPECT_EQ(contents(e.buffer), expected) << c.name;
    }
}

TEST(MemoryEditorBlockOps, TheSwapWidthOpensWithTheWordWidthWhileFromAndToAreKept)
{
    Editor e(65536);
    e.key(altCode('w')).check([&] {
        EXPECT_EQ(topTitle(), "Word Swap");
        EXPECT_EQ(linesShown(), (Texts{"2", "0", "FFFF"}));
        EXPECT_EQ(TView::topView()->helpCtx, 22);
    });
    fillIn(e, {"4", "10", "1F"});
    e.key(altCode('w')).check([&] { EXPECT_EQ(linesShown(), (Texts{"2", "10", "1F"})); });
    e.key(kbEnter).check([&] {
        EXPECT_EQ(e.at(kHexX, kPaneY + 1, 47), "12 13 10 11 16 17 14 15-1A 1B 18 19 1E 1F 1C 1D");
        EXPECT_EQ(e.hexAttr(16), Editor::colour(1));
    });
    e.key(altCode('u')).check([&] {
        EXPECT_EQ(e.at(kHexX, kPaneY + 1, 47), "12 13 10 11 16 17 14 15-1A 1B 18 19 1E 1F 1C 1D") << "Undo cannot take it back";
    });
    e.runToEsc(0, 2);
}

TEST(MemoryEditorBlockOps, RefusedNumbersKeepTheDialogOpen)
{
    struct Case {
        const char* name;
        std::uint16_t open;
        Texts typed;
        const char* message;
    };
    const Case cases[] = {
        {"address past 64 KB", altCode('f'), {"10000"}, "Number must be from 0 ( 0h )  to 65535 ( ffffh ) ."},
        {"destination past 64 KB", altCode('c'), {"0", "0", "10000"}, "Number must be from 0 ( 0h )  to 65535 ( ffffh ) ."},
        {"width 0", altCode('w'), {"0"}, "Number must be from 1 ( 1h )  to 1024 ( 400h ) ."},
        {"code 100", altCode('f'), {"0", "FFFF", "100"}, "Number must be from 0 ( 0h )  to 255 ( ffh ) ."},
    };
    for (const Case& c : cases) {
        Editor e(65536);
        e.key(c.open);
        std::string title;
        e.check([&] { title = topTitle(); });
        fillIn(e, c.typed);
        e.check([&] { EXPECT_EQ(ui_test::topBox().text, c.message) << c.name; });
        e.key(kbEnter).check([&] { EXPECT_EQ(topTitle(), title) << c.name << ": the dialog stays open"; });
        e.key(kbEsc).runToEsc();
        EXPECT_EQ(contents(e.buffer), counting(65536)) << c.name;
    }
}

TEST(MemoryEditorBlockOps, CancelMovesNothing)
{
    for (const std::uint16_t open : {altCode('f'), altCode('c'), altCode('w')}) {
        Editor e(65536);
        e.key(altCode('h')).text("AA").key(open).text("20").key(kbTab).text("30").key(kbEsc).check([&] {
            EXPECT_EQ(Editor::model().page[0], 0xAA);
            EXPECT_TRUE(Editor::model().dirty) << "the page was not written back";
        });
        e.runToEsc();
        Bytes expected = counting(65536);
        expected[0] = 0xAA;
        EXPECT_EQ(contents(e.buffer), expected);
    }
}

TEST(MemoryEditorBlockOps, ThePagesEditsReachTheBufferBeforeTheOperation)
{
    Editor e(65536);
    e.key(altCode('h')).text("AABB").key(altCode('c'));
    fillIn(e, {"0", "1", "10"});
    e.check([&] { EXPECT_EQ(e.at(kHexX, kPaneY + 1, 5), "AA BB"); });
    e.runToEsc();
    EXPECT_EQ(e.buffer.getByte(0x10), 0xAA);
    EXPECT_EQ(e.buffer.getByte(0x11), 0xBB);
}

TEST(MemoryEditorBlockOps, RadixTenAddressesInTheDialogs)
{
    Editor e(65536);
    e.key(altCode('r')).key(altCode('c'));
    fillIn(e, {"16", "31", "256"});
    e.key(altCode('c')).check([&] { EXPECT_EQ(linesShown(), (Texts{"16", "31", "256"})); }).key(kbEsc);
    e.key(altCode('w')).check([&] { EXPECT_EQ(linesShown(), (Texts{"1", "0", "65535"})); });
    e.key(kbEsc).runToEsc();
    Bytes expected = counting(65536);
    std::memmove(expected.data() + 256, expected.data() + 16, 16);
    EXPECT_EQ(contents(e.buffer), expected);
}

} // namespace
