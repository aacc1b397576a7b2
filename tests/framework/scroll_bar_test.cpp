/*
 * Checks how a TScrollBar clamps its value, what it broadcasts and how mouse and keys move it.
 * Events go straight to the handleEvent of the window that owns the bar, and the BroadcastLog in
 * the same window records what the bar sends. Later moves and the release are queued in the test
 * terminal before the press is handled, because the bar reads them while it tracks the button.
 */
#include "scroll_fixture.h"

#include "framework/scroll/scroll_bar.h"

#include <gtest/gtest.h>

namespace framework {
namespace {

using test::BroadcastLog;
using test::WindowFixture;

TEST(ScrollBarParams, MaxNotBelowMinAndValueClamped)
{
    TScrollBar bar({0, 0, 1, 10});
    // Arguments are value, minimum, maximum, page step and arrow step. A maximum of -3 under a
    // minimum of 0 is raised to 0, which then pulls the value 5 down to 0.
    bar.setParams(5, 0, -3, 1, 1);
    EXPECT_EQ(bar.maxVal, 0);
    EXPECT_EQ(bar.value, 0);
    bar.setParams(50, 10, 20, 2, 1);
    EXPECT_EQ(bar.value, 20);
    bar.setParams(-5, 10, 20, 2, 1);
    EXPECT_EQ(bar.value, 10);
}

TEST(ScrollBarBroadcast, ChangedOnlyWhenTheValueChanges)
{
    WindowFixture f;
    auto* bar = f.window->standardScrollBar(sbVertical);
    bar->setParams(0, 0, 10, 2, 1);
    bar->setValue(3);
    bar->setValue(3);
    bar->setRange(0, 20);
    EXPECT_EQ(f.log->seen, (std::vector<BroadcastLog::Seen>{{cmScrollBarChanged, bar}}));
}

TEST(ScrollBarBroadcast, OwnCommandsReplaceTheDefaults)
{
    WindowFixture f;
    auto* bar = new TScrollBar({38, 1, 39, 14}, 307, 308);
    f.window->insert(bar);
    bar->setParams(5, 0, 10, 2, 1);
    f.click(bar, {0, 0});
    // 307 stands in for the changed command and 308 for the clicked one. setParams moves 0 to 5
    // and sends 307; the press on the up arrow sends 308, then 307 for the step to 4.
    EXPECT_EQ(f.log->seen, (std::vector<BroadcastLog::Seen>{{307, bar}, {308, bar}, {307, bar}}));
}

TEST(ScrollBarMouse, PartsMoveByTheirSteps)
{
    struct Case {
        const char* name;
        TPoint at;        // in a vertical bar of 13 cells over 0..100, value 50
        int value;
    };
    const Case cases[] = {
        {"up arrow", {0, 0}, 49},
        {"down arrow", {0, 12}, 51},
        {"page above the thumb", {0, 2}, 40},
        {"page below the thumb", {0, 10}, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowFixture f;
        auto* bar = f.window->standardScrollBar(sbVertical);
        bar->setParams(50, 0, 100, 10, 1);
        // setParams has already sent a changed broadcast, which would otherwise be first in the
        // log.
        f.log->seen.clear();
        f.click(bar, c.at);
        EXPECT_EQ(bar->value, c.value);
        EXPECT_EQ(f.log->seen.front(), (BroadcastLog::Seen{cmScrollBarClicked, bar}));
    }
}

TEST(ScrollBarMouse, ThumbDragIsProportional)
{
    WindowFixture f;
    auto* bar = f.window->standardScrollBar(sbVertical);   // 13 cells: thumb on 1..11
    bar->setParams(0, 0, 100, 10, 1);
    TPoint thumb = bar->makeGlobal({0, 1});
    // The thumb has 10 steps over 0..100, so cell 6, five steps from cell 1, means 50. Cell 20 is
    // beyond the bar and holds the value at the maximum.
    f.h.term.mouse(evMouseMove, bar->makeGlobal({0, 6}))
        .call([&] { EXPECT_EQ(bar->value, 50); })
        .mouse(evMouseMove, bar->makeGlobal({0, 20}))
        .mouse(evMouseUp, bar->makeGlobal({0, 20}), 0);
    TEvent e = TEvent::mouseEvent(evMouseDown, thumb, mbLeftButton);
    f.window->handleEvent(e);
    EXPECT_EQ(bar->value, 100);
}

TEST(ScrollBarMouse, HeldArrowRepeatsOnTheClock)
{
    WindowFixture f;
    auto* bar = f.window->standardScrollBar(sbVertical);
    bar->setParams(50, 0, 100, 10, 1);
    TPoint g = bar->makeGlobal({0, 12});
    char press[32], release[32];
    // SGR mouse reports count cells from 1, hence the + 1; a final M is a press and m a release.
    std::snprintf(press, sizeof press, "\x1b[<0;%d;%dM", g.x + 1, g.y + 1);
    std::snprintf(release, sizeof release, "\x1b[<0;%d;%dm", g.x + 1, g.y + 1);
    // Repeats start 400 ms after the press and follow every 100 ms: 18 ticks are 1 s.
    f.h.term.raw(press).advance(18).raw(release);
    TEvent e;
    f.h.app->getEvent(e);
    ASSERT_EQ(e.what, evMouseDown);
    f.window->handleEvent(e);
    // One step comes with the press and seven with the repeats at 400, 500 and so on to 1000 ms.
    EXPECT_EQ(bar->value, 50 + 1 + 7);
}

TEST(ScrollBarKeys, OnlyABarAskedTakesItsKeys)
{
    struct Case {
        std::uint16_t options;
        std::uint16_t key;
        int value;   // from 50 over 0..100, page 10, arrow 1
    };
    // A bar answers only keys of its own direction, and only with sbHandleKeyboard set; in the
    // other cases the value stays at 50.
    const Case cases[] = {
        {sbVertical | sbHandleKeyboard, kbUp, 49},
        {sbVertical | sbHandleKeyboard, kbDown, 51},
        {sbVertical | sbHandleKeyboard, kbPgUp, 40},
        {sbVertical | sbHandleKeyboard, kbPgDn, 60},
        {sbVertical | sbHandleKeyboard, kbCtrlPgUp, 0},
        {sbVertical | sbHandleKeyboard, kbCtrlPgDn, 100},
        {sbVertical | sbHandleKeyboard, kbLeft, 50},
        {sbHorizontal | sbHandleKeyboard, kbLeft, 49},
        {sbHorizontal | sbHandleKeyboard, kbRight, 51},
        {sbHorizontal | sbHandleKeyboard, kbCtrlLeft, 40},
        {sbHorizontal | sbHandleKeyboard, kbCtrlRight, 60},
        {sbHorizontal | sbHandleKeyboard, kbHome, 0},
        {sbHorizontal | sbHandleKeyboard, kbEnd, 100},
        {sbHorizontal | sbHandleKeyboard, kbPgDn, 50},
        {sbVertical, kbDown, 50},
        {sbHorizontal, kbEnd, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.options << " key " << c.key);
        WindowFixture f;
        auto* bar = f.window->standardScrollBar(c.options);
        bar->setParams(50, 0, 100, 10, 1);
        f.key(c.key);
        EXPECT_EQ(bar->value, c.value);
    }
}

} // namespace
} // namespace framework
