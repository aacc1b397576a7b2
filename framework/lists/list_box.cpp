/*
 * Fills a list viewer from an owned collection and adds searching by typed text. TSortedListBox
 * takes search keys before the base class sees them; any other key or a mouse press ends the
 * search and goes on to the normal list handling.
 */
#include "framework/lists/list_box.h"

#include "framework/collections/string_collection.h"
#include "framework/events/key_codes.h"

namespace framework {

TListBox::TListBox(const TRect& bounds, int aNumCols, TScrollBar* bar) : TListViewer(bounds, aNumCols, bar) {}

void TListBox::newList(TCollection* aList)
{
    list_.reset(aList);
    focused = -1;
    topItem = 0;
    setRange(aList != nullptr ? aList->count() : 0);
    // setRange has already put focused at 0 for a filled list; going back to -1 lets an override
    // of focusItem see the first item as a new focus.
    focused = -1;
    if (range > 0)
        focusItem(0);
    drawView();
}

std::string TListBox::getText(std::int32_t item, int) const
{
    if (list_ == nullptr || item < 0 || item >= list_->count())
        return {};
    return std::string(itemText(list_->at(item)));
}

void TSortedListBox::newList(TCollection* aList)
{
    search_.clear();
    TListBox::newList(aList);
}

void TSortedListBox::handleEvent(TEvent& event)
{
    if (event.what == evKeyDown && TypeAhead::isSearchKey(event.keyDown.keyCode) &&
        !(event.keyDown.controlKeyState & (kbCtrlShift | kbAltShift))) {
        auto found = search_.key(
            event.keyDown.keyCode, range, [this](std::int32_t i) { return getText(i, 255); },
            [this](std::int32_t i, std::string_view prefix) { return searchable(i, prefix); });
        if (found)
            focusItemNum(*found);
        // The key is used up even when nothing matches.
        clearEvent(event);
        return;
    }
    if (event.what & (evKeyDown | evMouseDown))
        search_.clear();
    TListBox::handleEvent(event);
}

} // namespace framework
