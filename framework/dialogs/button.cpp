#include "framework/dialogs/button.h"

#include "framework/events/key_codes.h"
#include "framework/menus/menu.h"
#include "framework/views/commands.h"
#include "framework/views/group.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace framework {

namespace {

// normal, default, selected, disabled text; shortcut normal, default, selected; shadow
constexpr char kButtonPalette[] = "\x0A\x0B\x0C\x0D\x0E\x0E\x0E\x0F";

} // namespace

TButton::TButton(const TRect& bounds, std::string aTitle, std::uint16_t aCommand, std::uint8_t aFlags)
    : TView(bounds), title(std::move(aTitle)), command(aCommand), flags(aFlags)
{
    options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    eventMask |= evBroadcast;
}

TPalette TButton::getPalette() const { return {kButtonPalette, 8}; }

bool TButton::actsAsDefault() const
{
    if (state & sfDisabled)
        return false;
    if (state & sfFocused)
        return true;
    if (!(flags & bfDefault))
        return false;
    return owner == nullptr || dynamic_cast<TButton*>(owner->current) == nullptr;
}

void TButton::draw()
{
    std::uint8_t text, shortcut;
    if (state & sfDisabled) {
        text = mapColor(4);
        shortcut = mapColor(4);
    } else if (state & sfFocused) {
        text = mapColor(3);
        shortcut = mapColor(7);
    } else if (actsAsDefault()) {
        text = mapColor(2);
        shortcut = mapColor(6);
    } else {
        text = mapColor(1);
        shortcut = mapColor(5);
    }
    std::uint8_t shadow = mapColor(8);
    bool withShadow = size.y > 1;
    int face = withShadow ? size.x - 1 : size.x;
    int faceRows = withShadow ? size.y - 1 : 1;
    TDrawBuffer b(size.x);
    for (int y = 0; y < faceRows; ++y) {
        b.moveChar(0, ' ', text, face);
        if (y == (faceRows - 1) / 2)
            b.moveCStr(std::max(0, (face - cstrLen(title)) / 2), title, text, shortcut);
        if (withShadow)
            b.moveChar(face, y == 0 ? 0xDC : 0xDB, shadow, 1);
        writeLine(0, y, size.x, 1, b);
    }
    if (withShadow) {
        b.moveChar(0, ' ', shadow, 1);
        b.moveChar(1, 0xDF, shadow, size.x - 1);
        writeLine(0, size.y - 1, size.x, 1, b);
    }
}

void TButton::setState(std::uint16_t flag, bool enable)
{
    TView::setState(flag, enable);
    if (flag & (sfSelected | sfActive | sfFocused | sfDisabled))
        drawView();
}

void TButton::press()
{
    if (flags & bfBroadcast)
        message(owner, evBroadcast, command, this);
    else
        putEvent(TEvent::command(command, this));
}

void TButton::handleEvent(TEvent& event)
{
    if (event.what == evMouseDown) {
        if (state & sfDisabled) {
            clearEvent(event);
            return;
        }
        TView::handleEvent(event);
        bool inside = true;
        while (mouseEvent(event, evMouseMove | evMouseAuto))
            inside = mouseInView(event.mouse.where);
        if (inside && mouseInView(event.mouse.where))
            press();
        clearEvent(event);
        return;
    }
    TView::handleEvent(event);
    if (state & sfDisabled)
        return;
    char hot = hotKey(title);
    switch (event.what) {
    case evKeyDown: {
        std::uint16_t key = event.keyDown.keyCode;
        bool alt = hot != 0 && key == altCode(static_cast<std::uint8_t>(hot));
        bool plain = hot != 0 && owner != nullptr && owner->phase == Phase::PostProcess &&
                     std::toupper(event.keyDown.charCode()) == hot;
        bool space = (state & sfFocused) && event.keyDown.charCode() == ' ';
        if (alt || plain || space) {
            press();
            clearEvent(event);
        }
        break;
    }
    case evBroadcast:
        if (event.message.command == cmDefault && actsAsDefault()) {
            press();
            clearEvent(event);
        } else if (event.message.command == cmReceivedFocus || event.message.command == cmReleasedFocus)
            drawView();
        break;
    default:
        break;
    }
}

} // namespace framework
