#include "framework/scroll/scroll_bar.h"

#include "framework/events/key_codes.h"
#include "framework/views/group.h"

#include <algorithm>

namespace framework {

namespace {

constexpr std::uint8_t kVerticalChars[] = {0x1E, 0x1F};
constexpr std::uint8_t kHorizontalChars[] = {0x11, 0x10};
constexpr std::uint8_t kPageChar = 0xB1, kThumbChar = 0xFE;

} // namespace

TScrollBar::TScrollBar(const TRect& bounds, std::uint16_t changed, std::uint16_t clicked)
    : TView(bounds), changedCommand(changed), clickedCommand(clicked)
{
    if (vertical())
        growMode = gfGrowLoX | gfGrowHiX | gfGrowHiY;
    else
        growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
}

TPalette TScrollBar::getPalette() const { return {"\x04\x05\x05", 3}; }

int TScrollBar::thumbPos() const
{
    // The thumb moves over the cells between the two arrows.
    int span = length() - 3;
    if (span <= 0 || maxVal == minVal)
        return 1;
    long long range = static_cast<long long>(maxVal) - minVal;
    return static_cast<int>(((static_cast<long long>(value) - minVal) * span + range / 2) / range) + 1;
}

void TScrollBar::draw()
{
    int n = length();
    if (n <= 0)
        return;
    const std::uint8_t* arrows = vertical() ? kVerticalChars : kHorizontalChars;
    TDrawBuffer b(n);
    b.moveChar(0, kPageChar, mapColor(1), n);
    b.moveChar(0, arrows[0], mapColor(2), 1);
    if (n > 1)
        b.moveChar(n - 1, arrows[1], mapColor(2), 1);
    if (n > 2)
        b.moveChar(thumbPos(), kThumbChar, mapColor(3), 1);
    if (vertical())
        for (int y = 0; y < n; ++y)
            writeBuf(0, y, 1, 1, b.data() + y);
    else
        writeLine(0, 0, n, 1, b);
}

void TScrollBar::setParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep)
{
    aMax = std::max(aMax, aMin);
    aValue = std::clamp(aValue, aMin, aMax);
    bool moved = aValue != value;
    bool redraw = moved || aMin != minVal || aMax != maxVal;
    value = aValue;
    minVal = aMin;
    maxVal = aMax;
    pgStep = aPgStep;
    arStep = aArStep;
    if (redraw)
        drawView();
    if (moved)
        scrollDraw();
}

void TScrollBar::scrollDraw() { message(owner, evBroadcast, changedCommand, this); }

TScrollBar::Part TScrollBar::partAt(TPoint p) const
{
    if (!getExtent().contains(p))
        return Part::None;
    int at = vertical() ? p.y : p.x;
    int n = length();
    if (at == 0)
        return Part::ArrowBack;
    if (at == n - 1)
        return Part::ArrowForward;
    int thumb = thumbPos();
    if (at == thumb)
        return Part::Thumb;
    return at < thumb ? Part::PageBack : Part::PageForward;
}

int TScrollBar::stepOf(Part part) const
{
    switch (part) {
    case Part::ArrowBack: return -arStep;
    case Part::ArrowForward: return arStep;
    case Part::PageBack: return -pgStep;
    case Part::PageForward: return pgStep;
    default: return 0;
    }
}

void TScrollBar::dragThumb(TEvent& event)
{
    int span = length() - 3;
    do {
        TPoint p = makeLocal(event.mouse.where);
        int at = std::clamp(vertical() ? p.y : p.x, 1, std::max(1, length() - 2));
        if (span > 0) {
            long long range = static_cast<long long>(maxVal) - minVal;
            setValue(static_cast<int>(minVal + ((at - 1) * range + span / 2) / span));
        }
    } while (mouseEvent(event, evMouseMove | evMouseAuto));
}

bool TScrollBar::handleKey(std::uint16_t keyCode)
{
    int to = value;
    if (vertical()) {
        switch (keyCode) {
        case kbUp: to -= arStep; break;
        case kbDown: to += arStep; break;
        case kbPgUp: to -= pgStep; break;
        case kbPgDn: to += pgStep; break;
        case kbCtrlPgUp: to = minVal; break;
        case kbCtrlPgDn: to = maxVal; break;
        default: return false;
        }
    } else {
        switch (keyCode) {
        case kbLeft: to -= arStep; break;
        case kbRight: to += arStep; break;
        case kbCtrlLeft: to -= pgStep; break;
        case kbCtrlRight: to += pgStep; break;
        case kbHome: to = minVal; break;
        case kbEnd: to = maxVal; break;
        default: return false;
        }
    }
    setValue(to);
    return true;
}

void TScrollBar::handleEvent(TEvent& event)
{
    TView::handleEvent(event);
    if (event.what == evMouseDown) {
        message(owner, evBroadcast, clickedCommand, this);
        Part part = partAt(makeLocal(event.mouse.where));
        if (part == Part::Thumb)
            dragThumb(event);
        else if (part != Part::None) {
            // A held button repeats while the pointer stays on the part it pressed.
            do {
                if (partAt(makeLocal(event.mouse.where)) == part)
                    setValue(value + stepOf(part));
            } while (mouseEvent(event, evMouseAuto));
        }
        clearEvent(event);
    } else if (event.what == evKeyDown && handleKeyboard && (state & sfVisible)) {
        if (handleKey(event.keyDown.keyCode))
            clearEvent(event);
    }
}

} // namespace framework
