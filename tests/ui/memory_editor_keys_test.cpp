// The memory editor's keys and mouse presses, one table per pane: cursor moves, typed digits
// and characters that replace a byte and move on through a put-back Ctrl+D, and the button
// letters that reach the dialog when a pane does not take them; how the editor ends.
#include "mem_edit_fixture.h"

#include "framework/views/commands.h"

namespace {

using namespace framework;
using namespace memedit_test;

struct KeyCase {
    const char* name;
    std::function<void(Editor&)> script;
    int cursor;        // page offset afterwards
    TPoint screen;     // the screen cursor inside the editor
    Bytes firstBytes;  // the page's first bytes afterwards (counting when empty)
};

void runCases(const std::vector<KeyCase>& cases, std::uint16_t focusKey)
{
    for (const KeyCase& c : cases) {
        Editor e(65536);
        e.key(focusKey);
        c.script(e);
        e.check([&] {
            EXPECT_EQ(Editor::model().cursor, c.cursor) << c.name;
            EXPECT_EQ(e.cursor(), c.screen) << c.name;
            const Bytes expected = c.firstBytes.empty() ? counting(4) : c.firstBytes;
            EXPECT_EQ(Bytes(Editor::model().page.begin(), Editor::model().page.begin() + 4), expected) << c.name;
            EXPECT_EQ(Editor::model().top(), 0) << c.name;
        });
        e.runToEsc();
    }
}

TEST(MemoryEditor, HexPaneKeysAndPresses)
{
    const auto hex = [](int offset, bool low) { return TPoint{kHexX + offset % 16 * 3 + (low ? 1 : 0), kPaneY + offset / 16}; };
    runCases({
                 {"press on column 4 of row 2", [](Editor& e) { e.click(kHexX + 4, kPaneY + 2); }, 33, hex(33, true), {}},
                 {"press on a high digit", [](Editor& e) { e.click(kHexX + 6, kPaneY + 1); }, 18, hex(18, false), {}},
                 {"press on a separator takes the low digit", [](Editor& e) { e.click(kHexX + 5, kPaneY); }, 1, hex(1, true), {}},
                 {"Home keeps the digit", [](Editor& e) { e.click(kHexX + 16, kPaneY + 3).key(kbHome); }, 48, hex(48, true), {}},
                 {"End keeps the digit", [](Editor& e) { e.click(kHexX + 15, kPaneY + 3).key(kbEnd); }, 63, hex(63, false), {}},
                 {"Left from a low digit", [](Editor& e) { e.click(kHexX + 4, kPaneY).key(kbLeft); }, 1, hex(1, false), {}},
                 {"Left across a line start", [](Editor& e) { e.click(kHexX, kPaneY + 1).key(kbLeft); }, 15, hex(15, true), {}},
                 {"Backspace as Left", [](Editor& e) { e.click(kHexX + 3, kPaneY).key(kbBack); }, 0, hex(0, true), {}},
                 {"Right across a line end", [](Editor& e) { e.click(kHexX + 46, kPaneY).key(kbRight); }, 16, hex(16, false), {}},
                 {"Ctrl+D as Right", [](Editor& e) { e.key(kbCtrlD).key(kbCtrlD); }, 1, hex(1, false), {}},
                 {"Up and Down", [](Editor& e) { e.key(kbDown, 3).key(kbUp); }, 32, hex(32, false), {}},
                 {"two digits replace a byte and move on", [](Editor& e) { e.text("a5"); }, 1, hex(1, false), {0xA5, 1, 2, 3}},
                 {"one digit replaces the high half", [](Editor& e) { e.key(kbRight).text("C"); }, 1, hex(1, false), {0x0C, 1, 2, 3}},
                 {"a non-hex letter passes on", [](Editor& e) { e.text("x"); }, 0, hex(0, false), {}},
             },
             altCode('h'));
}

TEST(MemoryEditor, TextPaneKeysAndPresses)
{
    const auto text = [](int offset) { return TPoint{kTextX + offset % 16, kPaneY + offset / 16}; };
    runCases({
                 {"press on column 5 of row 1", [](Editor& e) { e.click(kTextX + 5, kPaneY + 1); }, 21, text(21), {}},
                 {"Home", [](Editor& e) { e.click(kTextX + 5, kPaneY + 1).key(kbHome); }, 16, text(16), {}},
                 {"End", [](Editor& e) { e.click(kTextX + 5, kPaneY + 1).key(kbEnd); }, 31, text(31), {}},
                 {"Left across a line start", [](Editor& e) { e.click(kTextX, kPaneY + 2).key(kbLeft); }, 31, text(31), {}},
                 {"Backspace as Left", [](Editor& e) { e.click(kTextX + 3, kPaneY).key(kbBack); }, 2, text(2), {}},
                 {"Right across a line end", [](Editor& e) { e.click(kTextX + 15, kPaneY).key(kbRight); }, 16, text(16), {}},
                 {"characters replace bytes and move on", [](Editor& e) { e.text("A~"); }, 2, text(2), {'A', '~', 2, 3}},
                 {"a blank and code 127 are characters", [](Editor& e) { e.text(" \x7F"); }, 2, text(2), {' ', 0x7F, 2, 3}},
                 {"a code above 127 passes on", [](Editor& e) { e.text("\x80"); }, 0, text(0), {}},
                 {"a control code passes on", [](Editor& e) { e.key(0x1011); }, 0, text(0), {}},
             },
             altCode('t'));
}

TEST(MemoryEditor, AddressPaneKeysAndPresses)
{
    const auto addr = [](int column, int row) { return TPoint{kAddrX + column, kPaneY + row}; };
    runCases({
                 {"press three rows down", [](Editor& e) { e.key(kbDown).click(kAddrX + 3, kPaneY + 4); }, 64, addr(3, 4), {}},
                 {"Left stops at column 0", [](Editor& e) { e.key(kbRight).key(kbLeft, 3); }, 0, addr(0, 0), {}},
                 {"Backspace as Left", [](Editor& e) { e.key(kbEnd).key(kbBack); }, 0, addr(5, 0), {}},
                 {"Right stops at the last column", [](Editor& e) { e.key(kbRight, 9); }, 0, addr(6, 0), {}},
                 {"Home", [](Editor& e) { e.key(kbEnd).key(kbHome); }, 0, addr(0, 0), {}},
                 {"Down moves the row", [](Editor& e) { e.key(kbRight).key(kbDown, 2); }, 32, addr(1, 2), {}},
             },
             altCode('a'));
}

TEST(MemoryEditor, LettersAPaneDoesNotTakeReachTheButtons)
{
    Editor e(65536);
    e.text("R").check([&] { EXPECT_EQ(Editor::model().radix, 10); });
    e.text("F").check([&] {
        auto* w = dynamic_cast<TWindow*>(TView::topView());
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->title, "Fill Buffer") << "F is no decimal digit";
        EXPECT_EQ(w->helpCtx, 20);
    });
    e.key(kbEsc).text("R").check([&] { EXPECT_EQ(Editor::model().radix, 16); });
    e.text("F").check([&] {
        EXPECT_EQ(TView::topView(), &Editor::dialog()) << "F is a hex digit";
        EXPECT_EQ(e.at(kAddrX, kPaneY, 7), "0000000") << "F000000 asked for, refused";
        EXPECT_EQ(e.cursor(), (TPoint{kAddrX + 1, kPaneY}));
    });
    e.runToEsc();
}

