#include "ui/memedit/srh_inputs.h"

#include "framework/events/key_codes.h"
#include "framework/views/group.h"
#include "ui/commands.h"
#include "ui/edit_panes.h"
#include "ui/memedit/hex_digits.h"

#include <algorithm>
#include <cctype>

namespace ui {

using namespace framework;

namespace {

constexpr std::uint8_t kLeftArrow = 17, kRightArrow = 16;

} // namespace

TSrhInput::TSrhInput(const TRect& bounds, buffers::BufSearchT& record) : TView(bounds), record_(record)
{
    options |= ofSelectable | ofFirstClick;
    showCursor();
}

// input line normal, input line arrows, button selected
TPalette TSrhInput::getPalette() const { return {"\x13\x15\x0C", 3}; }

void TSrhInput::place(int newAt, int newOffset)
{
    record_.callerState[0] = static_cast<std::uint32_t>(newAt);
    record_.callerState[1] = static_cast<std::uint32_t>(newOffset);
}

void TSrhInput::draw()
{
    const std::uint8_t normal = mapColor(1), second = mapColor(2);
    TDrawBuffer b(size.x);
    b.moveChar(0, ' ', normal, size.x);
    if (offset() > 0)
        b.moveChar(0, kLeftArrow, second, 1);
    if (length() - offset() > visible())
        b.moveChar(size.x - 1, kRightArrow, second, 1);
    for (int k = 0; 2 * k + 2 < size.x && offset() + k < length(); ++k)
        drawByte(b, 2 * k + 1, record_.pattern[offset() + k], k % 2 == 1 ? second : normal);
    writeLine(0, 0, size.x, 1, b);
    setCursor(2 * (at() - offset()) + 1 + cursorShift(), 0);
}

void TSrhInput::stepRight()
{
    if (at() >= length())
        return;
    place(at() + 1, at() + 1 - offset() > visible() ? offset() + 1 : offset());
}

void TSrhInput::stepLeft()
{
    if (at() <= 0)
        return;
    place(at() - 1, std::min(offset(), at() - 1));
}

void TSrhInput::right() { stepRight(); }

void TSrhInput::left() { stepLeft(); }

void TSrhInput::deleteAtCursor()
{
    if (at() >= length())
        return;
    std::copy(record_.pattern + at() + 1, record_.pattern + length(), record_.pattern + at());
    --record_.patternLength;
}

bool TSrhInput::typeChar(std::uint8_t c)
{
    const bool appending = at() == length();
    std::uint8_t byte = appending ? 0 : record_.pattern[at()];
    const Typed typed = type(c, byte);
    if (typed == Typed::Store) {
        record_.pattern[at()] = byte;
        if (appending && at() < kMaxLength)
            ++record_.patternLength;
        putEvent(TEvent::key(kbCtrlD));
    }
    return typed != Typed::Pass;
}

bool TSrhInput::key(std::uint16_t keyCode)
{
    switch (keyCode) {
    case kbHome: place(0, 0); return true;
    case kbEnd: place(length(), length() - offset() > visible() ? length() - visible() : offset()); return true;
    case kbRight: right(); return true;
    case kbLeft: left(); return true;
    case kbBack:
        stepLeft();
        deleteAtCursor();
        return true;
    case kbDel: deleteAtCursor(); return true;
    default: break;
    }
    const auto c = static_cast<std::uint8_t>(keyCode & 0xFF);
    return c >= 32 && typeChar(c);
}

void TSrhInput::press(int x)
{
    if (x == 0) {
        if (offset() > 0)
            place(at() - 1, offset() - 1);
        else
            place(offset(), offset());
    } else if (x == size.x - 1) {
        if (length() - offset() >= visible())
            place(std::min(at() + 1, length()), offset() + 1);
        else
            place(length(), offset());
    } else {
        const int screenCursor = 2 * (at() - offset()) + 1 + cursorShift();
        place(std::clamp(at() + (x - screenCursor) / 2, 0, length()), offset());
    }
}

void TSrhInput::handleEvent(TEvent& event)
{
    TView::handleEvent(event);
    bool taken = false;
    if (event.what == evKeyDown)
        taken = key(ctrlToArrow(event.keyDown.keyCode));
    else if (event.what == evMouseDown) {
        press(makeLocal(event.mouse.where).x);
        taken = true;
    }
    if (!taken)
        return;
    clearEvent(event);
    message(owner, evBroadcast, UI_CMD_PATTERN_CHANGED, this);
}

TSrhInput::Typed TSrhTextInput::type(std::uint8_t c, std::uint8_t& byte)
{
    if (c > 127)
        return Typed::Pass;
    byte = c;
    return Typed::Store;
}

void TSrhTextInput::drawByte(TDrawBuffer& b, int x, std::uint8_t byte, std::uint8_t colour) const
{
    b.moveChar(x, byte, colour, 1);
    b.moveChar(x + 1, ' ', colour, 1);
}

TSrhInput::Typed TSrhHexInput::type(std::uint8_t c, std::uint8_t& byte)
{
    if (!std::isxdigit(c))
        return Typed::Swallow;
    byte = withHexDigit(byte, c, highNibble_);
    return Typed::Store;
}

void TSrhHexInput::drawByte(TDrawBuffer& b, int x, std::uint8_t byte, std::uint8_t colour) const
{
    b.moveChar(x, hexDigitChar(byte >> 4u), colour, 1);
    b.moveChar(x + 1, hexDigitChar(byte), colour, 1);
}

void TSrhHexInput::right()
{
    if (at() >= length())
        return;
    if (!highNibble_)
        stepRight();
    highNibble_ = !highNibble_;
}

void TSrhHexInput::left()
{
    if (highNibble_) {
        if (at() <= 0)
            return;
        stepLeft();
    }
    highNibble_ = !highNibble_;
}

} // namespace ui
