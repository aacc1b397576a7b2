/*
 * Turns the keys and commands of a dialog into the end of its modal run. Esc and Enter only put a
 * new event into the queue; the cmCancel made from Esc comes back through handleEvent later and
 * ends the run there.
 */
#include "framework/dialogs/dialog.h"

#include "framework/events/key_codes.h"
#include "framework/views/commands.h"

#include <utility>

namespace framework {

namespace {

constexpr char kDialogPalette[] =
    "\x20\x21\x22\x23\x24\x25\x26\x27\x28\x29\x2A\x2B\x2C\x2D\x2E\x2F"
    "\x30\x31\x32\x33\x34\x35\x36\x37\x38\x39\x3A\x3B\x3C\x3D\x3E\x3F";

} // namespace

TDialog::TDialog(const TRect& bounds, std::string aTitle) : TWindow(bounds, std::move(aTitle), wnNoNumber)
{
    growMode = 0;
    flags = wfMove | wfClose;
    palette = WindowPalette::Gray;
}

TPalette TDialog::getPalette() const { return {kDialogPalette, 32}; }

void TDialog::handleEvent(TEvent& event)
{
    // The window goes first, so a key that a control has cleared no longer matches below.
    TWindow::handleEvent(event);
    switch (event.what) {
    case evKeyDown:
        if (event.keyDown.keyCode == kbEsc) {
            putEvent(TEvent::command(cmCancel));
            clearEvent(event);
        } else if (event.keyDown.keyCode == kbEnter) {
            putEvent(TEvent::command(cmDefault, nullptr, evBroadcast));
            clearEvent(event);
        }
        break;
    case evCommand:
        switch (event.message.command) {
        case cmOK:
        case cmCancel:
        case cmYes:
        case cmNo:
            // Outside a modal run the command stays uncleared, for others to handle.
            if (state & sfModal) {
                endModal(event.message.command);
                clearEvent(event);
            }
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

bool TDialog::valid(std::uint16_t command)
{
    // Cancel skips the base check, so a control with unfinished input can't keep the dialog open.
    return command == cmCancel || TWindow::valid(command);
}

} // namespace framework
