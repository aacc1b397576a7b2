#include "ui/memedit/mem_edit_dialog.h"

#include "framework/app/program.h"
#include "framework/dialogs/button.h"
#include "framework/views/commands.h"
#include "services/message_tables.h"
#include "services/operator_services.h"
#include "ui/commands.h"
#include "ui/memedit/addr_indicator.h"
#include "ui/memedit/block_dialogs.h"
#include "ui/memedit/edt_addr.h"
#include "ui/memedit/edt_hex_code.h"
#include "ui/memedit/edt_text_code.h"
#include "ui/memedit/labelled.h"
#include "ui/memedit/lscr_bar.h"
#include "ui/memedit/search_dialog.h"

#include <array>

namespace ui {

using namespace framework;

namespace {

constexpr std::uint16_t kFillHelp = 20, kCopyHelp = 21, kSwapHelp = 22, kSearchHelp = 23;

struct ButtonRow {
    const char* title;
    std::uint16_t command;
};
constexpr std::array<ButtonRow, 8> kButtons = {{{"~R~adix ", UI_CMD_RADIX},
                                                {"~F~ill  ", UI_CMD_FILL},
                                                {"~C~opy  ", UI_CMD_COPY},
                                                {"~S~earch", UI_CMD_SEARCH},
                                                {"~N~ext  ", UI_CMD_SEARCH_NEXT},
                                                {"S~w~ap  ", UI_CMD_SWAP},
                                                {"~U~ndo  ", UI_CMD_UNDO},
                                                {"~D~one  ", UI_CMD_DONE}}};

constexpr int kPaneTop = 3, kPaneBottom = kPaneTop + TMemEditData::kLines;
constexpr int kButtonsX = 2, kButtonsY = 17, kButtonStep = 9;

// Runs a sub-dialog on the desktop; answers how it ended.
std::uint16_t runOnDesk(TDialog* dialog, std::uint16_t helpCtx)
{
    dialog->helpCtx = helpCtx;
    return TProgram::deskTop->execView(dialog);
}

} // namespace

TMemEditDialog::TMemEditDialog(std::uint32_t& top, buffers::TBuffer& buffer, bool blankIsFF, std::uint16_t wordWidth)
    : TDialog({1, 1, 77, 21}, "Memory Buffer Edit"), model_(std::make_unique<TMemEditData>(top, buffer, this)),
      addrPane_(new TEdtAddr({2, kPaneTop, 9, kPaneBottom}, *model_)),
      hexPane_(new TEdtHexCode({10, kPaneTop, 57, kPaneBottom}, *model_)),
      textPane_(new TEdtTextCode({58, kPaneTop, 74, kPaneBottom}, *model_)),
      indicator_(new TAddrIndicator({26, 19, 50, 20}, *model_)), scrollBar_(new TLScrBar({75, 1, 76, 19})),
      blankIsFF_(blankIsFF), wordWidth_(wordWidth)
{
    insertLabelled(*this, addrPane_, 1, 2, "~A~ddress");
    insertLabelled(*this, hexPane_, 9, 2, "~H~ex");
    insertLabelled(*this, textPane_, 57, 2, "~T~ext");
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        const int x = kButtonsX + kButtonStep * static_cast<int>(i);
        const bool last = i + 1 == kButtons.size();
        insert(new TButton({x, kButtonsY, x + kButtonStep, kButtonsY + 2}, kButtons[i].title, kButtons[i].command,
                           last ? bfDefault : bfNormal));
    }
    insert(indicator_);
    scrollBar_->setParams(model_->top(), 0, model_->lastTop, TMemEditData::kPageSize, TMemEditData::kLineBytes);
    insert(scrollBar_);
    panes_.set({addrPane_, hexPane_, textPane_});
    addrPane_->select();
}

TMemEditDialog::~TMemEditDialog() = default;

void TMemEditDialog::shutDown()
{
    // The subviews go first; the focus moves among them meanwhile and must redraw nothing.
    panes_.clear();
    TDialog::shutDown();
    model_.reset();
}

