#include "ui/select/sel_dev_dialog.h"

#include "framework/dialogs/button.h"
#include "framework/dialogs/label.h"
#include "framework/history/history.h"
#include "framework/views/commands.h"
#include "programmer/devlib/dev_record.h"
#include "programmer/devlib/library_state.h"
#include "programmer/devlib/search.h"
#include "ui/commands.h"
#include "ui/select/dev_info_pane.h"
#include "ui/select/dev_input_line.h"
#include "ui/select/dev_type_radio_btns.h"
#include "ui/select/device_list.h"
#include "ui/select/vendor_lists.h"

namespace ui {

using namespace framework;
using programmer::devLib;

namespace {

constexpr const char* kVendorKey = "AllDevice";
constexpr std::size_t kSearchLimit = 47;
constexpr std::uint16_t kSearchHistory = 1;
constexpr std::uint16_t kTypeFilterEprom = 1;

} // namespace

TSelDevDialog::TSelDevDialog(std::unique_ptr<TResourceFile> library) : TDialog({1, 1, 77, 20}, "Select Device")
{
    takeLibrary(std::move(library));
    devLib().typeFilter = 0;
    searchLine_ = new TDevInputLine({2, 3, 59, 4}, kSearchLimit);
    insert(searchLine_);
    insert(new TLabel({1, 2, 59, 3}, "~S~earch", searchLine_));
    insert(new THistory({59, 3, 62, 4}, searchLine_, kSearchHistory));
    insertLists({{2, 6, 21, 15}, {1, 5, 21, 6}, {23, 6, 61, 15}, {22, 5, 62, 6}}, true);
    typeButtons_ = new TDevTypeRadioBtns({63, 10, 74, 15});
    insert(typeButtons_);
    insert(new TLabel({62, 9, 74, 10}, "~T~ype", typeButtons_));
    insertButtons({62, 3, 74, 5}, {62, 6, 74, 8});
    infoPane_ = new TDevInfoPane({1, 16, 75, 18});
    insert(infoPane_);
    selectNext(false);
    searchLine_->setText(" ");
}

TSelDevDialog::TSelDevDialog(std::uint16_t manCode, std::uint16_t devCode, std::unique_ptr<TResourceFile> library)
    : TDialog({0, 0, 58, 14}, "Select EPROM Device")
{
    options |= ofCentered;
    takeLibrary(std::move(library));
    insertLists({{3, 3, 19, 12}, {2, 2, 19, 3}, {21, 3, 40, 12}, {20, 2, 40, 3}}, false);
    insertButtons({43, 3, 55, 5}, {43, 6, 55, 8});
    selectNext(false);
    searchByIdCodes(manCode, devCode);
}

TSelDevDialog::~TSelDevDialog()
{
    releaseLists();
    if (devLib().libraryFile == file_.get())
        devLib().libraryFile = nullptr;
}

void TSelDevDialog::shutDown()
{
    releaseLists();
    TDialog::shutDown();
    searchLine_ = nullptr;
    typeButtons_ = nullptr;
    infoPane_ = nullptr;
}

void TSelDevDialog::releaseLists()
{
    if (vendorList_ != nullptr)
        vendorList_->newList(nullptr);
    if (deviceList_ != nullptr)
        deviceList_->newList(nullptr);
    vendorList_ = nullptr;
    deviceList_ = nullptr;
}

void TSelDevDialog::takeLibrary(std::unique_ptr<TResourceFile> library)
{
    file_ = std::move(library);
    devLib().libraryFile = file_.get();
    std::string error = "no library file";
    std::unique_ptr<TStreamable> obj = file_ ? file_->get(kVendorKey, &error) : nullptr;
    if (auto* vendors = dynamic_cast<programmer::TVendorCollection*>(obj.get())) {
        obj.release();
        vendors_.reset(vendors);
        return;
    }
    if (obj)
        error = std::string("\"") + kVendorKey + "\" is a " + obj->streamableName() + ", not a " +
                programmer::TVendorCollection::kStreamName;
    vendors_ = std::make_unique<programmer::TVendorCollection>();
    if (devLib().diagnostic)
        devLib().diagnostic(std::string("The device library has no vendor list \"") + kVendorKey + "\": " + error);
}

void TSelDevDialog::insertLists(const ListLayout& layout, bool matchOnFocus)
{
    const auto barRight = [](const TRect& r) { return TRect(r.b.x, r.a.y, r.b.x + 1, r.b.y); };
    auto* vendorBar = new TScrollBar(barRight(layout.vendors));
    insert(vendorBar);
    vendorList_ = matchOnFocus ? new TVendorList(layout.vendors, 1, vendorBar) : new TVenList(layout.vendors, 1, vendorBar);
    insert(vendorList_);
    insert(new TLabel(layout.vendorLabel, "~V~endors", vendorList_));
    auto* deviceBar = new TScrollBar(barRight(layout.devices));
    insert(deviceBar);
    deviceList_ = new TDeviceList(layout.devices, 1, deviceBar);
    insert(deviceList_);
    insert(new TLabel(layout.deviceLabel, "~D~evices", deviceList_));
}

void TSelDevDialog::insertButtons(const TRect& ok, const TRect& cancel)
{
    insert(new TButton(ok, "~O~k", UI_CMD_DEVICE_CHOSEN, bfDefault));
    insert(new TButton(cancel, "Cancel", cmCancel, bfNormal));
}

std::size_t TSelDevDialog::dataSize() const { return programmer::DevRecordT::kSize; }

void TSelDevDialog::getData(std::span<std::uint8_t> rec)
{
    const auto bytes = programmer::workingDevRecord().encode();
    if (bytes && rec.size() >= bytes->size())
        std::copy(bytes->begin(), bytes->end(), rec.begin());
}

void TSelDevDialog::search(std::string_view text)
{
    // The matches below delete the devices the device list shows.
    showDevices(nullptr);
    programmer::setSearchText(programmer::normalizeSearchText(text.substr(0, programmer::kMaxSearchText)));
    shown_.removeAll();
    programmer::collectMatchingVendors(*vendors_, shown_);
    showVendors();
}

void TSelDevDialog::searchByIdCodes(std::uint16_t manCode, std::uint16_t devCode)
{
    showDevices(nullptr);
    devLib().typeFilter = kTypeFilterEprom;
    programmer::setSearchText("");
    shown_.removeAll();
    for (std::int32_t i = 0; manCode != 0 && i < vendors_->count(); ++i)
        if (vendors_->item(i).matchIdCodes(manCode, devCode))
            shown_.insert(&vendors_->item(i));
    showVendors();
}

void TSelDevDialog::showVendors()
{
    vendorList_->newList(new programmer::TVendorCollection(shown_, TCollection::View{}));
    if (shown_.empty())
        showDevices(nullptr);
}

void TSelDevDialog::showDevices(programmer::TVendor* vendor)
{
    shownVendor_ = vendor;
    deviceList_->newList(vendor != nullptr ? new programmer::TDeviceCollection(vendor->matches(), TCollection::View{})
                                           : new programmer::TDeviceCollection(0, 10, false));
}

void TSelDevDialog::choose()
{
    const programmer::TDevice* device = deviceList_->focusedDevice();
    if (device == nullptr || shownVendor_ == nullptr)
        return;
    if (searchLine_ != nullptr)
        searchLine_->showSearched(shownVendor_->name + " " + device->name);
    programmer::DevRecordT& rec = programmer::workingDevRecord();
    rec.vendor = shownVendor_->name;
    rec.device = device->name;
    programmer::copyDeviceNumbers(rec, *device);
    drawView();
    message(this, evBroadcast, cmRecordHistory, nullptr);
    endModal(UI_CMD_DEVICE_CHOSEN);
}

void TSelDevDialog::handleEvent(TEvent& event)
{
    TDialog::handleEvent(event);
    if (event.what != evCommand)
        return;
    switch (event.message.command) {
    case UI_CMD_DEVICE_FILTER:
        if (typeButtons_ != nullptr)
            devLib().typeFilter = typeButtons_->value;
        if (searchLine_ != nullptr)
            search(std::string(searchLine_->text()));
        break;
    case UI_CMD_VENDOR_FOCUSED:
        showDevices(static_cast<programmer::TVendor*>(event.message.infoPtr));
        break;
    case UI_CMD_DEVICE_CHOSEN:
        choose();
        break;
    default:
        return;
    }
    clearEvent(event);
}

} // namespace ui
