// "Function Test Vector Edit" run through its launcher on the in-memory terminal: the moves,
// pin typing, Insert, Copy and Cut, the number column, how each way of closing treats the
// page, drawing, the scroll bars, the tester's commands, long lists and a list of width 0.
#include "editor_screen.h"

#include "buffers/buffer.h"
#include "buffers/vectors.h"
#include "framework/events/key_codes.h"
#include "framework/scroll/scroll_bar.h"
#include "programmer/devlib/dev_record.h"
#include "services/operator_services.h"
#include "ui/vecedit/vec_edit_dialog.h"
#include "ui/vecedit/vec_panes.h"
#include "ui/vecedit/vec_pin_indicator.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace framework;
using ui::TVecEditDialog;
using ui_test::shownInColor;
using ui_test::shownRow;
using ui_test::shownText;
using Records = std::vector<std::string>;

// Vector i: its number in binary ('0' and '1') on the first pins, then other pin characters.
std::string recordOf(std::size_t i, int width)
{
    static constexpr std::string_view kPins = "HLXZCDFKPU";
    std::string r(static_cast<std::size_t>(width), '0');
    for (std::size_t p = 0; p < r.size(); ++p)
        r[p] = p < 20 ? ((i >> p) & 1 ? '1' : '0') : kPins[(i + p) % kPins.size()];
    return r;
}

Records recordsOf(std::size_t count, int width)
{
    Records out;
    for (std::size_t i = 0; i < count; ++i)
        out.push_back(recordOf(i, width));
    return out;
}

std::uint16_t alt(char c) { return altCode(static_cast<std::uint8_t>(c)); }

struct Cursor {
    std::int64_t vector;
    int pin;
    int offset;
    std::int32_t top;
    friend bool operator==(const Cursor&, const Cursor&) = default;
};

std::ostream& operator<<(std::ostream& os, const Cursor& c)
{
    return os << "{vector " << c.vector << ", pin " << c.pin << ", offset " << c.offset << ", top " << c.top << "}";
}

// A scroll bar's value, range and steps.
struct Bar {
    int value;
    int min;
    int max;
    int pgStep;
    int arStep;
    friend bool operator==(const Bar&, const Bar&) = default;
};

std::ostream& operator<<(std::ostream& os, const Bar& b)
{
    return os << "{" << b.value << " in " << b.min << ".." << b.max << ", steps " << b.pgStep << ", " << b.arStep << "}";
}

Bar bar(const TScrollBar* b) { return {b->value, b->minVal, b->maxVal, b->pgStep, b->arStep}; }

Cursor cursorOf(const ui::TVecData& m) { return {m.cursorVector(), m.cursorPin(), m.offset(), m.top()}; }

// A list of count vectors of width in a test-vector store, edited through the launcher.
struct VecRun {
    ui_test::UiFixture f;
    buffers::TBuffer store{16 * 1024, 16};
    buffers::TVectors vectors;

    VecRun(int width, std::size_t count) : vectors(static_cast<std::int16_t>(width), &store)
    {
        for (const std::string& r : recordsOf(count, width))
            vectors.append(r);
    }
    MemoryDriver& term() { return f.h.term; }
    static TVecEditDialog* dialog() { return ui_test::topDialog<TVecEditDialog>(); }
    static const ui::TVecData& model() { return dialog()->model(); }
    Records records() const
    {
        Records out;
        for (std::uint32_t i = 0; i < vectors.count(); ++i)
            out.push_back(vectors.get(i));
        return out;
    }
    // The launcher on the script put in, which it uses up.
    void run()
    {
        runVecEditDialog(vectors);
        EXPECT_TRUE(f.h.term.scriptDone());
    }
};

