// "Fuse Buffer Edit" run through its launchers on the in-memory terminal: the moves and
// typing on several line layouts, drawing, the bars, "Fill Buffer", each way of closing, the
// opening's resize, what the launchers do to the program buffer, the checksum and the device
// view, and maps with a very long line or very many lines.
#include "editor_screen.h"
#include "line_fuse_map.h"

#include "buffers/buffer.h"
#include "buffers/fusebuf/fuse_map_buffer.h"
#include "framework/dialogs/cluster.h"
#include "framework/events/key_codes.h"
#include "framework/scroll/scroll_bar.h"
#include "programmer/devlib/dev_record.h"
#include "services/operator_services.h"
#include "tests/buffers/buffer_bytes.h"
#include "ui/edit_panes.h"
#include "ui/fuseedit/log_edit_dialog.h"
#include "ui/fuseedit/log_edit_panes.h"
#include "ui/fuseedit/log_fill_dialog.h"
#include "ui/numeric/num_input_line.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace framework;
using ui::TLogEditDialog;
using testing_buffers::contents;
using ui_test::shownInColor;
using ui_test::shownRow;
using ui_test::shownText;
using Lengths = std::vector<std::uint16_t>;
using Fuses = std::vector<std::uint32_t>;

// The cast keeps a char with a negative value from being sign-extended on its way to the key code.
std::uint16_t alt(char c) { return altCode(static_cast<std::uint8_t>(c)); }

// Hands the ownership of the map to the caller. If the lengths do not compile, the expectation
// reports the error text and the null pointer is returned all the same.
std::unique_ptr<buffers::TFuseCode> compiled(const Lengths& lengths)
{
    std::string error;
    auto map = ui_test::lineMap(lengths, error);
    EXPECT_NE(map, nullptr) << error;
    return map;
}

// The fuses whose byte is not 0.
Fuses blownIn(const buffers::TBuffer& b)
{
    // A fuse's number is its index in the array, one byte per fuse. The result is in ascending
    // order, so expected lists must be written that way too.
    Fuses out;
    for (std::int32_t i = 0; i < b.size(); ++i)
        if (b.getByte(i) != 0)
            out.push_back(static_cast<std::uint32_t>(i));
    return out;
}

struct Cursor {
    std::uint32_t fuse;
    int row;
    int column;
    std::int32_t offset;
    std::int32_t top;
    friend bool operator==(const Cursor&, const Cursor&) = default;
};

// Lets GoogleTest print both positions in readable form when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Cursor& c)
{
    return os << "{fuse " << c.fuse << ", row " << c.row << ", column " << c.column << ", offset " << c.offset
              << ", top " << c.top << "}";
}

Cursor cursorOf(const ui::TLogEditData& m)
{
    return {m.cursorFuse(), m.cursorRow(), m.cursorColumn(), m.offset(), m.topLine()};
}

// A fuse array in the layout of a map of line lengths, with its prepared fuse buffer and the
// editor position, edited through the launchers.
struct FuseRun {
    ui_test::UiFixture f;
    // The order of the members matters: the map is compiled first, since the array takes its size
    // from it, and the fuse buffer comes last because it is built on both. Destruction runs the
    // other way round.
    std::unique_ptr<buffers::TFuseCode> map;
    buffers::TBuffer fuses;
    std::unique_ptr<buffers::TFuseMapBuffer> fuseBuffer;
    // Passed by reference to the launcher and kept between runs, so a second run() opens where the
    // first one closed.
    std::uint32_t position = 0;

    explicit FuseRun(const Lengths& lengths, const Fuses& blown = {})
        : map(compiled(lengths)), fuses(static_cast<std::int32_t>(map->words().fuseCount), 4)
    {
        for (const std::uint32_t i : blown)
            fuses.setByte(static_cast<std::int32_t>(i), 1);
        fuseBuffer = std::make_unique<buffers::TFuseMapBuffer>("dvfuse.swp", map.get(), fuses);
        fuseBuffer->prepareProgramBuffer();
        // Cleared after the setup, so that a flag found set after a run comes from the run and not
        // from the bytes written above.
        fuses.modified = 0;
        // view() dereferences the services' device view, so this has to come before the tests use
        // it.
        newLogDevView(programmer::DevRecordT{}, nullptr);
    }
    MemoryDriver& term() { return f.h.term; }
    ui::TDevView& view() { return *f.services.devView(); }
    // Finds the editor as the topmost dialog. It is therefore meant for script calls that run
    // while the editor is open and no other dialog covers it; model() dereferences the result.
    static TLogEditDialog* dialog() { return ui_test::topDialog<TLogEditDialog>(); }
    static const ui::TLogEditData& model() { return dialog()->model(); }
    // runLogEditDialog on the script put in, which it uses up.
    void run(buffers::TBuffer* second = nullptr, int blank = 0)
    {
        runLogEditDialog(position, fuses, second, *fuseBuffer, blank);
        // A script with steps left over means that the editor closed earlier than the test
        // planned.
        EXPECT_TRUE(f.h.term.scriptDone());
    }
};

