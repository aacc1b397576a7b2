#include "ui/files/fileio_dlg.h"

#include "framework/dialogs/button.h"
#include "framework/dialogs/cluster.h"
#include "framework/dialogs/label.h"
#include "framework/dialogs/static_text.h"
#include "framework/views/commands.h"
#include "ui/numeric/num_input_line.h"
#include "ui/text_tail.h"

namespace ui {

using namespace framework;
using buffers::FileIOOptionsT;

namespace {

const std::vector<std::string> kFormats = {"Binary",     "HP64000ABS",    "Intel Hex",   "MOS Technology",
                                           "Motorola S", "Tektronic Hex", "Straight Hex"};
const std::vector<std::string> kLanes = {"Normal",        "Even(1st of 2)", "Odd (2nd of 2)", "1st byte of 4",
                                         "2nd byte of 4", "3rd byte of 4",  "4th byte of 4"};
const std::vector<std::string> kClears = {"Disable", "Blank state", "0x00", "0xff"};

enum class Limit { Any32, BufferSize, LoadSize };

// One labelled control: radio buttons over items, or a hexadecimal line when items is null.
struct Control {
    const char* label;
    TRect labelAt;
    TRect at;
    const std::vector<std::string>* items;
    Limit limit;
    std::size_t field;
};

struct Layout {
    TPoint size;
    const char* title;
    int nameRight;
    std::vector<Control> controls;
    TRect ok;
    TRect cancel;
};

const Layout kSave = {
    {47, 18},
    "Save buffer to a file",
    45,
    {
        {"Output File For~m~at", {2, 4, 23, 5}, {3, 5, 23, 12}, &kFormats, Limit::Any32, FileIOOptionsT::kFormatAt},
        {"~F~rom Buffer Mode", {24, 4, 44, 5}, {25, 5, 44, 12}, &kLanes, Limit::Any32, FileIOOptionsT::kBufferLaneAt},
        {"~B~uffer Address", {2, 13, 17, 14}, {18, 13, 28, 14}, nullptr, Limit::BufferSize,
         FileIOOptionsT::kBufferAddressAt},
        {"Buffer ~S~ize", {2, 15, 17, 16}, {18, 15, 28, 16}, nullptr, Limit::BufferSize, FileIOOptionsT::kSizeAt},
    },
    {31, 13, 43, 15},
    {31, 15, 43, 17},
};

const Layout kLoad = {
    {70, 20},
    "Load a file to buffer",
    65,
    {
        {"~A~uto Format Detected", {2, 4, 23, 5}, {3, 5, 23, 12}, &kFormats, Limit::Any32, FileIOOptionsT::kFormatAt},
        {"~F~rom File Mode", {24, 4, 45, 5}, {25, 5, 45, 12}, &kLanes, Limit::Any32, FileIOOptionsT::kFileLaneAt},
        {"~T~o Buffer Mode", {46, 4, 67, 5}, {47, 5, 67, 12}, &kLanes, Limit::Any32, FileIOOptionsT::kBufferLaneAt},
        {"Clear Buf. O~p~tions", {2, 13, 23, 14}, {3, 14, 23, 18}, &kClears, Limit::Any32,
         FileIOOptionsT::kClearOptionAt},
        {"From F~i~le Address", {24, 13, 42, 14}, {43, 13, 53, 14}, nullptr, Limit::Any32,
         FileIOOptionsT::kFileAddressAt},
        {"To ~B~uffer Address", {24, 15, 42, 16}, {43, 15, 53, 16}, nullptr, Limit::BufferSize,
         FileIOOptionsT::kBufferAddressAt},
        {"Buffer ~S~ize", {24, 17, 42, 18}, {43, 17, 53, 18}, nullptr, Limit::LoadSize, FileIOOptionsT::kSizeAt},
    },
    {55, 13, 67, 15},
    {55, 15, 67, 17},
};

const Layout& layoutOf(TFileIODlg::Mode mode) { return mode == TFileIODlg::kSave ? kSave : kLoad; }

constexpr std::size_t kHexLineLimit = 12;
constexpr std::uint32_t kMaxLoadSize = 0x1000000;

// The end of a name too long for its field, so the file's own name stays visible.
// A field's width in the record: the clear option is 16-bit, the rest 32-bit.
std::size_t fieldWidth(std::size_t at) { return at == FileIOOptionsT::kClearOptionAt ? 2 : 4; }

} // namespace

TFileIODlg::TFileIODlg(Mode aMode, std::uint32_t aBufferSize, const FileIOOptionsT& record)
    : TDialog({{0, 0}, layoutOf(aMode).size}, layoutOf(aMode).title), mode(aMode), bufferSize(aBufferSize),
      fileName(record.fileName)
{
    const Layout& layout = layoutOf(mode);
    options |= ofCentered;
    insert(new TStaticText({3, 2, 15, 3}, "File Name :"));
    insert(new TStaticText({15, 2, layout.nameRight, 3}, std::string(textTail(fileName, layout.nameRight - 15))));
    for (const Control& c : layout.controls) {
        TView* control = nullptr;
        if (c.items != nullptr) {
            control = new TRadioButtons(c.at, *c.items);
        } else {
            const std::uint32_t max = c.limit == Limit::Any32        ? 0xFFFFFFFFu
                                      : c.limit == Limit::BufferSize ? bufferSize
                                                                     : kMaxLoadSize;
            control = new TNumInputLine(c.at, kHexLineLimit, 16, max, 0);
        }
        insert(control);
        insert(new TLabel(c.labelAt, c.label, control));
        fields_.emplace_back(control, c.field);
    }
    insert(new TButton(layout.ok, "  ~O~k  ", cmOK, bfDefault));
    insert(new TButton(layout.cancel, "Cancel", cmCancel, bfNormal));
    selectNext(false);
}

void TFileIODlg::setData(std::span<const std::uint8_t> rec)
{
    if (rec.size() < dataSize())
        return;
    for (auto& [view, at] : fields_)
        view->setData(rec.subspan(at, view->dataSize()));
}

void TFileIODlg::getData(std::span<std::uint8_t> rec)
{
    if (rec.size() < dataSize())
        return;
    for (auto& [view, at] : fields_) {
        const std::span<std::uint8_t> field = rec.subspan(at, fieldWidth(at));
        std::fill(field.begin(), field.end(), std::uint8_t{0});
        view->getData(field.first(view->dataSize()));
    }
}

} // namespace ui
