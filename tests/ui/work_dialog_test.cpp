// The bar chart and the work dialog: cells and number, the range rules, the redraw
// bound, polling, Next and Cancel, finishing, the remembered rectangle.
#include "ui_fixture.h"

#include "services/operator_services.h"

#include <gtest/gtest.h>

namespace {

using namespace framework;
using ui_test::UiFixture;

// Counts its redraws.
class CountingBar : public ui::TBarChart {
public:
    using TBarChart::TBarChart;
    // Forwards to the real drawing, so the rows tests read from the screen stay those of the bar
    // itself.
    void draw() override
    {
        ++draws;
        TBarChart::draw();
    }
    int draws = 0;
};

struct BarFixture : UiFixture {
    // The raw pointers do not own anything: the bar belongs to the window once inserted, and the
    // window to the desktop. The base fixture is built first, so desk() is ready in the
    // constructor body.
    TWindow* window = new TWindow({0, 0, 46, 7}, "W", 1);
    CountingBar* bar = new CountingBar({2, 2});
    BarFixture()
    {
        window->insert(bar);
        desk()->insert(window);
    }
    // Returns one row of the bar as shown on screen. The flush brings the screen up to date first.
    // The 2 is the bar's place in the window and the 1 the desktop's offset from the top; the 42
    // columns are 40 cells with a blank on either side.
    std::string row(int y)
    {
        h.flush();
        return h.term.rowText(1 + 2 + y).substr(2, 42);
    }
};

TEST(BarChart, CellsAndNumberFollowThePercentage)
{
    struct Case {
        std::int32_t total, current;
        int cells;
        const char* number;
    };
    // 40 cells stand for 100 percent, so 75 percent fills 30. Positions beyond the total or below
    // zero are held at 100 and 0. In the 0x3000000 case, multiplying by 100 would overflow 32
    // bits, so it checks that the percentage is worked out without that.
    const Case cases[] = {
        {100, 0, 0, "0"},   {100, 50, 20, "50"},  {100, 100, 40, "100"},        {100, 250, 40, "100"},
        {0x4000000, 0x3000000, 30, "75"}, {100, -5, 0, "0"},
    };
    for (const auto& c : cases) {
        BarFixture f;
        f.bar->setRange(c.total, 10, 1);
        f.bar->setPos(c.current);
        EXPECT_EQ(f.bar->filledCells(), c.cells) << c.total << " " << c.current;
        const std::string bar = f.row(1);
        EXPECT_EQ(bar, " " + std::string(static_cast<std::size_t>(c.cells), '\xDB') +
                           std::string(static_cast<std::size_t>(40 - c.cells), '\xB0') + " ");
        // "finished %" is 10 characters long, so the compared piece grows with the digits of the
        // number.
        EXPECT_EQ(f.row(2).substr(14, 10 + std::string(c.number).size()), std::string("finished %") + c.number);
        EXPECT_EQ(f.row(0), " 0                  50                 100");
    }
}

TEST(BarChart, ZeroTotalKeepsTheTotalAndTheStepIsCutToTheTotal)
{
    BarFixture f;
    // The arguments are total, position and step. The step of 500 is cut to 200, so a single step
    // reaches the end.
    f.bar->setRange(200, 0, 500);
    f.bar->step();
    EXPECT_EQ(f.bar->percent(), 100) << "step 500 cut to 200";
    // A total of 0 would leave nothing to divide by, so the former 200 stays, and position 100 is
    // half of it.
    f.bar->setRange(0, 100, 1);
    EXPECT_EQ(f.bar->percent(), 50) << "total 200 kept";
}

TEST(BarChart, SixteenMegabytesInBlocksRedrawAtMostOneHundredAndOneTimes)
{
    BarFixture f;
    f.bar->setRange(16 << 20, 0, 1024);
    // Drawing caused by the setup is left out of the count.
    f.bar->draws = 0;
    for (int i = 0; i < 16384; ++i)
        f.bar->step();
    EXPECT_EQ(f.bar->percent(), 100);
    // 16 MB in blocks of 1024 is 16384 steps, but the percentage takes only the 101 values from 0
    // to 100. The bound holds only if a step that leaves the number unchanged does not redraw.
    EXPECT_LE(f.bar->draws, 101);
}

TEST(WorkDialog, PollAnswersTheCancelFlagOneEventAtATime)
{
    struct Case {
        const char* name;
        std::function<void(UiFixture&)> input;
        int pollsToCancel; // 0: never
    };
    // One poll handles one event. Esc needs two, since the first only puts a Cancel command back
    // and the second acts on it; two ordinary keys before it make four.
    const Case cases[] = {
        {"nothing pending", [](UiFixture&) {}, 0},
        {"Esc, then Cancel put back", [](UiFixture& f) { f.h.term.key(kbEsc); }, 2},
        {"Enter presses the default Cancel", [](UiFixture& f) { f.h.term.key(kbEnter); }, 3},
        {"two keys first", [](UiFixture& f) { f.h.term.text("ab").key(kbEsc); }, 4},
        {"a click on Cancel", [](UiFixture& f) { f.h.flush(); f.h.term.click(f.h.term.find("Cancel")); }, 2},
    };
    for (const auto& c : cases) {
        UiFixture f;
        openWorkDialog("Work", 1);
        c.input(f);
        int polls = 0;
        int answer = 0;
        // Six polls are more than the slowest case needs, and they end the loop for the row that
        // never cancels.
        while (answer == 0 && polls < 6)
            answer = (++polls, pollWorkDialog());
        EXPECT_EQ(c.pollsToCancel == 0 ? 0 : polls, c.pollsToCancel) << c.name;
        EXPECT_EQ(answer, c.pollsToCancel != 0 ? 1 : 0) << c.name;
        closeWorkDialog();
    }
}

TEST(WorkDialog, OfferNextAnswersByTheButtonAndPlacesNextLeftOfCancel)
{
    struct Case {
        const char* name;
        std::function<void(UiFixture&)> input;
        int answer;
    };
    const Case cases[] = {
        {"Next", [](UiFixture& f) { f.h.flush(); f.h.term.click(f.h.term.find("Next")); }, 0},
        {"Cancel", [](UiFixture& f) { f.h.flush(); f.h.term.click(f.h.term.find("Cancel")); }, 1},
        {"Esc", [](UiFixture& f) { f.h.term.key(kbEsc); }, 1},
    };
    for (const auto& c : cases) {
        UiFixture f;
        openWorkDialog("Work", 1);
        std::vector<TRect> buttons;
        // The script runs this while offerNextWorkDialog() is waiting, when both buttons exist.
        // Before that call the dialog has only Cancel, so Next could not be found or clicked.
        f.h.term.call([&] {
            for (TButton* b : ui_test::buttonsOf(f.services.workDialog()))
                buttons.push_back(b->getBounds());
            c.input(f);
        });
        EXPECT_EQ(offerNextWorkDialog(), c.answer) << c.name;
        // Cancel comes first in the list. Both buttons are 12 columns wide with a gap of 2, and
        // Next takes the place to the left.
        EXPECT_EQ(buttons, (std::vector<TRect>{{23, 6, 35, 8}, {9, 6, 21, 8}})) << c.name;
        // Answering does not close the dialog; that remains the caller's task.
        EXPECT_TRUE(workDialogOpen());
        closeWorkDialog();
        EXPECT_FALSE(workDialogOpen());
    }
}

TEST(WorkDialog, FinishLeavesOneDefaultOkAndSetsTheCancelFlag)
{
    UiFixture f;
    openWorkDialog("Work", 1);
    finishWorkDialog();
    const auto buttons = ui_test::buttonsOf(f.services.workDialog());
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0]->title, "  ~O~k  ");
    EXPECT_TRUE(buttons[0]->flags & bfDefault);
    // No input was scripted, so the 1 comes from the flag that finishing has set.
    EXPECT_EQ(pollWorkDialog(), 1);
}

