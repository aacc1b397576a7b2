/*
 * Checks that a TScroller follows its two scroll bars and draws the right part of its text. A key
 * sent to the window moves a bar, the bar's change updates delta, and scrollDraw repaints. Lines
 * counts those calls and draws numbered rows, so the result can be read from the screen.
 */
#include "scroll_fixture.h"

#include "framework/scroll/scroller.h"

#include <gtest/gtest.h>

#include <string>

namespace framework {
namespace {

using test::WindowFixture;

// Lines of 300 characters; each row shows its line number from delta on.
class Lines : public TScroller {
public:
    Lines(const TRect& r, TScrollBar* h, TScrollBar* v, int count) : TScroller(r, h, v), count_(count) {}
    void draw() override
    {
        TDrawBuffer b(size.x);
        for (int y = 0; y < size.y; ++y) {
            b.moveChar(0, ' ', mapColor(1), size.x);
            int line = delta.y + y;
            if (line < count_) {
                std::string text = std::to_string(line) + std::string(300, '.');
                // substr throws when its start is past the end, so such a row keeps the blanks
                // from moveChar.
                if (static_cast<std::size_t>(delta.x) < text.size())
                    b.moveStr(0, std::string_view(text).substr(static_cast<std::size_t>(delta.x)), mapColor(1));
            }
            writeLine(0, y, size.x, 1, b);
        }
    }
    void scrollDraw() override
    {
        ++scrollDraws;
        TScroller::scrollDraw();
    }
    int scrollDraws = 0;

private:
    int count_;
};

struct ScrollerFixture : WindowFixture {
    Lines* lines;
    explicit ScrollerFixture(int count = 1000)
    {
        auto* hb = window->standardScrollBar(sbHorizontal | sbHandleKeyboard);
        auto* vb = window->standardScrollBar(sbVertical | sbHandleKeyboard);
        TRect r = window->getExtent();
        r.grow(-1, -1);
        lines = new Lines(r, hb, vb, count);
        window->insert(lines);
        // The limit is 1000 lines whatever count is, so a test with 5 lines can still scroll past
        // the last one.
        lines->setLimit(300, 1000);
        lines->scrollDraws = 0;
        h.flush();
    }
};

TEST(ScrollerKeys, BarsMoveDeltaAndScrollDrawRunsOncePerChange)
{
    struct Case {
        std::uint16_t key;
        TPoint delta;   // view of 38 x 13 over 300 x 1000
    };
    // The largest delta is limit less view size: 300 - 38 = 262 and 1000 - 13 = 987. A page is the
    // view height less one, 12. Up at the top changes nothing, so no scrollDraw may follow.
    const Case cases[] = {
        {kbPgDn, {0, 12}},
        {kbEnd, {262, 0}},
        {kbCtrlPgDn, {0, 987}},
        {kbRight, {1, 0}},
        {kbUp, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ScrollerFixture f;
        f.key(c.key);
        EXPECT_EQ(f.lines->delta, c.delta);
        EXPECT_EQ(f.lines->scrollDraws, (c.delta == TPoint{0, 0} ? 0 : 1));
    }
}

TEST(ScrollerDraw, ShowsDeltaAndStaysInsideTheView)
{
    ScrollerFixture f(5);
    f.lines->scrollTo(3, 2);
    f.h.flush();
    TPoint at = f.lines->makeGlobal({0, 0});
    EXPECT_EQ(f.h.term.rowText(at.y).substr(static_cast<std::size_t>(at.x), 4), "....");
    EXPECT_EQ(f.h.term.rowText(at.y).substr(static_cast<std::size_t>(at.x - 1), 1), "\xBA");   // the frame stays
    EXPECT_EQ(f.h.term.rowText(at.y + 3).substr(static_cast<std::size_t>(at.x), 38), std::string(38, ' '));
}

TEST(ScrollerGrow, ZoomGrowsTheViewAndKeepsTheLimit)
{
    ScrollerFixture f;
    f.lines->scrollTo(0, 5);
    f.window->zoom();
    EXPECT_EQ(f.lines->size, (TPoint{f.h.desk()->size.x - 2, f.h.desk()->size.y - 2}));
    EXPECT_EQ(f.lines->limit, (TPoint{300, 1000}));
    // The bar's range and page step follow the new height, while position 5 stays because it is
    // still in range.
    EXPECT_EQ(f.lines->vScrollBar()->maxVal, 1000 - f.lines->size.y);
    EXPECT_EQ(f.lines->vScrollBar()->pgStep, f.lines->size.y - 1);
    EXPECT_EQ(f.lines->delta.y, 5);
}

} // namespace
} // namespace framework