template <class Operation>
void TMemEditDialog::runBlock(TBlockDialog* dialog, BlockRecordT& record, std::uint16_t help, Operation operation)
{
    dialog->setRecord(record);
    const std::uint16_t ended = runOnDesk(dialog, help);
    if (ended != cmCancel) {
        dialog->getRecord(record);
        model_->flush();
        buffers::BufRangeT range;
        range.start = record[0];
        range.end = record[1];
        operation(range, record[2]);
        record[0] = range.start;
        record[1] = range.end;
        model_->load();
        redraw();
    }
    TObject::destroy(dialog);
}

void TMemEditDialog::doFill()
{
    model_->fillRecord[2] = blankIsFF_ ? 0xFF : 0;
    runBlock(new TFillDialog(static_cast<std::uint32_t>(model_->radix), static_cast<std::uint32_t>(model_->size() - 1)),
             model_->fillRecord, kFillHelp, [this](buffers::BufRangeT& r, std::uint32_t code) {
                 r.fillValue = static_cast<std::uint8_t>(code);
                 model_->buffer.fill(r, 0);
             });
}

void TMemEditDialog::doCopy()
{
    runBlock(new TCopyDialog(static_cast<std::uint32_t>(model_->radix), static_cast<std::uint32_t>(model_->size() - 1)),
             model_->copyRecord, kCopyHelp, [this](buffers::BufRangeT& r, std::uint32_t destination) {
                 r.destination = destination;
                 model_->buffer.copy(r, 0);
             });
}

void TMemEditDialog::doSwap()
{
    model_->swapRecord[2] = wordWidth_;
    runBlock(new TSwapDialog(static_cast<std::uint32_t>(model_->radix), static_cast<std::uint32_t>(model_->size() - 1)),
             model_->swapRecord, kSwapHelp, [this](buffers::BufRangeT& r, std::uint32_t width) {
                 r.groupWidth = static_cast<std::int16_t>(width);
                 model_->buffer.swapBytes(r, 0);
             });
}

void TMemEditDialog::doSearch()
{
    auto* dialog = new TSearchDialog(model_->searchRecord);
    dialog->setRecord(model_->searchRecord);
    const std::uint16_t ended = runOnDesk(dialog, kSearchHelp);
    if (ended != cmCancel)
        dialog->getRecord(model_->searchRecord);
    TObject::destroy(dialog);
    if (ended != cmCancel)
        searchNext();
}

void TMemEditDialog::searchNext()
{
    if (model_->searchNext())
        redraw();
    else
        infoBox("%s", statusMessages[kMsgSearchNotFound]);
}

void TMemEditDialog::redraw()
{
    panes_.redraw();
    indicator_->drawView();
    model_->highlightOn = false;
}

void TMemEditDialog::cursorMoved()
{
    // A value the bar keeps within its range comes back as UI_CMD_SCROLL_CHANGED and moves the
    // page there; the page start it already shows needs no second move.
    scrollBar_->setValue(model_->top());
    redraw();
}

void TMemEditDialog::handleEvent(TEvent& event)
{
    TDialog::handleEvent(event);
    if (!(event.what & (evCommand | evBroadcast)))
        return;
    switch (event.message.command) {
    case cmReceivedFocus:
    case cmReleasedFocus: panes_.redraw(); return; // the cursor line's colour follows the focus
    case UI_CMD_SCROLL_CHANGED:
        if (scrollBar_->value != model_->top())
            model_->setTopAndRedraw(scrollBar_->value);
        break;
    case UI_CMD_RADIX:
        model_->toggleRadix();
        addrPane_->drawView();
        break;
    case UI_CMD_FILL: doFill(); break;
    case UI_CMD_COPY: doCopy(); break;
    case UI_CMD_SWAP: doSwap(); break;
    case UI_CMD_SEARCH: doSearch(); break;
    case UI_CMD_SEARCH_NEXT: searchNext(); break;
    case UI_CMD_UNDO:
        model_->undo();
        cursorMoved();
        break;
    case UI_CMD_EDIT_CURSOR:
        // A key or click a pane took: the search starts from the cursor again.
        model_->touched();
        cursorMoved();
        break;
    case UI_CMD_EDIT_REDRAW: redraw(); break;
    case UI_CMD_DONE:
        model_->flush();
        putEvent(TEvent::command(cmCancel));
        break;
    case UI_CMD_SCROLL_CLICKED: break;
    default: return;
    }
    clearEvent(event);
}

} // namespace ui
