/*
 * Keeps range, focused and topItem consistent and mirrors the focus in an optional scroll bar.
 * Moves by key, mouse or scroll bar end in focusItemNum, which clamps the target and calls
 * focusItem only when it differs from the current item; focusItem scrolls, sets the bar and
 * redraws. Drawing and mouse hits share one layout: the item in a cell is topItem + column *
 * size.y + row, so a change to one needs the same change in the other.
 */
#include "framework/lists/list_viewer.h"

#include "framework/events/key_codes.h"
#include "framework/views/group.h"

#include <algorithm>

namespace framework {

namespace {

constexpr std::uint8_t kDivider = 0xB3;
constexpr std::string_view kEmpty = "<empty>";

} // namespace

TListViewer::TListViewer(const TRect& bounds, int aNumCols, TScrollBar* bar)
    : TView(bounds), numCols(std::max(1, aNumCols)), bar_(bar)
{
    // With ofFirstClick, the click that selects the list also picks an item.
    options |= ofSelectable | ofFirstClick;
    eventMask |= evBroadcast;
    updateBar();
}

// Active, inactive, focused, selected, divider.
TPalette TListViewer::getPalette() const { return {"\x1A\x1A\x1B\x1C\x1D", 5}; }

std::string TListViewer::getText(std::int32_t, int) const { return {}; }

void TListViewer::updateBar()
{
    TScrollBar* bar = scrollBar();
    if (bar == nullptr)
        return;
    // The bar counts items. One column pages by a row less than the view, so one item stays in
    // sight; several columns page by a full view and step by a column: 3 columns of 10 rows give
    // 30 and 10.
    if (numCols == 1)
        bar->setParams(std::max(focused, 0), 0, range - 1, std::max(1, size.y - 1), 1);
    else
        bar->setParams(std::max(focused, 0), 0, range - 1, std::max(1, pageItems()), std::max(1, size.y));
}

void TListViewer::setRange(std::int32_t aRange)
{
    // Writes focused directly, so overrides of focusItem are not called. A focus past the end
    // moves to the last item (7 becomes 4 when the range shrinks to 5), and -1 becomes 0 once
    // there are items.
    range = std::max<std::int32_t>(aRange, 0);
    if (range == 0)
        focused = -1;
    else if (focused >= range || focused < 0)
        focused = focused < 0 ? 0 : range - 1;
    topItem = std::clamp<std::int32_t>(topItem, 0, std::max<std::int32_t>(0, range - 1));
    updateBar();
    drawView();
}

void TListViewer::focusItem(std::int32_t item)
{
    if (item < 0 || item >= range)
        return;
    focused = item;
    int rows = std::max(1, size.y);
    // One column scrolls just far enough: with 10 rows from 0, item 12 gives 12 - 10 + 1 = 3, the
    // item on the last row. Several columns scroll by whole columns: with 3 columns of 10 rows,
    // item 37 gives 37 - 7 - 20 = 10, its column the last one shown.
    if (item < topItem)
        topItem = numCols == 1 ? item : item - item % rows;
    else if (item >= topItem + pageItems())
        topItem = numCols == 1 ? item - rows + 1 : item - item % rows - rows * (numCols - 1);
    // Needed for a view without height: 3 columns and item 0 would give 0 - 0 - 2.
    topItem = std::max<std::int32_t>(topItem, 0);
    // focused is already set, so a change broadcast coming back from the bar finds the same item
    // and stops there.
    if (TScrollBar* bar = scrollBar())
        bar->setValue(item);
    drawView();
}

void TListViewer::focusItemNum(std::int32_t item)
{
    if (range == 0)
        return;
    item = std::clamp<std::int32_t>(item, 0, range - 1);
    if (item != focused)
        focusItem(item);
}

void TListViewer::selectItem(std::int32_t) { message(owner, evBroadcast, cmListItemSelected, this); }

void TListViewer::changeBounds(const TRect& bounds)
{
    TView::changeBounds(bounds);
    updateBar();
}

void TListViewer::setState(std::uint16_t flag, bool enable)
{
    TView::setState(flag, enable);
    // The colours in draw() depend on these two flags.
    if (flag & (sfSelected | sfActive))
        drawView();
}

std::int32_t TListViewer::itemAt(TPoint p) const
{
    if (p.y < 0 || p.y >= size.y || p.x < 0 || p.x >= size.x)
        return -1;
    // Cells left over by the division belong to the last column: at width 32 with 3 columns, x 31
    // gives 31 / 10 = 3, cut to 2. The result may lie past the last item, so callers check it
    // against range.
    return topItem + std::min(p.x / colWidth(), numCols - 1) * size.y + p.y;
}

void TListViewer::draw()
{
    bool active = (state & (sfSelected | sfActive)) == (sfSelected | sfActive);
    std::uint8_t normal = mapColor(active ? 1 : 2);
    std::uint8_t focusedColor = mapColor(3);
    std::uint8_t selectedColor = mapColor(4);
    std::uint8_t divider = mapColor(5);
    int cw = colWidth();
    TDrawBuffer b(size.x);
    for (int y = 0; y < size.y; ++y) {
        b.moveChar(0, ' ', normal, size.x);
        for (int col = 0; col < numCols; ++col) {
            int x = col * cw;
            std::int32_t item = topItem + col * size.y + y;
            // The last cell of each column is kept for the divider. With columns of 10, an item
            // fills 9 cells: a blank and up to 8 characters.
            int width = std::min(cw - 1, size.x - x);
            if (range == 0 && item == 0)
                b.moveStr(x + 1, kEmpty, normal);
            else if (item < range) {
                std::uint8_t color = normal;
                // In an inactive list the focused item falls through to isSelected, which by
                // default is true for it, so it shows in the selected colour.
                if (item == focused && active)
                    color = focusedColor;
                else if (isSelected(item))
                    color = selectedColor;
                b.moveChar(x, ' ', color, width);
                // The text is cut here as well, because an override of getText may ignore the
                // length, as TListBox does.
                b.moveStr(x + 1, getText(item, std::max(0, width - 1)).substr(0, static_cast<std::size_t>(std::max(0, width - 1))), color);
            }
            if (col < numCols - 1)
                b.moveChar(x + cw - 1, kDivider, divider, 1);
        }
        writeLine(0, y, size.x, 1, b);
    }
}

void TListViewer::handleEvent(TEvent& event)
{
    TView::handleEvent(event);
    if (event.what == evMouseDown) {
        // Read before the loop, since mouseEvent replaces the event.
        bool twice = (event.mouse.eventFlags & meDoubleClick) != 0;
        // The focus follows the mouse while the button is held; points outside the items leave it
        // where it was.
        do {
            std::int32_t item = itemAt(makeLocal(event.mouse.where));
            if (item >= 0 && item < range)
                focusItemNum(item);
        } while (mouseEvent(event, evMouseMove | evMouseAuto));
        if (twice && focused >= 0)
            selectItem(focused);
        clearEvent(event);
    } else if (event.what == evKeyDown) {
        std::uint16_t key = ctrlToArrow(event.keyDown.keyCode);
        // Targets may run out of range, such as -1 for Up on item 0, because focusItemNum clamps
        // them. Keys that return early stay uncleared for other views, among them Left and Right
        // in a single column.
        std::int32_t to = focused;
        switch (key) {
        case kbUp: to -= 1; break;
        case kbDown: to += 1; break;
        case kbRight: if (numCols == 1) return; to += size.y; break;
        case kbLeft: if (numCols == 1) return; to -= size.y; break;
        case kbPgDn: to += pageItems(); break;
        case kbPgUp: to -= pageItems(); break;
        case kbHome: to = topItem; break;
        case kbEnd: to = topItem + pageItems() - 1; break;
        case kbCtrlPgDn: to = range - 1; break;
        case kbCtrlPgUp: to = 0; break;
        case kbSpace:
            if (focused >= 0)
                selectItem(focused);
            clearEvent(event);
            return;
        default: return;
        }
        focusItemNum(to);
        clearEvent(event);
    } else if (event.what == evBroadcast && event.message.command == cmScrollBarChanged &&
               event.message.infoPtr == scrollBar() && scrollBar() != nullptr && (options & ofSelectable)) {
        // Only this list's own bar gets here. The null test matters because a broadcast without
        // info would otherwise equal a missing bar.
        focusItemNum(scrollBar()->value);
        drawView();
    }
}

} // namespace framework
