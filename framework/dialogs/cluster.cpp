/*
 * Keeps the marks of a set of items in a 16-bit value and lets keys, mouse and hot letters change
 * it. The items fill columns from top to bottom; column and findSel turn an item into a position
 * and back, so drawing and clicking agree. handleEvent moves sel through moveSel or calls press,
 * and the derived class decides through press, movedTo and mark how value follows. getData and
 * setData carry value as two bytes.
 */
#include "framework/dialogs/cluster.h"

#include "framework/events/key_codes.h"
#include "framework/menus/menu.h"
#include "framework/views/group.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

namespace framework {

namespace {

// normal, selected, shortcut normal, shortcut selected, disabled
constexpr char kClusterPalette[] = "\x10\x11\x12\x12\x1F";

} // namespace

TCluster::TCluster(const TRect& bounds, std::vector<std::string> items) : TView(bounds), strings_(std::move(items))
{
    // The value has 16 bits and a check box uses one bit per item, so items past the sixteenth are
    // dropped.
    if (strings_.size() > kMaxItems)
        strings_.resize(kMaxItems);
    options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    state |= sfCursorVis;
    setCursor(2, 0);
}

TPalette TCluster::getPalette() const { return {kClusterPalette, 5}; }

// Low byte first: 0x0102 is stored as 02 01. A record shorter than two bytes is left untouched.
void TCluster::getData(std::span<std::uint8_t> rec)
{
    if (rec.size() >= 2) {
        rec[0] = static_cast<std::uint8_t>(value & 0xFF);
        rec[1] = static_cast<std::uint8_t>(value >> 8);
    }
}

void TCluster::setData(std::span<const std::uint8_t> rec)
{
    if (rec.size() >= 2)
        value = static_cast<std::uint16_t>(rec[0] | rec[1] << 8);
    drawView();
}

// Here the value is an item index, so sel follows it; a value with no matching item leaves sel
// where it was and marks nothing.
void TRadioButtons::setData(std::span<const std::uint8_t> rec)
{
    TCluster::setData(rec);
    if (value < items().size())
        sel = value;
    drawView();
}

// Left edge of the column of item: columns hold size.y items each, as wide as their
// widest text plus the icon.
int TCluster::column(int item) const
{
    int rows = std::max(1, size.y);
    int x = 0, width = 0;
    for (int i = 0; i < static_cast<int>(strings_.size()); ++i) {
        if (i % rows == 0) {
            x += width;
            width = 0;
        }
        if (i == item)
            return x;
        // Six cells beyond the text: five for the icon and one blank before the next column. With
        // two rows and texts of 4, 7 and 3 cells, column(2) is 7 + 6 = 13.
        width = std::max(width, cstrLen(strings_[static_cast<std::size_t>(i)]) + 6);
    }
    return x;
}

int TCluster::findSel(TPoint p) const
{
    if (!getExtent().contains(p))
        return -1;
    int rows = std::max(1, size.y);
    // Going backwards, the first match is the rightmost column that starts at or before p.x; going
    // forwards, the first column would match every click in the row.
    for (int i = static_cast<int>(strings_.size()) - 1; i >= 0; --i)
        if (i % rows == p.y && p.x >= column(i))
            return i;
    return -1;
}

void TCluster::drawBox(const char* icon, std::uint8_t marker)
{
    bool focused = (state & sfFocused) != 0;
    std::uint8_t normal = mapColor((state & sfDisabled) ? 5 : 1);
    std::uint8_t selected = mapColor(2);
    std::uint8_t hiNormal = mapColor(3), hiSel = mapColor(4);
    int rows = std::max(1, size.y);
    for (int y = 0; y < size.y; ++y) {
        TDrawBuffer b(size.x);
        b.moveChar(0, ' ', normal, size.x);
        for (int i = y; i < static_cast<int>(strings_.size()); i += rows) {
            int x = column(i);
            bool cur = focused && i == sel;
            std::uint8_t c = cur ? selected : normal;
            b.moveStr(x, icon, c);
            if (mark(i))
                b.putChar(x + 2, marker);
            b.moveCStr(x + 5, strings_[static_cast<std::size_t>(i)], c, cur ? hiSel : hiNormal);
        }
        writeLine(0, y, size.x, 1, b);
    }
    setCursor(column(sel) + 2, sel % rows);
}

void TCheckBoxes::draw() { drawBox(" [ ] ", 'X'); }

void TRadioButtons::draw() { drawBox(" ( ) ", 0x07); }

void TCluster::setState(std::uint16_t flag, bool enable)
{
    TView::setState(flag, enable);
    if (flag & (sfSelected | sfFocused | sfDisabled))
        drawView();
}

void TCluster::moveSel(int to)
{
    int n = static_cast<int>(strings_.size());
    if (n == 0)
        return;
    // The double modulo wraps negative targets too: with five items, -2 becomes (-2 + 5) % 5 = 3.
    sel = ((to % n) + n) % n;
    movedTo(sel);
    drawView();
}

void TCluster::handleEvent(TEvent& event)
{
    TView::handleEvent(event);
    if (state & sfDisabled)
        return;
    int rows = std::max(1, size.y);
    if (event.what == evMouseDown) {
        int i = findSel(makeLocal(event.mouse.where));
        while (mouseEvent(event, evMouseMove | evMouseAuto)) {
        }
        // The click counts only if the button is released over the item it went down on.
        if (i >= 0 && findSel(makeLocal(event.mouse.where)) == i) {
            sel = i;
            press(i);
            drawView();
        }
        clearEvent(event);
        return;
    }
    if (event.what != evKeyDown)
        return;
    if (state & sfFocused) {
        switch (event.keyDown.keyCode) {
        case kbUp: moveSel(sel - 1); clearEvent(event); return;
        case kbDown: moveSel(sel + 1); clearEvent(event); return;
        case kbLeft: moveSel(sel - rows); clearEvent(event); return;
        case kbRight: moveSel(sel + rows); clearEvent(event); return;
        default: break;
        }
        if (event.keyDown.charCode() == ' ') {
            press(sel);
            drawView();
            clearEvent(event);
            return;
        }
    }
    for (int i = 0; i < static_cast<int>(strings_.size()); ++i) {
        char hot = hotKey(strings_[static_cast<std::size_t>(i)]);
        if (hot == 0)
            continue;
        bool alt = event.keyDown.keyCode == altCode(static_cast<std::uint8_t>(hot));
        // A bare letter works only if the cluster is focused or the focused view has already let
        // the key pass, so typing in another control is not taken as a shortcut.
        bool plain = ((owner != nullptr && owner->phase == Phase::PostProcess) || (state & sfFocused)) &&
                     std::toupper(event.keyDown.charCode()) == hot;
        if (alt || plain) {
            // If the focus is refused, no item changes, but the key is still used up.
            if (focus()) {
                sel = i;
                press(i);
                drawView();
            }
            clearEvent(event);
            return;
        }
    }
}

} // namespace framework
