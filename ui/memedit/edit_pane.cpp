#include "ui/memedit/edit_pane.h"

#include "framework/events/key_codes.h"
#include "framework/views/group.h"
#include "ui/commands.h"
#include "ui/edit_panes.h"

namespace ui {

using namespace framework;

TEdtPane::TEdtPane(const TRect& bounds, TMemEditData& aModel) : TView(bounds), model(aModel)
{
    options |= ofSelectable | ofFirstClick;
    showCursor();
}

TPalette TEdtPane::getPalette() const { return kEditPanePalette; }

bool TEdtPane::lit(int line) const { return (state & sfFocused) && line == model.cursor / TMemEditData::kLineBytes; }

std::uint8_t TEdtPane::lineColour(int line) const
{
    return !model.highlightOn && lit(line) ? kCursorLine : kNormal;
}

std::uint8_t TEdtPane::byteColour(int offset) const
{
    if (model.highlighted(offset))
        return kHighlight;
    const std::uint8_t line = lineColour(offset / TMemEditData::kLineBytes);
    if (line != kNormal)
        return line;
    return model.changed(offset) ? kChanged : kNormal;
}

bool TEdtPane::pageKey(std::uint16_t keyCode)
{
    const std::int64_t top = model.top();
    switch (keyCode) {
    case kbUp: model.lineUp(); break;
    case kbDown: model.lineDown(); break;
    case kbPgUp: model.setTop(top - TMemEditData::kPageSize); break;
    case kbPgDn: model.setTop(top + TMemEditData::kPageSize); break;
    case kbCtrlPgUp: model.setTop(0); break;
    case kbCtrlPgDn: model.setTop(model.lastTop); break;
    default: return false;
    }
    return true;
}

void TEdtPane::handleEvent(TEvent& event)
{
    TView::handleEvent(event);
    if (!(state & sfSelected))
        return;
    bool taken = false;
    if (event.what == evKeyDown) {
        const std::uint16_t keyCode = ctrlToArrow(event.keyDown.keyCode);
        taken = pageKey(keyCode) || paneKey(keyCode);
    } else if (event.what == evMouseDown) {
        press(makeLocal(event.mouse.where));
        taken = true;
    }
    if (!taken)
        return;
    model.touched();
    clearEvent(event);
    message(owner, evBroadcast, UI_CMD_EDIT_CURSOR, this);
}

} // namespace ui
