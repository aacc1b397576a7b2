#include "ui/devwin/dev_view.h"

#include "programmer/devcode/dev.h"
#include "programmer/devlib/device_names.h"
#include "services/message_tables.h"
#include "ui/devwin/devwin_palette.h"
#include "ui/view_rows.h"
#include "ui/numeric/number_text.h"
#include "ui/select/device_notes.h"
#include "ui/select/id_code_text.h"
#include "ui/text_tail.h"

#include <algorithm>
#include <cstdio>

namespace ui {

namespace {

constexpr std::uint8_t kValue = 1, kLabel = 2, kEdited = 3;
constexpr int kFileColumn = 12;
// A longer name shows its end, so its own name and any suffix stay in view; the row has
// room for fewer characters still.
constexpr int kShownFileName = 49;

int pinCountOf(const programmer::TDev* dev) { return dev != nullptr && dev->pinCode ? dev->pinCode->pinCount() : 0; }

// A supply in 10 mV units as volts: "5V", "12.75V".
std::string voltsText(std::int32_t v) { return formatGeneral(v * 0.01, 4) + "V"; }

std::string checksumText(const char* format, std::uint32_t sum)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, format, static_cast<unsigned>(sum));
    return buf;
}

} // namespace

TDevView::TDevView(const programmer::DevRecordT& record, const programmer::TDev* dev)
    : TView({1, 1, 58, 7}),
      name_(record.vendor + " " + record.device),
      type_(record.type),
      adapter_(record.adapter),
      note_(record.note),
      manCode_(record.manCode),
      devCode_(record.devCode),
      pinCount_(pinCountOf(dev)),
      fileName_(statusMessages[kMsgNoFile])
{
}

framework::TPalette TDevView::getPalette() const { return kOwnerColors; }

void TDevView::setFileName(std::string name)
{
    fileName_ = std::move(name);
    edited_ = false;
}

void TDevView::markEdited()
{
    if (fileName_ == statusMessages[kMsgNoFile])
        fileName_ = statusMessages[kMsgUserInput];
    else
        edited_ = true;
}

void TDevView::draw()
{
    static constexpr PlacedText kLabels[] = {{3, 0, "Device :"}, {2, 1, "Adapter :"}, {1, 3, "CheckSum :"},
                                             {5, 4, "File :"},   {4, 5, "Notes :"},  {44, 0, "Type :"},
                                             {45, 1, "Pin :"}};
    ViewRows rows(*this);
    rows.put(kLabels, kLabel);
    rows.put(12, 0, name_, kValue);
    rows.put(12, 1, programmer::adapterName(adapter_), kValue);
    rows.put(51, 0, programmer::deviceTypeName(type_), kValue);
    rows.put(51, 1, std::to_string(pinCount_), kValue);
    rows.put(12, 5, shortDeviceNote(note_), kValue);
    rows.put(kFileColumn, 4, textTail(fileName_, std::min(kShownFileName, size.x - kFileColumn)),
             edited_ ? kEdited : kValue);
    drawOwnRows(rows);
    rows.write();
}

TMemDevView::TMemDevView(const programmer::DevRecordT& record, const programmer::TDev* dev, const std::int32_t* vcc,
                         const std::int32_t* vpp)
    : TDevView(record, dev), vccCell_(vcc), vppCell_(vpp)
{
    if (const auto* mem = dynamic_cast<const programmer::TMemDev*>(dev)) {
        size_ = mem->size;
        width_ = mem->width;
    }
    readCells();
}

void TMemDevView::readCells()
{
    if (vccCell_ != nullptr)
        vcc_ = *vccCell_;
    if (vppCell_ != nullptr)
        vpp_ = *vppCell_;
}

void TMemDevView::detachCells()
{
    vccCell_ = nullptr;
    vppCell_ = nullptr;
}

void TMemDevView::drawOwnRows(ViewRows& rows) const
{
    char sizeText[32];
    std::snprintf(sizeText, sizeof sizeText, "%Xhx%d", static_cast<unsigned>(size_), width_);
    rows.put(5, 2, "Size :", kLabel);
    rows.put(12, 2, sizeText, kValue);
    rows.put(12, 3, checksumText("%08Xh", checksum), kValue);
    if (vcc_ > 0) {
        rows.put(23, 2, "VCC :", kLabel);
        rows.put(29, 2, voltsText(vcc_), kValue);
    }
    if (vpp_ > 0) {
        rows.put(23, 3, "VPP :", kLabel);
        rows.put(29, 3, voltsText(vpp_), kValue);
    }
    if (manCode() != 0) {
        rows.put(37, 2, "Manuf. Code :", kLabel);
        rows.put(51, 2, idCodeText(manCode()), kValue);
        rows.put(37, 3, "Device Code :", kLabel);
        rows.put(51, 3, idCodeText(devCode()), kValue);
    }
}

TCountDevView::TCountDevView(const programmer::DevRecordT& record, const programmer::TDev* dev, int countX,
                             const char* countLabel, std::uint32_t count)
    : TDevView(record, dev), countX_(countX), countLabel_(countLabel), count_(count)
{
}

void TCountDevView::drawOwnRows(ViewRows& rows) const
{
    rows.put(countX_, 2, countLabel_, kLabel);
    rows.put(12, 2, std::to_string(count_), kValue);
    rows.put(42, 2, "Vector :", kLabel);
    rows.put(51, 2, std::to_string(vectorCount), kValue);
    rows.put(12, 3, checksumText("%04Xh", checksum), kValue);
}

namespace {

std::uint32_t fuseCountOf(const programmer::TDev* dev)
{
    const auto* log = dynamic_cast<const programmer::TLogDev*>(dev);
    return log != nullptr ? log->fuseCount : 0;
}

} // namespace

TLogDevView::TLogDevView(const programmer::DevRecordT& record, const programmer::TDev* dev)
    : TCountDevView(record, dev, 5, "Fuse :", fuseCountOf(dev))
{
}

TPofDevView::TPofDevView(const programmer::DevRecordT& record, const programmer::TDev* dev, std::uint32_t dataSize)
    : TCountDevView(record, dev, 1, "DataSize :", dataSize)
{
}

} // namespace ui
