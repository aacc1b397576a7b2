#include "ui/select/vendor_lists.h"

#include "framework/views/group.h"
#include "ui/commands.h"
#include "ui/select/named_item.h"

namespace ui {

using namespace framework;

std::string TVenList::getText(std::int32_t item, int) const
{
    const programmer::TVendor* v = namedItem(vendors(), item);
    return v != nullptr ? v->name : std::string();
}

void TVenList::focusItem(std::int32_t item)
{
    programmer::TVendor* v = namedItem(vendors(), item);
    if (v == nullptr)
        return;
    TSortedListBox::focusItem(item);
    message(owner, evCommand, UI_CMD_VENDOR_FOCUSED, v);
}

void TVendorList::focusItem(std::int32_t item)
{
    programmer::TVendorCollection* v = vendors();
    if (namedItem(v, item) == nullptr)
        return;
    bool removed = false;
    while (!v->empty() && !v->item(item).match()) {
        v->atRemove(item);
        removed = true;
        item = std::min(item, v->count() - 1);
    }
    if (removed) {
        setRange(v->count());
        drawView();
    }
    if (v->empty())
        message(owner, evCommand, UI_CMD_VENDOR_FOCUSED, nullptr);
    else
        TVenList::focusItem(item);
}

} // namespace ui
