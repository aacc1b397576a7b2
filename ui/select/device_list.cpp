#include "ui/select/device_list.h"

#include "framework/views/group.h"
#include "ui/commands.h"
#include "ui/select/named_item.h"

namespace ui {

using namespace framework;

std::string TDeviceList::getText(std::int32_t item, int) const
{
    const programmer::TDevice* d = namedItem(devices(), item);
    return d != nullptr ? d->name : std::string();
}

const programmer::TDevice* TDeviceList::focusedDevice() const { return namedItem(devices(), focused); }

void TDeviceList::focusItem(std::int32_t item)
{
    programmer::TDevice* d = namedItem(devices(), item);
    if (d == nullptr)
        return;
    TSortedListBox::focusItem(item);
    message(owner, evBroadcast, UI_CMD_DEVICE_FOCUSED, d);
}

void TDeviceList::selectItem(std::int32_t) { putEvent(TEvent::command(UI_CMD_DEVICE_CHOSEN)); }

} // namespace ui
