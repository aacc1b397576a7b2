/*
 * Passes the focus from a caption to the control it is linked to and mirrors that control's focus
 * in its own colour. Clicks and hot letters go to focusLink, while focus broadcasts make
 * handleEvent compare the link's state with light_ and redraw on a change.
 */
#include "framework/dialogs/label.h"

#include "framework/events/key_codes.h"
#include "framework/menus/menu.h"
#include "framework/views/commands.h"
#include "framework/views/group.h"

#include <cctype>
#include <utility>

namespace framework {

TLabel::TLabel(const TRect& bounds, std::string aText, TView* aLink)
    : TStaticText(bounds, std::move(aText)), link_(aLink)
{
    options |= ofPreProcess | ofPostProcess;
    eventMask |= evBroadcast;
}

// normal, selected, shortcut normal, shortcut selected
TPalette TLabel::getPalette() const { return {"\x07\x08\x09\x09", 4}; }

void TLabel::draw()
{
    std::uint8_t c = mapColor(light_ ? 2 : 1);
    std::uint8_t s = mapColor(light_ ? 4 : 3);
    TDrawBuffer b(size.x);
    b.moveChar(0, ' ', c, size.x);
    b.moveCStr(1, text, c, s);
    writeLine(0, 0, size.x, 1, b);
}

void TLabel::focusLink(TEvent& event)
{
    // The link can be null; the event is cleared even if nothing takes the focus.
    if (TView* l = link_.get(); l != nullptr && (l->options & ofSelectable))
        l->focus();
    clearEvent(event);
}

void TLabel::handleEvent(TEvent& event)
{
    TStaticText::handleEvent(event);
    if (event.what == evMouseDown)
        focusLink(event);
    else if (event.what == evKeyDown) {
        char hot = hotKey(text);
        if (hot == 0)
            return;
        // Alt with the letter works in any phase, the bare letter only after the focused view has
        // let it pass.
        if (event.keyDown.keyCode == altCode(static_cast<std::uint8_t>(hot)) ||
            (owner != nullptr && owner->phase == Phase::PostProcess && std::toupper(event.keyDown.charCode()) == hot))
            focusLink(event);
    } else if (event.what == evBroadcast &&
               (event.message.command == cmReceivedFocus || event.message.command == cmReleasedFocus)) {
        TView* l = link_.get();
        // The link's own state decides, not the sender of the broadcast, and the event stays
        // uncleared for other labels.
        bool now = l != nullptr && (l->state & sfFocused);
        if (now != light_) {
            light_ = now;
            drawView();
        }
    }
}

} // namespace framework
