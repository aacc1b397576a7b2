#include "ui/select/dev_type_radio_btns.h"

#include "framework/views/group.h"
#include "ui/commands.h"

namespace ui {

using namespace framework;

TDevTypeRadioBtns::TDevTypeRadioBtns(const TRect& bounds)
    : TRadioButtons(bounds, {"~A~ll", "~E~PROM", "~P~ROM", "P~L~D", "~M~PU"})
{
}

void TDevTypeRadioBtns::handleEvent(TEvent& event)
{
    const std::uint16_t before = value;
    TRadioButtons::handleEvent(event);
    if (value != before)
        message(owner, evCommand, UI_CMD_DEVICE_FILTER, this);
}

} // namespace ui
