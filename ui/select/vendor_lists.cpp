#include "ui/select/vendor_lists.h"

#include "framework/views/group.h"
#include "ui/commands.h"

namespace ui {

using namespace framework;

std::string TVenList::getText(std::int32_t item, int) const
{
    const programmer::TVendorCollection* v = vendors();
    return v != nullptr && item >= 0 && item < v->count() ? v->item(item).name : std::string();
}

void TVenList::focusItem(std::int32_t item)
{
    programmer::TVendorCollection* v = vendors();
    if (v == nullptr || item < 0 || item >= v->count())
        return;
    TSortedListBox::focusItem(item);
    message(owner, evCommand, UI_CMD_VENDOR_FOCUSED, &v->item(item));
}

void TVendorList::focusItem(std::int32_t item)
{
    programmer::TVendorCollection* v = vendors();
    if (v == nullptr || item < 0 || item >= v->count())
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