TEST(WorkDialog, AMovedDialogIsWhereTheNextOneOpens)
{
    UiFixture f;
    openWorkDialog("Work", 1);
    EXPECT_EQ(f.services.workDialog()->getBounds(), TRect(17, 6, 63, 15));
    f.h.term.call([&] {
        TProgram::application->putEvent(TEvent::command(cmResize));
        // Two steps left and one up turn (17, 6) into (15, 5) with the size unchanged. Enter ends
        // the move, and Esc then answers the waiting offer, without which the call would not
        // return.
        f.h.term.key(kbLeft).key(kbLeft).key(kbUp).key(kbEnter).key(kbEsc);
    });
    EXPECT_EQ(offerNextWorkDialog(), 1);
    closeWorkDialog();
    openWorkDialog("Again", 1);
    EXPECT_EQ(f.services.workDialog()->getBounds(), TRect(15, 5, 61, 14));
}

TEST(WorkDialog, OpeningAnotherClosesTheOldOne)
{
    UiFixture f;
    openWorkDialog("First", 1);
    ui::TWorkDialog* first = f.services.workDialog();
    // The raw pointer cannot tell whether the first dialog is gone, since a new one may get the
    // same address; the reference can.
    framework::TViewRef<ui::TWorkDialog> firstRef(first);
    openWorkDialog("Second", 0);
    EXPECT_FALSE(firstRef);
    EXPECT_EQ(f.services.workDialog()->title, "Second");
    EXPECT_TRUE(ui_test::buttonsOf(f.services.workDialog()).empty()) << "no Cancel asked for";
    // Counts on the desktop itself, so an old dialog left behind there would show up even if the
    // services had forgotten it.
    int dialogs = 0;
    for (TView* v : f.desk()->subviews())
        dialogs += dynamic_cast<ui::TWorkDialog*>(v) != nullptr;
    EXPECT_EQ(dialogs, 1);
}

TEST(WorkDialog, StepsAndRangeMoveTheBar)
{
    UiFixture f;
    openWorkDialog("Work", 1);
    workSetRange(200, 0, 10);
    workStep();
    // One step of 10 and then 30 more make 40 of 200, which is 20 percent.
    workStepBy(30);
    ui::TBarChart* bar = f.services.workDialog()->bar();
    EXPECT_EQ(bar->percent(), 20);
    // Sets an absolute position, not an addition to the 40 reached so far: 150 of 200 is 75
    // percent.
    workSetPos(150);
    EXPECT_EQ(bar->percent(), 75);
}

} // namespace
