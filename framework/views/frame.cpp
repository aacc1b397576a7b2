/*
 * Draws a window's border and turns mouse presses on it into window actions. Drawing reads the
 * title, number and flags from the owning window, and the hit tests repeat the columns where draw
 * puts the icons, so the two must change together. Icon clicks and double clicks post commands
 * addressed to the window, while drags call it directly. Without a window as owner, the frame
 * draws a plain border and ignores presses.
 */
#include "framework/views/frame.h"

#include "framework/views/commands.h"
#include "framework/views/group.h"
#include "framework/views/window.h"

#include <cstdio>

namespace framework {

namespace {

constexpr char kFramePalette[] = "\x01\x02\x03";

struct Box {
    std::uint8_t tl, h, tr, v, bl, br;
};
constexpr Box kSingle{0xDA, 0xC4, 0xBF, 0xB3, 0xC0, 0xD9};
constexpr Box kDouble{0xC9, 0xCD, 0xBB, 0xBA, 0xC8, 0xBC};

} // namespace

TFrame::TFrame(const TRect& bounds) : TView(bounds)
{
    // Both far edges follow the owner's size, which keeps the border around a resized window.
    growMode = gfGrowHiX | gfGrowHiY;
    eventMask |= evBroadcast;
}

TPalette TFrame::getPalette() const { return {kFramePalette, 3}; }

void TFrame::setState(std::uint16_t flag, bool enable)
{
    TView::setState(flag, enable);
    // draw picks its line style, colour and icons from these two flags, so a change in either
    // needs a redraw.
    if (flag & (sfActive | sfDragging))
        drawView();
}

void TFrame::draw()
{
    auto* w = dynamic_cast<TWindow*>(owner);
    // A window being dragged is drawn like an inactive one, without its icons.
    bool active = (state & sfActive) && !(state & sfDragging);
    const Box& box = active ? kDouble : kSingle;
    std::uint8_t color = mapColor(active ? 2 : 1);
    std::uint8_t icons = mapColor(3);
    int wd = size.x;
    TDrawBuffer b(wd);

    b.moveChar(0, box.h, color, wd);
    b.putChar(0, box.tl);
    b.putChar(wd - 1, box.tr);
    if (w != nullptr) {
        std::string title = w->title.empty() ? std::string() : " " + w->title + " ";
        // Ten columns are held back for the corners, icons and number. At width 40 the title may
        // take 30; " Edit " takes 6 and starts at column 17.
        int room = wd - 10;
        if (room > 0 && static_cast<int>(title.size()) > room)
            title.resize(static_cast<std::size_t>(room));
        if (room > 0)
            b.moveStr((wd - static_cast<int>(title.size())) / 2, title, color);
        if (w->number != wnNoNumber && w->number < 10) {
            // The number moves left to make way for the zoom icon: at width 40 it stands in column
            // 32 with the icon and 36 without. Only numbers below 10 fit its single cell.
            int at = wd - 4 - ((w->flags & wfZoom) ? 4 : 0);
            b.putChar(at, static_cast<std::uint8_t>('0' + w->number));
        }
        if (active && (w->flags & wfClose))
            b.moveCStr(2, "[~\xFE~]", color, icons);
        if (active && (w->flags & wfZoom)) {
            // A window as large as its own owner counts as zoomed and gets the other icon.
            bool zoomed = owner->owner != nullptr && owner->size == owner->owner->size;
            b.moveCStr(wd - 5, zoomed ? "[~\x12~]" : "[~\x18~]", color, icons);
        }
    }
    writeLine(0, 0, wd, 1, b);

    b.moveChar(0, ' ', color, wd);
    b.putChar(0, box.v);
    b.putChar(wd - 1, box.v);
    // One buffer serves all the rows between top and bottom; a height of 10 fills rows 1 to 8.
    writeLine(0, 1, wd, size.y - 2, b);

    b.moveChar(0, box.h, color, wd);
    b.putChar(0, box.bl);
    b.putChar(wd - 1, box.br);
    writeLine(0, size.y - 1, wd, 1, b);
}

void TFrame::handleEvent(TEvent& event)
{
    TView::handleEvent(event);
    auto* w = dynamic_cast<TWindow*>(owner);
    if (w == nullptr || event.what != evMouseDown)
        return;
    TPoint p = makeLocal(event.mouse.where);
    // Icons act when the button is released over them.
    auto icon = [&](int x0, std::uint16_t command) {
        // The body is empty because mouseEvent itself waits for and fills in the next event; the
        // position tested below is the one at the end of the tracking.
        while (mouseEvent(event, evMouseMove | evMouseAuto)) {
        }
        TPoint q = makeLocal(event.mouse.where);
        if (q.y == 0 && q.x >= x0 && q.x < x0 + 3) {
            TEvent c = TEvent::command(command, w);
            putEvent(c);
        }
        clearEvent(event);
    };
    if (p.y == 0) {
        if ((w->flags & wfClose) && (state & sfActive) && p.x >= 2 && p.x <= 4)
            return icon(2, cmClose);
        if ((w->flags & wfZoom) && (state & sfActive) && p.x >= size.x - 5 && p.x <= size.x - 3)
            return icon(size.x - 5, cmZoom);
        // Tested before the move below, which would otherwise take the double click as the start
        // of a drag.
        if ((event.mouse.eventFlags & meDoubleClick) && (w->flags & wfZoom)) {
            putEvent(TEvent::command(cmZoom, w));
            clearEvent(event);
            return;
        }
        if (w->flags & wfMove) {
            w->dragWindow(event, dmDragMove);
            clearEvent(event);
        }
    } else if (p.x >= size.x - 2 && p.y == size.y - 1 && (w->flags & wfGrow)) {
        w->dragWindow(event, dmDragGrow);
        clearEvent(event);
    }
}

} // namespace framework
