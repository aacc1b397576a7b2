#include "ui/select/device_list.h"

#include "framework/views/group.h"
#include "ui/commands.h"

namespace ui {

using namespace framework;

std::string TDeviceList::getText(std::int32_t item, int) const
{
    const programmer::TDeviceCollection* d = devices();
    return d != nullptr && item >= 0 && item < d->count() ? d->item(item).name : std::string();
}

const programmer::TDevice* TDeviceList::focusedDevice() const
{
    const programmer::TDeviceCollection* d = devices();
    return d != nullptr && focused >= 0 && focused < d->count() ? &d->item(focused) : nullptr;
}

void TDeviceList::focusItem(std::int32_t item)
{
    programmer::TDeviceCollection* d = devices();
    if (d == nullptr || item < 0 || item >= d->count())
        return;
    TSortedListBox::focusItem(item);
    message(owner, evBroadcast, UI_CMD_DEVICE_FOCUSED, &d->item(item));
}

void TDeviceList::selectItem(std::int32_t) { putEvent(TEvent::command(UI_CMD_DEVICE_CHOSEN)); }

} // namespace ui