TEST(MemoryEditor, EveryWayOfClosingEndsWithCancelAndWritesTheDirtyPageBack)
{
    struct Case {
        const char* name;
        std::function<void(Editor&)> close;
    };
    const Case cases[] = {
        {"Done by Alt-D", [](Editor& e) { e.key(altCode('d')); }},
        {"Done by Enter", [](Editor& e) { e.key(kbEnter); }},
        {"Esc", [](Editor& e) { e.key(kbEsc); }},
        {"the close box", [](Editor& e) { e.click(3, 0); }},
    };
    for (const Case& c : cases) {
        Editor e(65536);
        e.top = 0x400;
        e.key(kbPgDn).key(altCode('t')).text("xyz");
        c.close(e);
        EXPECT_EQ(e.run(), cmCancel) << c.name;
        std::uint8_t written[3] = {};
        e.buffer.read(written, 0x4D0, 3);
        EXPECT_EQ(std::string(written, written + 3), "xyz") << c.name;
        EXPECT_EQ(e.top, 0x4D0u) << c.name;
        e.check([&] { EXPECT_EQ(Editor::model().top(), 0x4D0) << c.name << ": the next opening"; });
        e.runToEsc();
    }
}

TEST(MemoryEditor, ATypedByteMovesOnThroughAPutBackCtrlD)
{
    for (const std::uint16_t pane : {altCode('h'), altCode('t')}) {
        Editor e(65536);
        auto* editor = new ui::TMemEditDialog(e.top, e.buffer, false, 1);
        e.f.desk()->insert(editor);
        for (const std::uint16_t k : {pane, charKey('A')}) {
            TEvent ev = TEvent::key(k);
            editor->handleEvent(ev);
        }
        EXPECT_EQ(editor->model().cursor, 0) << "not moved yet";
        TEvent next;
        e.f.h.app->pollEvent(next);
        EXPECT_EQ(next.what, evKeyDown);
        EXPECT_EQ(next.keyDown.keyCode, kbCtrlD);
        TObject::destroy(editor);
    }
}

TEST(MemoryEditor, AnEditorDestroyedWhileFocusedOnTheDesktopWritesItsPageBack)
{
    Editor e(65536);
    auto* editor = new ui::TMemEditDialog(e.top, e.buffer, false, 1);
    e.f.desk()->insert(editor);
    for (const std::uint16_t k : {kbTab, charKey('7'), kbCtrlD, charKey('7')}) {
        TEvent ev = TEvent::key(k);
        editor->handleEvent(ev);
    }
    TObject::destroy(editor);
    EXPECT_EQ(e.buffer.getByte(0), 0x77);
}

TEST(MemoryEditor, AnOpeningAtOrPastTheEndStartsAtTheLastPageStart)
{
    struct Case {
        std::int32_t size;
        std::uint32_t top;
        std::int32_t opened;
    };
    for (const Case& c : {Case{65536, 65536, 65344}, Case{65536, 0xFFFFFFFF, 65344}, Case{100, 100, 0}, Case{1, 5, 0}}) {
        Editor e(c.size);
        e.top = c.top;
        e.check([&] { EXPECT_EQ(Editor::model().top(), c.opened) << c.size << " " << c.top; });
        e.runToEsc();
        EXPECT_EQ(e.top, static_cast<std::uint32_t>(c.opened));
    }
}

} // namespace
