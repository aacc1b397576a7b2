#pragma once
// The vendor lists of the selection dialogs, over a non-owning copy of the shown vendors.
// Focusing a vendor tells the dialog (UI_CMD_VENDOR_FOCUSED with the vendor, or with null
// once the list is empty), which then shows that vendor's devices. A double click does
// nothing.
#include "framework/lists/list_box.h"
#include "programmer/devlib/vendor.h"

namespace ui {

// "Select EPROM Device": the vendors' match lists are already built.
class TVenList : public framework::TSortedListBox {
public:
    using TSortedListBox::TSortedListBox;

    std::string getText(std::int32_t item, int maxLen) const override;
    void focusItem(std::int32_t item) override;
    void selectItem(std::int32_t) override {}
    programmer::TVendorCollection* vendors() const { return static_cast<programmer::TVendorCollection*>(list()); }
};

// "Select Device": a vendor is matched again before it takes the focus; one that no longer
// matches leaves the list (not the library) and the next one is tried.
class TVendorList : public TVenList {
public:
    using TVenList::TVenList;
    void focusItem(std::int32_t item) override;
};

} // namespace ui
