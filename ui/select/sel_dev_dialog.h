#pragma once
// The device selection dialogs over the device library. "Select Device" searches every
// vendor by the search line's text and the type buttons; "Select EPROM Device" lists the
// EPROMs of two ID codes. Either ends with UI_CMD_DEVICE_CHOSEN once a device is taken
// into the working record, which is the dialog's data.
#include "framework/dialogs/dialog.h"
#include "framework/streams/resource_file.h"
#include "programmer/devlib/vendor.h"

#include <memory>

namespace ui {

class TDevInputLine;
class TVenList;
class TDeviceList;
class TDevTypeRadioBtns;
class TDevInfoPane;

class TSelDevDialog : public framework::TDialog {
public:
    // "Select Device". The dialog takes the library file and makes it the library's file;
    // a file without a readable "AllDevice" gives no vendors and one diagnostic.
    explicit TSelDevDialog(std::unique_ptr<framework::TResourceFile> library);
    // "Select EPROM Device" for the ID codes; manufacturer code 0 lists nothing.
    TSelDevDialog(std::uint16_t manCode, std::uint16_t devCode, std::unique_ptr<framework::TResourceFile> library);
    // Frees the shown vendors' copy, the library's vendors and the file; the library no
    // longer names the file.
    ~TSelDevDialog() override;
    void shutDown() override;

    void handleEvent(framework::TEvent& event) override;
    // The working record's 67 bytes; the record is set only by a choice.
    std::size_t dataSize() const override;
    void getData(std::span<std::uint8_t> rec) override;
    void setData(std::span<const std::uint8_t>) override {}

    // Shows the vendors (and the first one's devices) that match text and the type filter.
    void search(std::string_view text);
    // Shows the vendors with EPROMs of these ID codes.
    void searchByIdCodes(std::uint16_t manCode, std::uint16_t devCode);

    TDevInputLine* searchLine() const { return searchLine_; }
    TVenList* vendorList() const { return vendorList_; }
    TDeviceList* deviceList() const { return deviceList_; }
    TDevTypeRadioBtns* typeButtons() const { return typeButtons_; }
    TDevInfoPane* infoPane() const { return infoPane_; }

private:
    // The lists let go of the vendors and devices they show, which the dialog is about to free.
    void releaseLists();
    void takeLibrary(std::unique_ptr<framework::TResourceFile> library);
    struct ListLayout {
        framework::TRect vendors, vendorLabel, devices, deviceLabel;
    };
    // The lists with their scroll bars on the right and their labels; "Select Device"'s
    // vendor list matches a vendor again before it focuses it.
    void insertLists(const ListLayout& layout, bool matchOnFocus);
    void insertButtons(const framework::TRect& ok, const framework::TRect& cancel);
    // Gives the vendor list a copy of the shown vendors, or the device list nothing.
    void showVendors();
    // The device list shows vendor's match list; null: an empty list.
    void showDevices(programmer::TVendor* vendor);
    void choose();

    std::unique_ptr<framework::TResourceFile> file_;
    std::unique_ptr<programmer::TVendorCollection> vendors_;
    programmer::TVendorCollection shown_{50, 10, false};
    programmer::TVendor* shownVendor_ = nullptr;
    TDevInputLine* searchLine_ = nullptr;
    TVenList* vendorList_ = nullptr;
    TDeviceList* deviceList_ = nullptr;
    TDevTypeRadioBtns* typeButtons_ = nullptr;
    TDevInfoPane* infoPane_ = nullptr;
};

} // namespace ui
