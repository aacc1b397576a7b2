/*
 * Connects an input line with its stored history. THistory saves the line's text on a broadcast
 * and, on a click or Down, runs a THistoryWindow modally. The viewer in that window reads its
 * texts from the store by id and ends the modal run with cmOK or cmCancel; openList then copies
 * the selection out and destroys the window. The line is reached through link_, and a null result
 * there is checked before use.
 */
#include "framework/history/history.h"

#include "framework/events/key_codes.h"
#include "framework/history/history_store.h"
#include "framework/views/commands.h"
#include "framework/views/group.h"

namespace framework {

THistory::THistory(const TRect& bounds, TInputLine* link, std::uint16_t id)
    : TView(bounds), historyId(id), link_(link)
{
    // Post-processing lets this view see the Down key after the focused input line has had its
    // turn.
    options |= ofPostProcess;
    eventMask |= evBroadcast;
}

TPalette THistory::getPalette() const { return {"\x16\x17", 2}; }

void THistory::draw()
{
    TDrawBuffer b(size.x);
    b.moveCStr(0, "\xDE~\x19~\xDD", mapColor(1), mapColor(2));
    writeLine(0, 0, size.x, size.y, b);
}

void THistory::openList()
{
    TInputLine* link = link_.get();
    // A line that refuses the focus keeps the list closed.
    if (link == nullptr || owner == nullptr || !link->focus())
        return;
    // The list starts a row above the line and covers line and icon. For a line at x 10 to 30, y 5
    // to 6, with an icon ending at x 33, this gives x 9 to 34 and y 4 to 13, cut to the owner; the
    // last step then brings the bottom to 12.
    TRect r = link->getBounds();
    r.a.x -= 1;
    r.b.x = getBounds().b.x + 1;
    r.a.y -= 1;
    r.b.y += 7;
    r.intersect(owner->getExtent());
    r.b.y -= 1;
    auto* w = new THistoryWindow(r, historyId);
    std::uint16_t c = owner->execView(w);
    // The reference is asked again because the line may have gone away while the list was running.
    if (c == cmOK && link_.get() != nullptr) {
        std::string chosen = w->getSelection();
        if (!chosen.empty()) {
            link->setText(chosen);
            link->selectAll(true);
            link->drawView();
        }
    }
    // The window must outlive getSelection, which reads from its viewer.
    TObject::destroy(w);
}

void THistory::handleEvent(TEvent& event)
{
    TView::handleEvent(event);
    TInputLine* link = link_.get();
    if (link == nullptr)
        return;
    // Down counts only while the linked line has the focus; otherwise the key of another control
    // would open this list.
    if (event.what == evMouseDown ||
        (event.what == evKeyDown && event.keyDown.keyCode == kbDown && link->getState(sfFocused))) {
        clearEvent(event);
        openList();
    } else if (event.what == evBroadcast && event.message.command == cmRecordHistory)
        historyAdd(historyId, link->text());
}

THistoryViewer::THistoryViewer(const TRect& bounds, TScrollBar* bar, std::uint16_t id)
    : TListViewer(bounds, 1, bar), historyId(id)
{
    setRange(historyCount(id));
}

TPalette THistoryViewer::getPalette() const { return {"\x06\x06\x07\x06\x06", 5}; }

std::string THistoryViewer::getText(std::int32_t item, int) const { return historyStr(historyId, item); }

void THistoryViewer::handleEvent(TEvent& event)
{
    if ((event.what == evMouseDown && (event.mouse.eventFlags & meDoubleClick)) ||
        (event.what == evKeyDown && event.keyDown.keyCode == kbEnter)) {
        // The base class runs first on a double click so that the entry under the mouse is focused
        // before the window ends; getSelection reads the focused entry.
        if (event.what == evMouseDown)
            TListViewer::handleEvent(event);
        endModal(cmOK);
        clearEvent(event);
        return;
    }
    if (event.what == evKeyDown && event.keyDown.keyCode == kbEsc) {
        endModal(cmCancel);
        clearEvent(event);
        return;
    }
    TListViewer::handleEvent(event);
}

THistoryWindow::THistoryWindow(const TRect& bounds, std::uint16_t id) : TWindow(bounds, {}, wnNoNumber)
{
    flags = wfClose;
    TRect r = getExtent();
    r.grow(-1, -1);
    viewer_ = new THistoryViewer(r, standardScrollBar(sbVertical | sbHandleKeyboard), id);
    insert(viewer_);
    viewer_->select();
}

TPalette THistoryWindow::getPalette() const { return {"\x13\x13\x15\x18\x17\x13\x14\x14", 8}; }

std::string THistoryWindow::getSelection() const
{
    // focused is -1 in an empty list, which openList sees as an empty text and leaves the line
    // alone.
    return viewer_->focused >= 0 ? viewer_->getText(viewer_->focused, 255) : std::string();
}

} // namespace framework
