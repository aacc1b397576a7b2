/*
 * Edits one line of bytes with a caret, a selection and horizontal scrolling. Positions in data
 * drive it: curPos is the caret, selStart to selEnd (end excluded) the selection, and firstPos the
 * first character shown. handleEvent changes text and positions, then adjustFirst brings the caret
 * back into view before drawView. Records pass through getData and setData, the latter by way of
 * setText.
 */
#include "framework/dialogs/input_line.h"

#include "framework/events/key_codes.h"

#include <algorithm>
#include <cstring>

namespace framework {

namespace {

// normal passive, normal active, selected text, arrows
constexpr char kInputPalette[] = "\x13\x13\x14\x15";

} // namespace

// A limit of 0 gives maxLen 0; a plain limit - 1 would wrap to a huge size.
TInputLine::TInputLine(const TRect& bounds, std::size_t limit) : TView(bounds), maxLen(limit > 0 ? limit - 1 : 0)
{
    state |= sfCursorVis;
    options |= ofSelectable | ofFirstClick;
}

TPalette TInputLine::getPalette() const { return {kInputPalette, 4}; }

void TInputLine::setText(std::string_view s)
{
    data.assign(s.substr(0, std::min(s.size(), maxLen)));
    // With all of it selected, the next character typed replaces the old text.
    selectAll(true);
}

void TInputLine::getData(std::span<std::uint8_t> rec)
{
    std::fill(rec.begin(), rec.end(), std::uint8_t{0});
    // Never more than the record holds, and the text always ends with a NUL.
    std::size_t n = std::min(data.size(), rec.empty() ? 0 : rec.size() - 1);
    std::memcpy(rec.data(), data.data(), n);
}

void TInputLine::setData(std::span<const std::uint8_t> rec)
{
    // The record may lack a NUL, so the scan stops at the shorter of its length and dataSize().
    std::size_t n = std::min(rec.size(), dataSize());
    const auto* p = reinterpret_cast<const char*>(rec.data());
    std::size_t len = 0;
    while (len < n && p[len] != 0)
        ++len;
    setText({p, len});
}

void TInputLine::selectAll(bool enable)
{
    selStart = 0;
    selEnd = enable ? static_cast<int>(data.size()) : 0;
    curPos = selEnd;
    anchor_ = 0;
    firstPos = 0;
    adjustFirst();
    drawView();
}

void TInputLine::adjustFirst()
{
    // The first and last cells are kept for the arrows. At size.x 10 the room is 8; with firstPos
    // 0 and curPos 8, firstPos becomes 1 and the cursor lands in cell 8, the last text cell.
    int room = std::max(1, size.x - 2);
    if (curPos < firstPos)
        firstPos = curPos;
    else if (curPos - firstPos >= room)
        firstPos = curPos - room + 1;
    firstPos = std::max(0, firstPos);
    setCursor(curPos - firstPos + 1, 0);
}

void TInputLine::setState(std::uint16_t flag, bool enable)
{
    TView::setState(flag, enable);
    // Being selected, or activated while selected, marks the whole text and puts the caret at its
    // end; the reverse clears the mark and returns the caret to the start.
    if (flag == sfSelected || (flag == sfActive && (state & sfSelected)))
        selectAll(enable);
    else if (flag == sfFocused)
        drawView();
}

void TInputLine::draw()
{
    std::uint8_t color = mapColor((state & sfFocused) ? 2 : 1);
    std::uint8_t sel = mapColor(3);
    std::uint8_t arrows = mapColor(4);
    TDrawBuffer b(size.x);
    b.moveChar(0, ' ', color, size.x);
    int room = size.x - 2;
    int len = static_cast<int>(data.size());
    for (int i = 0; i < room && firstPos + i < len; ++i) {
        int k = firstPos + i;
        bool inSel = (state & sfFocused) && k >= selStart && k < selEnd;
        b.moveChar(1 + i, static_cast<std::uint8_t>(data[static_cast<std::size_t>(k)]), inSel ? sel : color, 1);
    }
    if (firstPos > 0)
        b.moveChar(0, 0x11, arrows, 1);
    if (len - firstPos > room)
        b.moveChar(size.x - 1, 0x10, arrows, 1);
    writeLine(0, 0, size.x, 1, b);
}

void TInputLine::deleteSelection()
{
    if (!hasSelection())
        return;
    data.erase(static_cast<std::size_t>(selStart), static_cast<std::size_t>(selEnd - selStart));
    curPos = selStart;
    selEnd = selStart;
}

void TInputLine::handleEvent(TEvent& event)
{
    TView::handleEvent(event);
    if (!(state & sfSelected))
        return;
    int len = static_cast<int>(data.size());
    if (event.what == evMouseDown) {
        TPoint p = makeLocal(event.mouse.where);
        // Text starts in cell 1, hence the - 1; a click past the end puts the caret after the last
        // character.
        curPos = std::clamp(firstPos + p.x - 1, 0, len);
        selStart = selEnd = curPos;
        adjustFirst();
        drawView();
        clearEvent(event);
        return;
    }
    if (event.what != evKeyDown)
        return;
    std::uint16_t key = ctrlToArrow(event.keyDown.keyCode);
    bool extend = (event.keyDown.controlKeyState & kbShift) != 0;
    auto moveTo = [&](int pos) {
        pos = std::clamp(pos, 0, len);
        if (extend) {
            // The anchor is the fixed end while Shift extends. From curPos 3, two steps right
            // select 3 to 5; going back to 1 selects 1 to 3.
            if (!hasSelection())
                anchor_ = curPos;
            selStart = std::min(anchor_, pos);
            selEnd = std::max(anchor_, pos);
        } else
            selStart = selEnd = pos;
        curPos = pos;
    };
    switch (key) {
    case kbLeft: moveTo(curPos - 1); break;
    case kbRight: moveTo(curPos + 1); break;
    case kbHome: moveTo(0); break;
    case kbEnd: moveTo(len); break;
    case kbBack:
        if (hasSelection())
            deleteSelection();
        else if (curPos > 0) {
            data.erase(static_cast<std::size_t>(curPos - 1), 1);
            --curPos;
        }
        selStart = selEnd = curPos;
        break;
    case kbDel:
        if (hasSelection())
            deleteSelection();
        else if (curPos < len)
            data.erase(static_cast<std::size_t>(curPos), 1);
        selStart = selEnd = curPos;
        break;
    case kbIns:
        setState(sfCursorIns, !(state & sfCursorIns));
        break;
    default: {
        std::uint8_t c = event.keyDown.charCode();
        // Control codes and Ctrl or Alt keys return uncleared, so Enter, Esc or a hot letter can
        // still reach other views.
        if (c < 0x20 || (event.keyDown.controlKeyState & (kbCtrlShift | kbAltShift)))
            return;
        // Deleting first makes room in a full line; data.size() is read afresh below because len
        // may now be stale.
        deleteSelection();
        bool overwrite = !insertMode() && curPos < static_cast<int>(data.size());
        if (overwrite)
            data[static_cast<std::size_t>(curPos)] = static_cast<char>(c);
        else if (data.size() < maxLen)
            data.insert(data.begin() + curPos, static_cast<char>(c));
        else
            break; // full: the character is refused
        ++curPos;
        selStart = selEnd = curPos;
        break;
    }
    }
    adjustFirst();
    drawView();
    clearEvent(event);
}

} // namespace framework