// Each case opens the editor on its own layout, plays its keys, checks the cursor while the dialog
// is open, then closes with Done and checks the array and the position.
TEST(FuseEditor, MovesAndTypingOnEachLayout)
{
    struct Case {
        const char* name;
        Lengths lengths;
        Fuses blown;
        std::function<void(MemoryDriver&)> keys;
        Cursor cursor;
        Fuses blownAfter;
        // May be empty; the call in the loop tests it first, because calling an empty
        // std::function throws.
        std::function<void(FuseRun&)> screen;
    };
    const auto lines100 = ui_test::equalLines(16, 100);
    // Makes a check of the address column for lines of equal length: row y must show first + step
    // * y. For 36, 100 and radix 10 that is 0000036 on row 0 and 0001236 on row 12.
    const auto addressRows = [](std::uint32_t first, std::uint32_t step, unsigned radix) {
        return [=](FuseRun& r) {
            for (int y = 0; y < 13; ++y)
                EXPECT_EQ(shownRow(r.f, FuseRun::dialog()->addressColumn(), y),
                          ui::fixedDigits(first + step * static_cast<std::uint32_t>(y), radix, 7))
                    << "row " << y;
        };
    };
    // The grid is 64 columns wide. End on a line of 100 puts fuse 99 in column 63, so the offset
    // becomes 99 - 63 = 36 for all rows. A typed address instead puts its fuse in column 0: 5
    // gives offset 5. Going down from offset 40 to a line of 40 fuses pulls the offset back to 39,
    // its last fuse, number 100 + 39 = 139.
    const Case cases[] = {
        {"32, 32, 8: End on row 0 gives fuse 31", {32, 32, 8}, {}, [](MemoryDriver& t) { t.key(alt('m')).key(kbEnd); },
         {31, 0, 31, 0, 0}, {},
         [](FuseRun& r) { EXPECT_EQ(shownRow(r.f, FuseRun::dialog()->indicator(), 0), "0000031"); }},
        {"32, 32, 8: Right after it gives fuse 32 on row 1", {32, 32, 8}, {},
         [](MemoryDriver& t) { t.key(alt('m')).key(kbEnd).key(kbRight); }, {32, 1, 0, 0, 0}, {}, {}},
        {"32, 32, 8: Right on fuse 71 stays", {32, 32, 8}, {},
         [](MemoryDriver& t) { t.key(alt('m')).key(kbDown).key(kbDown).key(kbEnd).key(kbRight); }, {71, 2, 7, 0, 0}, {}, {}},
        {"32, 32, 8: Left on fuse 0 gives fuse 71", {32, 32, 8}, {}, [](MemoryDriver& t) { t.key(alt('m')).key(kbLeft); },
         {71, 2, 7, 0, 0}, {}, {}},
        {"16 x 100: End shifts every row by 36", lines100, {}, [](MemoryDriver& t) { t.key(alt('m')).key(kbEnd); },
         {99, 0, 63, 36, 0}, {}, addressRows(36, 100, 10)},
        {"16 x 100: 5 typed as the last address digit", lines100, {},
         [](MemoryDriver& t) { t.key(kbEnd).text("5"); }, {5, 0, 0, 5, 0}, {}, addressRows(5, 100, 10)},
        {"16 x 100 in radix 16", lines100, {}, [](MemoryDriver& t) { t.key(alt('r')).key(alt('m')).key(kbEnd); },
         {99, 0, 63, 36, 0}, {},
         [=](FuseRun& r) {
             // In radix 16 the first address is 24, which is 36, and the indicator shows 63 for
             // fuse 99.
             addressRows(36, 100, 16)(r);
             EXPECT_EQ(shownRow(r.f, FuseRun::dialog()->indicator(), 0), "0000063");
         }},
        {"100, 40, 100: down from offset 40 onto the 40-fuse line", {100, 40, 100}, {},
         [](MemoryDriver& t) { t.key(kbRight).key(kbRight).key(kbRight).key(kbRight).key(kbRight).text("4").key(kbDown); },
         {139, 1, 0, 39, 0}, {}, {}},
        {"100, 40, 100: a line no longer than the offset has a blank address", {100, 40, 100}, {},
         [](MemoryDriver& t) { t.key(kbRight).key(kbRight).key(kbRight).key(kbRight).key(kbRight).text("4"); },
         {40, 0, 0, 40, 0}, {},
         [](FuseRun& r) {
             const auto* address = FuseRun::dialog()->addressColumn();
             EXPECT_EQ(shownRow(r.f, address, 0), "0000040");
             EXPECT_EQ(shownRow(r.f, address, 1), "       ");
             EXPECT_EQ(shownRow(r.f, address, 2), "0000180");
             EXPECT_EQ(shownRow(r.f, FuseRun::dialog()->grid(), 1), std::string(64, ' '));
         }},
        {"13 lines: Ctrl+PgDn keeps top 0", ui_test::equalLines(13, 8), {},
         [](MemoryDriver& t) { t.key(kbCtrlPgDn); }, {0, 0, 0, 0, 0}, {}, {}},
        {"30 lines: Ctrl+PgDn leaves line 29 just below the grid", ui_test::equalLines(30, 8), {},
         [](MemoryDriver& t) { t.key(kbCtrlPgDn); }, {128, 0, 0, 0, 16}, {},
         [](FuseRun& r) { EXPECT_EQ(shownRow(r.f, FuseRun::dialog()->addressColumn(), 12), "0000224"); }},
        {"a press below the last of 3 lines gives the last line", {32, 32, 8}, {},
         // Row 3 of the address column: the dialog at (1,1) of the desktop, the column at (2,3).
         [](MemoryDriver& t) { t.click({1 + 2 + 2, 1 + 1 + 3 + 3}); },
         {64, 2, 0, 0, 0}, {}, {}},
        {"a in the grid changes nothing", {32, 32, 8}, {}, [](MemoryDriver& t) { t.key(alt('m')).text("a"); },
         {0, 0, 0, 0, 0}, {}, {}},
        {"a blank and - blow, each moving right", {32, 32, 8}, {}, [](MemoryDriver& t) { t.key(alt('m')).text(" -"); },
         {2, 0, 2, 0, 0}, {0, 1}, {}},
        {"x and X restore, each moving right", {32, 32, 8}, {0, 1, 5}, [](MemoryDriver& t) { t.key(alt('m')).text("xX"); },
         {2, 0, 2, 0, 0}, {5}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FuseRun r(c.lengths, c.blown);
        // This only queues the keys; nothing is handled until r.run() opens the dialog and plays
        // the script.
        c.keys(r.term());
        // The cursor is read in a script call because the model belongs to the dialog and is gone
        // once run() returns.
        r.term().call([&] {
            EXPECT_EQ(cursorOf(FuseRun::model()), c.cursor);
            if (c.screen)
                c.screen(r);
        });
        r.term().key(alt('d'));
        r.run();
        EXPECT_EQ(blownIn(r.fuses), c.blownAfter);
        // Closing stores the fuse under the cursor, also after plain moves.
        EXPECT_EQ(r.position, c.cursor.fuse);
    }
}

// The colour numbers checked here are 1 for a plain cell, 2 for a changed fuse and 3 for the
// cursor row of the pane with the focus.
TEST(FuseEditor, TheGridShowsFusesChangesAndTheFocusedCursorRow)
{
    FuseRun r({32, 32, 8}, {3});
    r.term().key(alt('m')).text("-").call([&] {
        const auto* grid = FuseRun::dialog()->grid();
        // Fuse 0 has just been blown and fuse 3 was blown from the start; the other 30 of the line
        // are X. The blanks after column 31 fill the grid's width.
        EXPECT_EQ(shownRow(r.f, grid, 0), "-XX-" + std::string(28, 'X') + std::string(32, ' '));
        EXPECT_EQ(shownRow(r.f, grid, 2), std::string(8, 'X') + std::string(56, ' '));
        EXPECT_EQ(shownRow(r.f, grid, 3), std::string(64, ' '));
        EXPECT_TRUE(shownInColor(r.f, grid, 0, 0, 2));
        // Fuse 3 is blown but unchanged, so it has the colour of the cursor row. Column 40 has it
        // too, although the line ends at 31: the highlight covers the full width.
        EXPECT_TRUE(shownInColor(r.f, grid, 3, 0, 3));
        EXPECT_TRUE(shownInColor(r.f, grid, 40, 0, 3));
        EXPECT_TRUE(shownInColor(r.f, grid, 0, 1, 1));
        EXPECT_TRUE(shownInColor(r.f, FuseRun::dialog()->addressColumn(), 0, 0, 1));
        EXPECT_EQ(shownRow(r.f, FuseRun::dialog()->indicator(), 0), "0000001");
    });
    // With the focus on the address column the highlight changes sides: the grid's cursor row
    // turns plain and the address row takes colour 3.
    r.term().key(alt('a')).call([&] {
        EXPECT_TRUE(shownInColor(r.f, FuseRun::dialog()->grid(), 3, 0, 1));
        EXPECT_TRUE(shownInColor(r.f, FuseRun::dialog()->addressColumn(), 0, 0, 3));
    });
    // Undo gives fuse 0 its loaded state back and leaves fuse 3 alone, and the model no longer
    // counts as changed.
    r.term().key(alt('u')).call([&] {
        EXPECT_EQ(shownRow(r.f, FuseRun::dialog()->grid(), 0).substr(0, 4), "XXX-");
        EXPECT_FALSE(FuseRun::model().dirty());
    });
    r.term().key(kbEsc);
    r.run();
    EXPECT_EQ(blownIn(r.fuses), Fuses{3});
}

// Fixes the places that other tests depend on when they click or count cells: the grid's 64
// columns and 13 rows, and the dialog's corner at (1,1) of the desktop.
TEST(FuseEditor, LayoutTitleAndHelpContexts)
{
    FuseRun r({32, 32, 8});
    r.term().call([&] {
        const auto* d = FuseRun::dialog();
        EXPECT_EQ(d->title, "Fuse Buffer Edit");
        EXPECT_EQ(d->getBounds(), (TRect{1, 1, 77, 21}));
        EXPECT_EQ(d->getHelpCtx(), TLogEditDialog::kHelpContext);
        EXPECT_EQ(d->addressColumn()->getBounds(), (TRect{2, 3, 9, 16}));
        EXPECT_EQ(d->grid()->getBounds(), (TRect{10, 3, 74, 16}));
        EXPECT_EQ(d->indicator()->getBounds(), (TRect{2, 19, 9, 20}));
        EXPECT_EQ(d->verticalBar()->getBounds(), (TRect{75, 1, 76, 19}));
        EXPECT_EQ(d->horizontalBar()->getBounds(), (TRect{10, 19, 74, 20}));
        EXPECT_TRUE(d->addressColumn()->getState(sfFocused));
        std::vector<std::string> titles;
        for (const TButton* b : ui_test::buttonsOf(d))
            titles.push_back(b->title + " " + std::to_string(b->command) + " " + std::to_string(b->getBounds().a.x));
        // Each entry is the title, the command number and the left edge. The command numbers are
        // part of what is checked.
        EXPECT_EQ(titles, (std::vector<std::string>{"~R~adix 293 3", "~F~ill 294 15", "~U~ndo 298 27", "~D~one 299 39"}));
    });
    r.term().key(alt('f')).call([&] {
        auto* fill = ui_test::topDialog<ui::TLogFillDialog>();
        // A failing ASSERT leaves this lambda only. The Esc keys queued below still follow and
        // close what is open.
        ASSERT_NE(fill, nullptr);
        EXPECT_EQ(fill->title, "Fill Buffer");
        EXPECT_EQ(fill->size, (TPoint{34, 13}));
        EXPECT_EQ(fill->getHelpCtx(), ui::TLogFillDialog::kHelpContext);
        EXPECT_EQ(fill->fromLine()->getBounds(), (TRect{16, 2, 26, 3}));
        EXPECT_EQ(fill->toLine()->getBounds(), (TRect{16, 4, 26, 5}));
        EXPECT_EQ(fill->pattern()->getBounds(), (TRect{12, 6, 30, 8}));
        EXPECT_EQ(fill->pattern()->items(), (std::vector<std::string>{"[X] Intact", "[-] Blown"}));
        EXPECT_EQ(fill->origin, (TPoint{(r.f.desk()->size.x - 34) / 2, (r.f.desk()->size.y - 13) / 2}));
        std::vector<std::string> buttons;
        for (const TButton* b : ui_test::buttonsOf(fill)) {
            const TRect at = b->getBounds();
            buttons.push_back(b->title + " " + std::to_string(b->command) + " " + std::to_string(at.a.x) + "," +
                              std::to_string(at.a.y) + "-" + std::to_string(at.b.x) + "," + std::to_string(at.b.y));
        }
        EXPECT_EQ(buttons, (std::vector<std::string>{"  ~O~k    10 6,9-16,11", "Cancel  11 18,9-28,11"}));
    });
    // The first Esc closes the fill dialog and the second the editor.
    r.term().key(kbEsc).key(kbEsc);
    r.run();
}

// Checks both directions between cursor and scroll bars: a moved cursor sets the bars without
// being moved back by them, and a press on a bar moves the cursor.
TEST(FuseEditor, TheBarsFollowWithoutEchoAndTheirPressesMoveTheCursor)
{
    FuseRun r(ui_test::equalLines(30, 8));
    r.term().key(alt('m'));
    for (int i = 0; i < 13; ++i)
        r.term().key(kbDown);
    r.term().key(kbEnd).call([&] {
        // Line 13 on the last row: the bar's own update to top line 1 moved nothing.
        EXPECT_EQ(cursorOf(FuseRun::model()), (Cursor{111, 12, 7, 0, 1}));
        const auto* v = FuseRun::dialog()->verticalBar();
        const auto* h = FuseRun::dialog()->horizontalBar();
        // The vertical bar counts lines, from 0 to 29, and pages by the 13 visible rows.
        EXPECT_EQ((std::vector<int>{v->value, v->minVal, v->maxVal, v->pgStep, v->arStep}),
                  (std::vector<int>{1, 0, 29, 13, 1}));
        // The horizontal bar counts the fuses of the cursor's line, 0 to 7 here, and moves by 1
        // for a page as well as for an arrow.
        EXPECT_EQ((std::vector<int>{h->value, h->minVal, h->maxVal, h->pgStep, h->arStep}),
                  (std::vector<int>{7, 0, 7, 1, 1}));
        r.term().click(v->makeGlobal({0, v->size.y - 2})).call([&] {
            // Top line 14: the cursor onto its first fuse.
            EXPECT_EQ(FuseRun::model().cursorFuse(), 112u);
            const auto* hb = FuseRun::dialog()->horizontalBar();
            // The horizontal bar still at 7, as the last cursor update left it: one step back.
            r.term().click(hb->makeGlobal({2, 0})).call([&] { EXPECT_EQ(FuseRun::model().cursorFuse(), 118u); });
            // Queued here, after the presses, and not outside the call: there it would already
            // stand in the script ahead of them and close the editor first.
            r.term().key(kbEsc);
        });
    });
    r.run();
}

// Follows the fill dialog through several openings: the range is remembered from one to the next,
// while the pattern returns to its preset each time.
TEST(FuseEditor, FillPresetsKeepsTheRangeAndFillsTheUndoCopyToo)
{
    FuseRun r({32, 32, 8});
    // Looks the dialog up afresh on each use, since every Alt+F opens a new one.
    const auto fill = [] { return ui_test::topDialog<ui::TLogFillDialog>(); };
    r.term().key(alt('f')).call([&] {
        // The record holds the first fuse, the last fuse and the pattern's index, where 0 is
        // Intact and 1 is Blown. The first opening offers the whole array, 0 to 71.
        EXPECT_EQ(fill()->getRecord(), (ui::LogFillRecord{0, 71, 1}));
        EXPECT_EQ(fill()->fromLine()->text(), "0");
        EXPECT_EQ(fill()->toLine()->text(), "71");
    });
    // Typing replaces the preset text: 5 over 71 gives 5. Up then moves the pattern from Blown to
    // Intact.
    r.term().text("3").key(kbTab).text("5").key(kbTab).key(kbUp).call([&] {
        EXPECT_EQ(fill()->getRecord(), (ui::LogFillRecord{3, 5, 0}));
    });
    // Enter accepts 3 to 5 with Intact. The next opening shows that range again but has the
    // pattern back at 1.
    r.term().key(kbEnter).key(alt('f')).call([&] {
        EXPECT_EQ(fill()->getRecord(), (ui::LogFillRecord{3, 5, 1}));
    });
    r.term().key(kbEsc).key(alt('f')).text("0").key(kbTab).text("71").key(kbEnter).call([&] {
        EXPECT_EQ(shownRow(r.f, FuseRun::dialog()->grid(), 0), std::string(32, '-') + std::string(32, ' '));
        EXPECT_EQ(shownRow(r.f, FuseRun::dialog()->grid(), 2), std::string(8, '-') + std::string(56, ' '));
        // Filled fuses have the plain colour, not that of a change, because the copy they are
        // compared with was filled too. Row 1 is used since row 0 may carry the cursor's
        // highlight.
        EXPECT_TRUE(shownInColor(r.f, FuseRun::dialog()->grid(), 0, 1, 1));
    });
    // For the same reason undo has nothing to take back, and the fuses stay blown.
    r.term().key(alt('u')).call([&] {
        EXPECT_EQ(shownRow(r.f, FuseRun::dialog()->grid(), 1), std::string(32, '-') + std::string(32, ' '));
    });
    r.term().key(alt('d'));
    // This run has 1 as its blank argument, and the second fill relies on the pattern preset to 1
    // seen above.
    r.run(nullptr, 1);
    EXPECT_EQ(blownIn(r.fuses).size(), 72u);
}

// The layout has 32 + 32 + 8 = 72 fuses, so 72 is the first number past the last one, 71 or 47h.
TEST(FuseEditor, AFuseNumberPastTheLastIsRefusedByTheFillDialog)
{
    FuseRun r({32, 32, 8});
    r.term().key(alt('f')).text("72").key(kbEnter).call([&] {
        EXPECT_EQ(ui_test::topBox().text, "Number must be from 0 ( 0h )  to 71 ( 47h ) .");
    });
    // This Enter answers the message box. The fill dialog must still be open behind it, so that
    // the number can be corrected.
    r.term().key(kbEnter).call([&] { EXPECT_NE(ui_test::topDialog<ui::TLogFillDialog>(), nullptr); });
    r.term().key(kbEsc).key(alt('d'));
    r.run();
    EXPECT_TRUE(blownIn(r.fuses).empty());
}

// Esc and the close box do not discard edits here: they write back just as Done does.
TEST(FuseEditor, EveryWayOfClosingWritesBackAndKeepsTheCursorFuse)
{
    struct Case {
        const char* name;
        std::function<void(MemoryDriver&)> end;
    };
    const Case cases[] = {
        {"Done", [](MemoryDriver& t) { t.key(alt('d')); }},
        {"Esc", [](MemoryDriver& t) { t.key(kbEsc); }},
        {"the close box", [](MemoryDriver& t) { t.click({3, 2}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FuseRun r({32, 32, 8});
        // Down goes from fuse 0 to 32 and two Rights to 34. The minus blows 34 and moves on to 35,
        // the position that is kept.
        r.term().key(alt('m')).key(kbDown).key(kbRight).key(kbRight).text("-");
        c.end(r.term());
        r.run();
        EXPECT_EQ(blownIn(r.fuses), Fuses{34});
        EXPECT_EQ(r.position, 35u);
        // A second run on the same FuseRun proves that the position is used again: fuse 35 is
        // column 3 of the line that starts at 32.
        r.term().call([] { EXPECT_EQ(cursorOf(FuseRun::model()), (Cursor{35, 1, 3, 0, 0})); }).key(kbEsc);
        r.run();
    }
}

// The last of the 72 fuses is 71. The limited value is also what closing stores, in place of the
// 1000 passed in.
TEST(FuseEditor, APositionPastTheFuseCountOpensOnTheLastFuse)
{
    FuseRun r({32, 32, 8});
    r.position = 1000;
    r.term().call([] { EXPECT_EQ(cursorOf(FuseRun::model()), (Cursor{71, 2, 7, 0, 0})); }).key(kbEsc);
    r.run();
    EXPECT_EQ(r.position, 71u);
}

TEST(FuseEditor, AShortArrayIsResizedBeforeThePageIsLoaded)
{
    FuseRun r({32, 32, 8});
    // The array is now 62 bytes shorter than the map needs. The launcher has to enlarge it before
    // the editor reads its first page, and the bytes added must read as intact.
    r.fuses.resize(10);
    for (std::int32_t i = 0; i < 10; ++i)
        r.fuses.setByte(i, 1);
    r.fuses.modified = 0;
    // The edited mark needs a file name: without one an edit shows "User Input" and no mark, as
    // the checksum test below has it.
    r.view().setFileName("a.jed");
    r.term().call([&] {
        EXPECT_EQ(r.fuses.size(), 72);
        EXPECT_EQ(shownRow(r.f, FuseRun::dialog()->grid(), 0).substr(0, 32), std::string(10, '-') + std::string(22, 'X'));
        EXPECT_EQ(shownRow(r.f, FuseRun::dialog()->grid(), 2).substr(0, 8), std::string(8, 'X'));
    });
    // Two Downs reach fuse 64, the start of the third line, and six Rights reach 70, which lies in
    // the part that was added.
    r.term().key(alt('m')).key(kbDown).key(kbDown);
    for (int i = 0; i < 6; ++i)
        r.term().key(kbRight);
    r.term().text("-").key(alt('d'));
    r.run();
    Fuses expected{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 70};
    EXPECT_EQ(blownIn(r.fuses), expected);
    EXPECT_TRUE(r.view().edited());
}

// The program buffer that a fresh fuse buffer prepares from the array as it is.
std::vector<std::uint8_t> freshProgram(buffers::TFuseCode& map, buffers::TBuffer& fuses)
{
    // Uses a buffer of its own, so the result depends on the map and the array alone and can serve
    // as the measure for the launcher's rebuild.
    buffers::TFuseMapBuffer fresh("fresh", &map, fuses);
    fresh.prepareProgramBuffer();
    return contents(fresh.programBuffer());
}

// An edit has several consequences besides the array: the program buffer is rebuilt, and the view
// gets a new checksum, a file name and perhaps the edited mark.
TEST(FuseEditor, AfterAnEditTheLauncherRebuildsTheProgramAndShowsTheFuseChecksum)
{
    struct Case {
        const char* file;
        std::string shownFile;
        bool edited;
    };
    const Case cases[] = {{nullptr, "User Input", false}, {"a.jed", "a.jed", true}};
    for (const Case& c : cases) {
        FuseRun r({32, 32, 8});
        if (c.file != nullptr)
            r.view().setFileName(c.file);
        // The first minus blows fuse 0, End goes to 31 and the second minus blows that.
        r.term().key(alt('m')).text("-").key(kbEnd).text("-").key(alt('d'));
        r.run();
        EXPECT_EQ(blownIn(r.fuses), (Fuses{0, 31}));
        EXPECT_EQ(contents(r.fuseBuffer->programBuffer()), freshProgram(*r.map, r.fuses));
        // The checksum adds up bytes of eight fuses, the lowest fuse in the lowest bit. Fuse 0
        // gives 01h and fuse 31, bit 7 of byte 3, gives 80h, together 81h.
        EXPECT_EQ(r.view().checksum, 0x81u);
        EXPECT_EQ(r.view().fileName(), c.shownFile);
        EXPECT_EQ(r.view().edited(), c.edited);
        EXPECT_EQ(r.fuses.modified, 1u);
    }
}

// Both launchers must add the two areas as one run of fuses, whichever of the two was edited.
TEST(FuseEditor, ASecondAreaContinuesTheChecksumInBothLaunchers)
{
    FuseRun r({9});
    buffers::TBuffer second(9, 4);
    for (std::int32_t i = 0; i < 9; ++i)
        second.setByte(i, 1);
    r.view().setFileName("a.jed");
    // The fill dialog is accepted with its presets, which blows all 9 fuses of the main area.
    r.term().key(alt('f')).key(kbEnter).key(alt('d'));
    r.run(&second, 1);
    // The 18 blown fuses form the bytes FFh, FFh and 03h, whose sum is 201h. Were the second area
    // to start on a new byte, each area would give FFh + 01h and the sum would be 200h.
    EXPECT_EQ(r.view().checksum, 0x0100u + 0x0101u);
    EXPECT_TRUE(r.view().edited());

    // The E-field editor on the second area, with its own fuse buffer.
    FuseRun e({32, 32, 8}, {0, 1, 2, 3, 4, 5, 6, 7, 8});
    auto eMap = compiled({9});
    buffers::TBuffer eFuses(9, 4);
    buffers::TFuseMapBuffer eBuffer("efuse.swp", eMap.get(), eFuses);
    // Taken before the run, for the comparison that shows that the E-field launcher leaves the
    // main program alone.
    const auto mainProgram = contents(e.fuseBuffer->programBuffer());
    // Shortened to its 9 blown fuses, so that the second area again begins within a byte. After 72
    // fuses it would begin on a byte boundary, and the sum could not show that the areas are
    // joined.
    e.fuses.resize(9);
    e.view().setFileName("a.jed");
    std::uint32_t ePosition = 0;
    e.term().key(alt('f')).key(kbEnter).key(alt('d'));
    runEFieldEditDialog(ePosition, e.fuses, eFuses, eBuffer, 1);
    EXPECT_TRUE(e.term().scriptDone());
    EXPECT_EQ(blownIn(eFuses).size(), 9u);
    EXPECT_EQ(e.view().checksum, 0x0100u + 0x0101u);
    EXPECT_EQ(contents(eBuffer.programBuffer()), freshProgram(*eMap, eFuses));
    EXPECT_EQ(contents(e.fuseBuffer->programBuffer()), mainProgram);
    // Unlike the main launcher, this one sets no edited mark, although a file name is set and the
    // fuses did change.
    EXPECT_FALSE(e.view().edited());
    EXPECT_EQ(ePosition, 0u);
}

// Prepares a state that a rebuild or an update would disturb, then closes the editor without a net
// change.
TEST(FuseEditor, ARunWithoutChangeLeavesProgramChecksumMarkAndFlagAsTheyWere)
{
    struct Case {
        const char* name;
        bool eField;
        std::uint32_t modified;
        std::function<void(MemoryDriver&)> keys;
    };
    const Case cases[] = {
        {"Esc at once", false, 0, [](MemoryDriver& t) { t.key(kbEsc); }},
        {"Done at once, flag set before", false, 1, [](MemoryDriver& t) { t.key(alt('d')); }},
        {"moves and an undone edit", false, 0,
         [](MemoryDriver& t) { t.key(alt('m')).key(kbDown).key(kbEnd).text("-").key(alt('u')).key(alt('d')); }},
        {"the E-field editor, Done at once", true, 0, [](MemoryDriver& t) { t.key(alt('d')); }},
        {"the E-field editor, flag set before", true, 1, [](MemoryDriver& t) { t.key(kbEsc); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FuseRun r({32, 32, 8}, {5});
        // Empties the program buffer while fuse 5 is blown in the array. The zeros expected below
        // show that nothing was prepared again.
        r.fuseBuffer->clear();
        r.fuses.modified = c.modified;
        r.view().setFileName("a.jed");
        // An arbitrary mark that does not belong to the array: fuse 5 alone would give 20h.
        // Finding it again means that no checksum was computed.
        r.view().checksum = 0x1234;
        c.keys(r.term());
        if (c.eField)
            runEFieldEditDialog(r.position, r.fuses, r.fuses, *r.fuseBuffer, 0);
        else
            r.run();
        EXPECT_TRUE(r.term().scriptDone());
        EXPECT_EQ(contents(r.fuseBuffer->programBuffer()),
                  std::vector<std::uint8_t>(static_cast<std::size_t>(r.fuseBuffer->programBuffer().size()), 0));
        EXPECT_EQ(r.view().checksum, 0x1234u);
        EXPECT_FALSE(r.view().edited());
        // Compared with the value set before the run, so a flag that was 1 must not be cleared
        // either.
        EXPECT_EQ(r.fuses.modified, c.modified);
    }
}

// Two reasons to refuse, each tried alone: first services without a desktop but with a compiled
// map, then a desktop with an uncompiled map.
TEST(FuseEditor, WithoutADesktopOrACompiledMapTheLaunchersDoNothing)
{
    platform::FakeTickClock clock;
    platform::FakeSpeaker speaker;
    ui::ViewOperatorServices services(clock, speaker);
    auto map = compiled({8});
    // The array has 4 bytes for a map of 8 fuses. Its size staying 4 shows that the launchers give
    // up before they resize it.
    buffers::TBuffer fuses(4, 4);
    buffers::TFuseMapBuffer fuseBuffer("dvfuse.swp", map.get(), fuses);
    std::uint32_t position = 0;
    EXPECT_EQ(services.runLogEditDialog(position, fuses, nullptr, fuseBuffer, 0), cmCancel);
    EXPECT_EQ(services.runEFieldEditDialog(position, fuses, fuses, fuseBuffer, 0), cmCancel);
    EXPECT_EQ(fuses.size(), 4);

    ui_test::UiFixture f;
    buffers::TFuseCode uncompiled;
    buffers::TFuseMapBuffer noMap("dvfuse.swp", &uncompiled, fuses);
    EXPECT_EQ(f.services.runLogEditDialog(position, fuses, nullptr, noMap, 0), cmCancel);
    EXPECT_EQ(fuses.size(), 4);
    EXPECT_TRUE(f.h.term.scriptDone());
}

// Takes the editor to fuse numbers beyond 16 bits and to offsets far past the grid's width, once
// by moves and once by typing the address.
TEST(FuseEditor, AVeryLongLineAndVeryManyLinesReachTheirLastFuse)
{
    struct Case {
        const char* name;
        Lengths lengths;
        std::function<void(MemoryDriver&)> keys;
        Cursor cursor;
    };
    const auto lastLineEnd = [](MemoryDriver& t) {
        t.key(alt('m')).key(kbCtrlPgDn);
        for (int i = 0; i < 13; ++i)
            t.key(kbDown);
        t.key(kbEnd);
    };
    const Case cases[] = {
        {"3000 fuses: End", {3000}, [](MemoryDriver& t) { t.key(alt('m')).key(kbEnd).text("-"); }, {2999, 0, 63, 2936, 0}},
        {"3000 fuses: the address typed", {3000},
         [](MemoryDriver& t) { t.key(kbRight).key(kbRight).key(kbRight).text("2999").key(alt('m')).text("-"); },
         {2999, 0, 0, 2999, 0}},
        {"40,000 x 8: Ctrl+PgDn, Down and End", ui_test::equalLines(40000, 8),
         [&](MemoryDriver& t) {
             lastLineEnd(t);
             t.text("-");
         },
         {319999, 12, 7, 0, 39987}},
        {"40,000 x 8: the address typed", ui_test::equalLines(40000, 8),
         [](MemoryDriver& t) { t.text("0319999").key(alt('m')).text("-"); }, {319999, 0, 0, 7, 39999}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FuseRun r(c.lengths);
        c.keys(r.term());
        r.term().call([&] { EXPECT_EQ(cursorOf(FuseRun::model()), c.cursor); });
        r.term().key(alt('d'));
        r.run();
        // The minus normally moves the cursor to the right, but on the last fuse it stays, so the
        // fuse under the cursor is also the one that was blown.
        EXPECT_EQ(blownIn(r.fuses), Fuses{c.cursor.fuse});
    }
}

// Builds the dialog without its launcher and destroys it while it is inserted and has the focus,
// so the writing back is up to the destruction itself.
TEST(FuseEditor, DestroyedWhileItHasTheFocusItWritesBackAndDrawsNothing)
{
    FuseRun r({32, 32, 8});
    auto* d = new TLogEditDialog(&r.position, r.fuses, *r.map, 0);
    r.f.desk()->insert(d);
    d->grid()->select();
    // No event loop runs here, so the key is handed to the dialog directly.
    TEvent e = TEvent::key(charKey('-'));
    d->handleEvent(e);
    // Without the focus on the grid the destruction below would not meet the situation under test.
    ASSERT_TRUE(d->grid()->getState(sfFocused));
    TObject::destroy(d);
    EXPECT_EQ(blownIn(r.fuses), Fuses{0});
    // The blown fuse is written back but the position is not: typing moved the cursor to fuse 1,
    // and the variable still has its 0.
    EXPECT_EQ(r.position, 0u);
}

} // namespace
