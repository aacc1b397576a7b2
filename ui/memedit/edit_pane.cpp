#include "ui/memedit/edit_pane.h"

#include "framework/events/key_codes.h"
#include "ui/commands.h"

namespace ui {

using namespace framework;

TEdtPane::TEdtPane(const TRect& bounds, TMemEditData& aModel) : TEditPane(bounds, UI_CMD_EDIT_CURSOR), model(aModel) {}

std::uint8_t TEdtPane::lineColour(int line) const { return model.highlightOn ? std::uint8_t{kNormal} : rowColor(line); }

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

bool TEdtPane::takeKey(std::uint16_t key, std::uint8_t) { return pageKey(key) || paneKey(key); }

} // namespace ui
