#pragma once
// The device list of the selection dialogs, over a non-owning copy of a vendor's match
// list. Focusing a device broadcasts UI_CMD_DEVICE_FOCUSED with it; a double click puts
// UI_CMD_DEVICE_CHOSEN into the event queue.
#include "framework/lists/list_box.h"
#include "programmer/devlib/device_collection.h"

namespace ui {

class TDeviceList : public framework::TSortedListBox {
public:
    using TSortedListBox::TSortedListBox;

    std::string getText(std::int32_t item, int maxLen) const override;
    void focusItem(std::int32_t item) override;
    void selectItem(std::int32_t item) override;
    programmer::TDeviceCollection* devices() const { return static_cast<programmer::TDeviceCollection*>(list()); }
    // The focused device; null when the list is empty.
    const programmer::TDevice* focusedDevice() const;
};

} // namespace ui
