#include "ui/memedit/block_dialogs.h"

#include "framework/dialogs/button.h"
#include "framework/views/commands.h"
#include "ui/memedit/labelled.h"
#include "ui/numeric/num_input_line.h"

namespace ui {

using namespace framework;

namespace {

using Kind = TBlockDialog::LineKind;

constexpr int kDialogHeight = 11;
constexpr int kLabelX = 2;
constexpr std::size_t kAddressCapacity = 12, kCodeCapacity = 6;
constexpr std::uint32_t kMaxCode = 255, kMinWidth = 1, kMaxWidth = 1024;

constexpr TBlockDialog::Layout kFill = {
    29, "Fill Buffer",
    {{{"~F~rom Address", 16, 26, Kind::Address, 0}, {"~T~o Address", 16, 26, Kind::Address, 1},
      {"Co~d~e (hex)", 16, 22, Kind::Code, 2}}},
    4};
constexpr TBlockDialog::Layout kCopy = {
    37, "Copy Block",
    {{{"~F~rom Address", 23, 33, Kind::Address, 0}, {"~T~o Address", 23, 33, Kind::Address, 1},
      {"~D~estination Address", 23, 33, Kind::Address, 2}}},
    6};
constexpr TBlockDialog::Layout kSwap = {
    29, "Word Swap",
    {{{"~W~ord Width", 16, 24, Kind::Width, 2}, {"~F~rom Address", 16, 26, Kind::Address, 0},
      {"~T~o Address", 16, 26, Kind::Address, 1}}},
    4};

TNumInputLine* makeLine(const TBlockDialog::Line& line, int y, std::uint32_t radix, std::uint32_t maxAddress)
{
    const TRect r(line.from, y, line.to, y + 1);
    switch (line.kind) {
    case Kind::Code: return new TNumInputLine(r, kCodeCapacity, 16, kMaxCode, 0);
    case Kind::Width: return new TNumInputLine(r, kAddressCapacity, radix, kMaxWidth, kMinWidth);
    case Kind::Address: break;
    }
    return new TNumInputLine(r, kAddressCapacity, radix, maxAddress, 0);
}

} // namespace

TBlockDialog::TBlockDialog(const Layout& layout, std::uint32_t aRadix, std::uint32_t maxAddress)
    : TDialog({0, 0, layout.width, kDialogHeight}, layout.title), radix(aRadix)
{
    options |= ofCentered;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = layout.lines[i];
        const int y = 2 + 2 * static_cast<int>(i);
        lines_[i] = makeLine(line, y, radix, maxAddress);
        words_[i] = line.word;
        insertLabelled(*this, lines_[i], kLabelX, y, line.label);
    }
    constexpr int kButtonWidth = 10, kButtonGap = 11;
    insert(new TButton({layout.okX, 8, layout.okX + kButtonWidth, 10}, "  ~O~k   ", cmOK, bfDefault));
    insert(new TButton({layout.okX + kButtonGap, 8, layout.okX + kButtonGap + kButtonWidth, 10}, "Cancel ", cmCancel,
                       bfNormal));
    lines_[0]->select();
}

void TBlockDialog::getRecord(BlockRecordT& record)
{
    for (std::size_t i = 0; i < lines_.size(); ++i)
        record[static_cast<std::size_t>(words_[i])] = lines_[i]->recordValue();
}

void TBlockDialog::setRecord(const BlockRecordT& record)
{
    for (std::size_t i = 0; i < lines_.size(); ++i)
        lines_[i]->setRecordValue(record[static_cast<std::size_t>(words_[i])]);
}

TFillDialog::TFillDialog(std::uint32_t aRadix, std::uint32_t maxAddress) : TBlockDialog(kFill, aRadix, maxAddress) {}

TCopyDialog::TCopyDialog(std::uint32_t aRadix, std::uint32_t maxAddress) : TBlockDialog(kCopy, aRadix, maxAddress) {}

TSwapDialog::TSwapDialog(std::uint32_t aRadix, std::uint32_t maxAddress) : TBlockDialog(kSwap, aRadix, maxAddress) {}

} // namespace ui