TEST(VectorEditor, EdgeCasesOfMovesTypingAndTheListOperations)
{
    using Edit = std::function<Records(Records)>;
    struct Case {
        const char* name;
        int width;
        std::size_t count;
        std::function<void(MemoryDriver&)> keys;
        Cursor cursor;
        Edit after;
        // The clipboard from the list as it was; 'N' when empty.
        std::function<std::string(const Records&)> clipboard;
    };
    const Edit same = [](Records r) { return r; };
    const Case cases[] = {
        {"Insert on an empty list makes vector 1 of N, Down stays on it", 4, 0,
         [](MemoryDriver& t) { t.key(alt('i')).key(kbDown); }, {0, 0, 0, 0}, [](Records) { return Records{"NNNN"}; }, {}},
        {"h is stored as H", 4, 3, [](MemoryDriver& t) { t.key(alt('v')).text("h"); }, {0, 1, 0, 0},
         [](Records r) {
             r[0][0] = 'H';
             return r;
         },
         {}},
        {"A and E store nothing", 4, 3, [](MemoryDriver& t) { t.key(alt('v')).text("AE"); }, {0, 0, 0, 0}, same, {}},
        {"Cut of vector 3 of 5 leaves 4, the cursor on the former 4th", 4, 5,
         [](MemoryDriver& t) { t.key(kbDown).key(kbDown).key(alt('t')); }, {2, 0, 0, 0},
         [](Records r) {
             r.erase(r.begin() + 2);
             return r;
         },
         [](const Records& r) { return r[2]; }},
        {"Insert on vector 1 puts the cut vector back first", 4, 5,
         [](MemoryDriver& t) { t.key(kbDown).key(kbDown).key(alt('t')).key(kbCtrlPgUp).key(alt('i')); }, {0, 0, 0, 0},
         [](Records r) { return Records{r[2], r[0], r[1], r[3], r[4]}; }, [](const Records& r) { return r[2]; }},
        {"Cut of the last leaves the cursor on the new last", 4, 5,
         [](MemoryDriver& t) { t.key(kbCtrlPgDn).key(alt('t')); }, {3, 0, 0, 0},
         [](Records r) {
             r.pop_back();
             return r;
         },
         [](const Records& r) { return r[4]; }},
        {"Ctrl+PgUp from row 3 of a later page reaches vector 1", 4, 30,
         [](MemoryDriver& t) { t.key(kbDown).key(kbDown).key(kbDown).key(kbPgDn).key(kbCtrlPgUp); }, {0, 0, 0, 0}, same, {}},
        {"Right on the last pin of the last vector gives its pin 1", 4, 5,
         [](MemoryDriver& t) { t.key(kbCtrlPgDn).key(alt('v')).key(kbEnd).key(kbRight); }, {4, 0, 0, 0}, same, {}},
        {"End on 68 pins shows pins 25 to 68", 68, 3, [](MemoryDriver& t) { t.key(alt('v')).key(kbEnd); },
         {0, 67, 24, 0}, same, {}},
        {"Left from pin 1 of vector 2 gives pin 68 of vector 1", 68, 3,
         [](MemoryDriver& t) { t.key(alt('v')).key(kbDown).key(kbLeft); }, {0, 67, 24, 0}, same, {}},
        {"9 typed into the last digit on row 3 moves top to 5", 4, 20,
         [](MemoryDriver& t) { t.key(kbDown).key(kbDown).key(kbDown).key(kbEnd).text("9"); }, {8, 0, 0, 5}, same, {}},
        {"9 typed with 7 vectors stops on vector 7", 4, 7,
         [](MemoryDriver& t) { t.key(kbDown).key(kbDown).key(kbDown).key(kbEnd).text("9"); }, {6, 0, 0, 5}, same, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VecRun r(c.width, c.count);
        const Records before = r.records();
        const std::string clipboard =
            c.clipboard ? c.clipboard(before) : std::string(static_cast<std::size_t>(c.width), 'N');
        c.keys(r.term());
        r.term().call([&] {
            EXPECT_EQ(cursorOf(VecRun::model()), c.cursor);
            EXPECT_EQ(VecRun::model().clipboard(), clipboard);
        });
        r.term().key(alt('d'));
        r.run();
        EXPECT_EQ(r.records(), c.after(before));
    }
}

TEST(VectorEditor, LayoutTitleAndHelpContext)
{
    VecRun r(4, 3);
    r.term().call([&] {
        const auto* d = VecRun::dialog();
        EXPECT_EQ(d->title, "Function Test Vector Edit");
        EXPECT_EQ(d->getHelpCtx(), ui::kVoskarxVecHelp);
        EXPECT_EQ(d->size, (TPoint{72, 19}));
        EXPECT_EQ(d->origin, (TPoint{(r.f.desk()->size.x - 72) / 2, (r.f.desk()->size.y - 19) / 2}));
        EXPECT_EQ(d->numberColumn()->getBounds(), (TRect{3, 3, 8, 14}));
        EXPECT_EQ(d->grid()->getBounds(), (TRect{9, 3, 57, 14}));
        EXPECT_EQ(d->verticalBar()->getBounds(), (TRect{57, 3, 58, 14}));
        EXPECT_EQ(d->horizontalBar()->getBounds(), (TRect{9, 14, 57, 15}));
        EXPECT_EQ(d->status()->getBounds(), (TRect{1, 16, 71, 18}));
        EXPECT_TRUE(d->numberColumn()->getState(sfFocused));
        std::vector<std::string> buttons;
        for (const TButton* b : ui_test::buttonsOf(d))
            buttons.push_back(b->title + " " + std::to_string(b->command) + " " + std::to_string(b->getBounds().a.y));
        EXPECT_EQ(buttons, (std::vector<std::string>{"~D~one 299 3", "~U~ndo 298 6", "~I~nsert 312 8", "~C~opy 314 10",
                                                     "Cu~t~ 313 12"}));
    });
    r.term().key(kbEsc);
    r.run();
}

TEST(VectorEditor, TheNumberColumnShowsTheTypedNumberOnTheCursorRow)
{
    VecRun r(4, 20);
    r.term().key(kbDown).key(kbDown).key(kbDown).key(kbEnd).text("9").call([&] {
        const auto* number = VecRun::dialog()->numberColumn();
        EXPECT_EQ(shownRow(r.f, number, 0), "00006");
        EXPECT_EQ(shownRow(r.f, number, 3), "00009");
        EXPECT_EQ(number->column(), 4);
    });
    r.term().key(kbEsc);
    r.run();
}

TEST(VectorEditor, EachWayOfClosingTreatsThePageAsItShould)
{
    struct Case {
        const char* name;
        std::function<void(VecRun&)> keys;
        std::function<Records(Records)> after;
    };
    const auto firstPinH = [](Records r) {
        r[0][0] = 'H';
        return r;
    };
    const Case cases[] = {
        {"Esc drops the page's pin edits", [](VecRun& r) { r.term().key(alt('v')).text("h").key(kbEsc); },
         [](Records r) { return r; }},
        {"the close box drops them too",
         [](VecRun& r) {
             r.term().key(alt('v')).text("h").call([&r] {
                 r.term().click(VecRun::dialog()->makeGlobal({3, 0}));
             });
         },
         [](Records r) { return r; }},
        {"Done keeps them", [](VecRun& r) { r.term().key(alt('v')).text("h").key(alt('d')); }, firstPinH},
        {"an edit written by a page move before Esc stays",
         [](VecRun& r) { r.term().key(alt('v')).text("h").key(kbPgDn).text("h").key(kbEsc); }, firstPinH},
        {"the bars' own update after a move writes nothing",
         [](VecRun& r) { r.term().key(alt('v')).text("h").key(kbDown).key(kbEsc); }, [](Records r) { return r; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VecRun r(4, 15);
        const Records before = r.records();
        c.keys(r);
        r.run();
        EXPECT_EQ(r.records(), c.after(before));
    }
}

TEST(VectorEditor, StatusAreaTextsColumnsAndColours)
{
    VecRun r(68, 5);
    r.term().key(alt('v')).key(kbEnd).call([&] {
        const auto* status = VecRun::dialog()->status();
        struct Text {
            int x;
            int y;
            std::string text;
            std::uint8_t color;
        };
        const Text texts[] = {{2, 0, "Total", 1},   {8, 0, "Clipboard from pin#", 1},
                              {28, 0, "25", 1},     {31, 0, "to pin#", 1},
                              {39, 0, "68", 1},     {59, 0, "CurPin#", 1},
                              {67, 0, "68", 2},     {2, 1, "00005", 2},
                              {8, 1, std::string(44, 'N'), 1}, {59, 1, "MaxPin#", 1},
                              {67, 1, "68", 2}};
        for (const Text& t : texts) {
            SCOPED_TRACE(t.text);
            const int n = static_cast<int>(t.text.size());
            EXPECT_EQ(shownText(r.f, status, t.x, t.y, n), t.text);
            for (int i = 0; i < n; ++i)
                EXPECT_TRUE(shownInColor(r.f, status, t.x + i, t.y, t.color)) << "column " << t.x + i;
            EXPECT_EQ(shownText(r.f, status, t.x + n, t.y, 1), " ");
        }
    });
    r.term().key(kbEsc);
    r.run();
}

TEST(VectorEditor, AChangedPinAndTheFocusedCursorRowHaveTheirColours)
{
    VecRun r(4, 3);
    r.term().key(alt('v')).text("h").call([&] {
        const auto* grid = VecRun::dialog()->grid();
        const auto* number = VecRun::dialog()->numberColumn();
        EXPECT_EQ(shownRow(r.f, grid, 0).substr(0, 5), "H000 ");
        EXPECT_TRUE(shownInColor(r.f, grid, 0, 0, 2));
        EXPECT_TRUE(shownInColor(r.f, grid, 1, 0, 3));
        EXPECT_TRUE(shownInColor(r.f, grid, 40, 0, 3));
        EXPECT_TRUE(shownInColor(r.f, grid, 1, 1, 1));
        EXPECT_TRUE(shownInColor(r.f, number, 0, 0, 1));
    });
    r.term().key(alt('n')).call([&] {
        const auto* grid = VecRun::dialog()->grid();
        const auto* number = VecRun::dialog()->numberColumn();
        EXPECT_TRUE(shownInColor(r.f, grid, 0, 0, 2));
        EXPECT_TRUE(shownInColor(r.f, grid, 1, 0, 1));
        EXPECT_TRUE(shownInColor(r.f, number, 0, 0, 3));
        EXPECT_TRUE(shownInColor(r.f, number, 0, 1, 1));
    });
    r.term().key(kbEsc);
    r.run();
}

TEST(VectorEditor, AnEmptyListShowsEmptyInTheFirstRow)
{
    VecRun r(4, 0);
    r.term().call([&] {
        const auto* grid = VecRun::dialog()->grid();
        EXPECT_EQ(shownRow(r.f, grid, 0), "<empty>" + std::string(41, ' '));
        EXPECT_EQ(shownRow(r.f, grid, 1), std::string(48, ' '));
        EXPECT_EQ(shownRow(r.f, VecRun::dialog()->numberColumn(), 0), "     ");
    });
    r.term().key(kbEsc);
    r.run();
}

TEST(VectorEditor, TheBarsFollowTheCursorAndTheirPagePressesMoveIt)
{
    VecRun r(68, 40);
    r.term().call([&] {
        EXPECT_EQ(bar(VecRun::dialog()->verticalBar()), (Bar{0, 0, 39, 13, 1}));
        EXPECT_EQ(bar(VecRun::dialog()->horizontalBar()), (Bar{0, 0, 67, 5, 1}));
    });
    r.term().key(kbDown).key(alt('v')).key(kbEnd).call([&] {
        EXPECT_EQ(bar(VecRun::dialog()->verticalBar()), (Bar{1, 0, 39, 13, 1}));
        EXPECT_EQ(bar(VecRun::dialog()->horizontalBar()), (Bar{67, 0, 67, 5, 1}));
    });
    r.term().key(alt('i')).call([&] { EXPECT_EQ(VecRun::dialog()->verticalBar()->maxVal, 40); });
    // Then presses on the page areas: below the vertical thumb, left of the horizontal one.
    r.term().key(alt('t')).key(alt('t')).call([&] {
        EXPECT_EQ(VecRun::dialog()->verticalBar()->maxVal, 38);
        const auto* v = VecRun::dialog()->verticalBar();
        r.term().click(v->makeGlobal({0, v->size.y - 2})).call([&] {
            EXPECT_EQ(VecRun::model().cursorVector(), 14);
            const auto* h = VecRun::dialog()->horizontalBar();
            r.term().click(h->makeGlobal({1, 0})).call([&] {
                EXPECT_EQ(VecRun::model().cursorPin(), 62);
                EXPECT_EQ(VecRun::model().offset(), 24);
            });
            r.term().key(kbEsc);
        });
    });
    r.run();
}

TEST(VectorEditor, TheLauncherPutsTheCountOnTheDeviceViewAfterDoneAndAfterEsc)
{
    for (const std::uint16_t end : {alt('d'), kbEsc}) {
        VecRun r(4, 5);
        newLogDevView(programmer::DevRecordT{}, nullptr);
        r.term().key(alt('i')).key(alt('i')).key(end);
        r.run();
        EXPECT_EQ(r.f.services.devView()->vectorCount, 7u) << end;
    }
}

TEST(VectorEditor, WithoutADesktopTheLauncherDoesNothing)
{
    platform::FakeTickClock clock;
    platform::FakeSpeaker speaker;
    ui::ViewOperatorServices services(clock, speaker);
    buffers::TBuffer store(1024, 1);
    buffers::TVectors vectors(4, &store);
    newLogDevView(programmer::DevRecordT{}, nullptr);
    services.devView()->vectorCount = 9;
    EXPECT_EQ(services.runVecEditDialog(vectors), cmCancel);
    EXPECT_EQ(services.devView()->vectorCount, 9u);
}

TEST(VectorEditor, TheTestersFormTakesTheTestersCommands)
{
    VecRun r(4, 5);
    const auto send = [](std::uint16_t command) {
        TEvent e = TEvent::command(command);
        VecRun::dialog()->handleEvent(e);
    };
    r.term().key(alt('v')).text("h").call([&] {
        auto* d = VecRun::dialog();
        EXPECT_EQ(d->getHelpCtx(), ui::kTarvikVecHelp);
        std::vector<std::uint16_t> commands;
        for (const TButton* b : ui_test::buttonsOf(d))
            commands.push_back(b->command);
        EXPECT_EQ(commands, (std::vector<std::uint16_t>{221, 220, 223, 225, 224}));
        for (const std::uint16_t ignored : {312, 313, 314, 298})
            send(ignored);
        EXPECT_EQ(d->model().count(), 5u);
        EXPECT_TRUE(d->model().dirty());
        send(220);
        EXPECT_FALSE(d->model().dirty());
        EXPECT_EQ(d->model().pinAt(0, 0), '0');
        send(223);
        EXPECT_EQ(d->model().count(), 6u);
        // Onto a vector other than the clipboard's and back: 225 copies each in turn.
        TEvent down = TEvent::key(kbDown), up = TEvent::key(kbUp);
        d->handleEvent(down);
        ASSERT_NE(d->model().clipboard(), recordOf(0, 4));
        send(225);
        EXPECT_EQ(d->model().clipboard(), recordOf(0, 4));
        d->handleEvent(up);
        send(225);
        EXPECT_EQ(d->model().clipboard(), "NNNN");
        send(224);
        EXPECT_EQ(d->model().count(), 5u);
    });
    r.term().text("L").call([&] { send(221); });
    // The tester's launcher comes with the tester: the dialog runs here as it will.
    auto* d = new TVecEditDialog(r.vectors, ui::kTarvikVecCommands, ui::kTarvikVecHelp);
    EXPECT_EQ(r.f.desk()->execView(d), cmCancel);
    TObject::destroy(d);
    EXPECT_TRUE(r.term().scriptDone());
    Records after = recordsOf(5, 4);
    after[0][1] = 'L';
    EXPECT_EQ(r.records(), after);
}

TEST(VectorEditor, FortyThousandVectorsReachTheLastOnCtrlPgDn)
{
    VecRun r(68, 40000);
    r.term().key(kbCtrlPgDn).call([&] {
        const auto* d = VecRun::dialog();
        EXPECT_EQ(shownRow(r.f, d->numberColumn(), d->model().cursorRow()), "40000");
        EXPECT_EQ(d->verticalBar()->value, 39999);
        EXPECT_EQ(shownText(r.f, d->grid(), 0, d->model().cursorRow(), 20), recordOf(39999, 68).substr(0, 20));
    });
    r.term().key(kbEsc);
    r.run();
}

TEST(VectorEditor, InsertAtVectorOneOfAHundredThousandKeepsEveryRecord)
{
    VecRun r(68, 100000);
    Records reference = recordsOf(100000, 68);
    reference.insert(reference.begin(), std::string(68, 'N'));
    r.term().key(alt('i')).key(alt('d'));
    r.run();
    EXPECT_EQ(r.records(), reference);
}

TEST(VectorEditor, AListOfWidthZeroTakesEveryKeyAndButton)
{
    VecRun r(0, 3);
    const auto keys = {kbRight, kbLeft, kbHome, kbEnd, kbUp, kbDown, kbPgUp, kbPgDn, kbCtrlPgUp, kbCtrlPgDn, kbBack};
    for (const char pane : {'n', 'v'}) {
        r.term().key(alt(pane));
        for (const std::uint16_t k : keys)
            r.term().key(k);
        r.term().text("h0159x").call([&] {
            EXPECT_EQ(VecRun::model().cursorColumn(), 0);
            EXPECT_EQ(VecRun::model().offset(), 0);
        });
    }
    r.term().call([&] {
        const auto* d = VecRun::dialog();
        r.term().click(d->grid()->makeGlobal({10, 1}));
        r.term().click(d->numberColumn()->makeGlobal({3, 2}));
        r.term().click(d->verticalBar()->makeGlobal({0, 5}));
        r.term().click(d->horizontalBar()->makeGlobal({20, 0}));
        r.term().key(alt('c')).key(alt('i')).key(alt('i')).key(alt('t')).key(alt('u'));
        r.term().call([&] {
            const auto* dd = VecRun::dialog();
            EXPECT_EQ(dd->model().count(), 4u);
            EXPECT_EQ(dd->model().clipboard(), "");
            EXPECT_EQ(dd->model().cursorColumn(), 0);
            EXPECT_EQ(shownRow(r.f, dd->grid(), 0), std::string(48, ' '));
            EXPECT_EQ(shownText(r.f, dd->status(), 67, 1, 2), "0 ");
        });
        r.term().key(alt('d'));
    });
    r.run();
    EXPECT_EQ(r.records(), Records(4, ""));
}

TEST(VectorEditor, DestroyedWhileItHasTheFocusItDrawsNothingAndWritesNothing)
{
    VecRun r(4, 3);
    auto* d = new TVecEditDialog(r.vectors, ui::kVoskarxVecCommands, ui::kVoskarxVecHelp);
    r.f.desk()->insert(d);
    TEvent e = TEvent::key(charKey('h'));
    d->grid()->select();
    d->handleEvent(e);
    ASSERT_TRUE(d->grid()->getState(sfFocused));
    TObject::destroy(d);
    EXPECT_EQ(r.records(), recordsOf(3, 4));
}

} // namespace
