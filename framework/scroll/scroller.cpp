/*
 * Keeps the shown part of a virtual area in step with up to two scroll bars. setLimit, scrollTo
 * and a broadcast from either bar end in scrollDraw, which takes over the bars' values, shifts the
 * cursor and repaints.
 */
#include "framework/scroll/scroller.h"

#include <algorithm>

namespace framework {

TScroller::TScroller(const TRect& bounds, TScrollBar* h, TScrollBar* v) : TView(bounds), hBar_(h), vBar_(v)
{
    options |= ofSelectable;
    eventMask |= evBroadcast;
    growMode = gfGrowHiX | gfGrowHiY;
}

TPalette TScroller::getPalette() const { return {"\x06\x07", 2}; }

void TScroller::setBar(TScrollBar* bar, int value, int max, int page)
{
    if (bar != nullptr)
        bar->setParams(value, 0, max, page - 1, 1);
}

void TScroller::setLimit(int x, int y)
{
    limit = {x, y};
    // With a limit of 100 and a width of 80 the bar runs 0..20 with a page step of 79.
    setBar(hScrollBar(), delta.x, x - size.x, size.x);
    setBar(vScrollBar(), delta.y, y - size.y, size.y);
    // Without bars delta stays within the new limit by itself.
    scrollTo(delta.x, delta.y);
}

void TScroller::scrollTo(int x, int y)
{
    if (TScrollBar* h = hScrollBar())
        h->setValue(x);
    else
        delta.x = std::clamp(x, 0, std::max(0, limit.x - size.x));
    if (TScrollBar* v = vScrollBar())
        v->setValue(y);
    else
        delta.y = std::clamp(y, 0, std::max(0, limit.y - size.y));
    scrollDraw();
}

void TScroller::scrollDraw()
{
    TPoint d = delta;
    if (TScrollBar* h = hScrollBar())
        d.x = h->value;
    if (TScrollBar* v = vScrollBar())
        d.y = v->value;
    if (d == delta)
        return;
    // The cursor moves against the scroll to stay on its spot of the area: delta.x from 0 to 5
    // takes cursor.x from 10 to 5. This needs the old delta, so delta is set after it.
    setCursor(cursor.x + delta.x - d.x, cursor.y + delta.y - d.y);
    delta = d;
    drawView();
}

void TScroller::changeBounds(const TRect& bounds)
{
    TView::changeBounds(bounds);
    // The limit stays, but range and page depend on the new size.
    setLimit(limit.x, limit.y);
    drawView();
}

void TScroller::handleEvent(TEvent& event)
{
    TView::handleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmScrollBarChanged) {
        void* from = event.message.infoPtr;
        // Null is ruled out first, as an absent bar is null too and would match.
        if (from != nullptr && (from == hScrollBar() || from == vScrollBar()))
            scrollDraw();
    }
}

} // namespace framework
