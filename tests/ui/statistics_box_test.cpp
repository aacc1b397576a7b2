// The statistics box through the operator services, on the desktop of the in-memory
// terminal: operations per hour, the counts, the operation counter's wrap, and the reset.
#include "ui_fixture.h"

#include "services/operator_services.h"
#include "ui/commands.h"
#include "ui/devwin/statistic_box.h"

#include <gtest/gtest.h>

namespace {

using namespace framework;

class StatisticsBox : public ::testing::Test {
protected:
    StatisticsBox()
    {
        openRunViewer();
        box = f.services.statBox();
        f.desk()->insert(box);
    }
    // The value of a counters row as the terminal shows it (from column 12).
    std::string value(int row)
    {
        f.h.flush();
        const TPoint g = box->subviews()[1]->makeGlobal({12, row});
        std::string text = f.h.term.rowText(g.y).substr(static_cast<std::size_t>(g.x), 7);
        return text.erase(text.find_last_not_of(' ') + 1);
    }
    std::string label(int row)
    {
        f.h.flush();
        const TPoint g = box->subviews()[1]->makeGlobal({0, row});
        return f.h.term.rowText(g.y).substr(static_cast<std::size_t>(g.x), 11);
    }

    ui_test::UiFixture f;
    ui::TStatisticBox* box;
};

TEST_F(StatisticsBox, TheBoxAndItsLabels)
{
    EXPECT_EQ(box->title, "Statistics");
    EXPECT_EQ(box->getBounds(), TRect(59, 14, 80, 22));
    EXPECT_EQ(box->flags, wfMove);
    EXPECT_FALSE(box->getState(sfShadow));
    const auto buttons = ui_test::buttonsOf(box);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0]->title, " Reset ");
    EXPECT_EQ(buttons[0]->command, ui::UI_CMD_RESET_STATISTICS);
    EXPECT_EQ(buttons[0]->getBounds(), TRect(3, 5, 17, 7));
    EXPECT_EQ(label(0), " Times/hr.:");
    EXPECT_EQ(label(1), "  Success :");
    EXPECT_EQ(label(2), "  Failure :");
    EXPECT_EQ(label(3), " Op.Count :");
}

TEST_F(StatisticsBox, RatesShowAsOperationsPerHour)
{
    struct Case {
        std::uint32_t rate;
        const char* shown;
    };
    for (const Case& c : {Case{150, "2400"}, Case{0, ""}, Case{1, "360000"}, Case{7, "51428"}, Case{0xFFFFFFFF, "0"}}) {
        statSetRate(c.rate);
        redrawStatBox();
        EXPECT_EQ(value(0), c.shown) << c.rate;
    }
}

TEST_F(StatisticsBox, CountsShowOnlyAfterARedraw)
{
    statCountSuccess();
    statCountSuccess();
    statCountFailure();
    opCountSet(41);
    opCountIncrement();
    EXPECT_EQ(value(1), "0");
    EXPECT_EQ(value(3), "0") << "as drawn when the box was inserted";
    redrawStatBox();
    EXPECT_EQ(value(1), "2");
    EXPECT_EQ(value(2), "1");
    EXPECT_EQ(value(3), "42");
    EXPECT_EQ(opCountGet(), 42u);
}

TEST_F(StatisticsBox, TheOperationCounterWrapsToZero)
{
    opCountSet(9'999'999);
    redrawStatBox();
    EXPECT_EQ(value(3), "9999999");
    opCountIncrement();
    redrawStatBox();
    EXPECT_EQ(value(3), "0");
    EXPECT_EQ(opCountGet(), 0u);
}

TEST_F(StatisticsBox, ResetClearsAllButTheOperationCounter)
{
    const std::function<void()> resets[] = {
        [&] { ui_test::buttonsOf(box)[0]->press(); TEvent e; f.h.app->pollEvent(e); f.h.app->handleEvent(e); },
        [&] { TEvent e = TEvent::command(ui::UI_CMD_RESET_STATISTICS); box->handleEvent(e); EXPECT_EQ(e.what, evNothing); },
        [&] { box->resetCounters(); },
    };
    for (const auto& reset : resets) {
        statSetRate(150);
        statCountSuccess();
        statCountFailure();
        opCountSet(77);
        redrawStatBox();
        ASSERT_EQ(value(0), "2400");
        reset();
        EXPECT_EQ(value(0), "");
        EXPECT_EQ(value(1), "0");
        EXPECT_EQ(value(2), "0");
        EXPECT_EQ(value(3), "77");
    }
}

TEST_F(StatisticsBox, ANewGroupGetsANewBoxWithTheCounter)
{
    statCountSuccess();
    opCountSet(5);
    openRunViewer();
    ui::TStatisticBox* next = f.services.statBox();
    ASSERT_NE(next, box);
    EXPECT_EQ(next->counts.success, 0u);
    EXPECT_EQ(next->counts.opCount, 5u);
    EXPECT_EQ(box->owner, f.desk()) << "the inserted box stays with its desktop";
}

} // namespace
