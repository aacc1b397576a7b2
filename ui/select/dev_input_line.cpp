#include "ui/select/dev_input_line.h"

#include "framework/views/group.h"
#include "ui/commands.h"

namespace ui {

using namespace framework;

TDevInputLine::TDevInputLine(const TRect& bounds, std::size_t limit) : TInputLine(bounds, limit)
{
    eventMask |= evBroadcast;
}

void TDevInputLine::handleEvent(TEvent& event)
{
    TInputLine::handleEvent(event);
    if ((state & sfFocused) && data != searched_) {
        searched_ = data;
        message(owner, evCommand, UI_CMD_DEVICE_FILTER, this);
    }
}

void TDevInputLine::showSearched(std::string_view text)
{
    setText(text);
    searched_ = data;
}

} // namespace ui
