#pragma once
// "Memory Buffer Edit": addresses, hex and text of a page of the buffer, the cursor address, a
// scroll bar over the buffer and the buttons Radix, Fill, Copy, Search, Next, Swap, Undo and Done.
// It always ends with Cancel; every way of closing writes a dirty page back.
#include "framework/dialogs/dialog.h"
#include "ui/edit_panes.h"
#include "ui/memedit/mem_edit_data.h"

#include <memory>

namespace ui {

class TEdtAddr;
class TEdtHexCode;
class TEdtTextCode;
class TAddrIndicator;
class TBlockDialog;
class TLScrBar;

class TMemEditDialog : public framework::TDialog {
public:
    // top is the caller's page start, read and kept; blankIsFF presets the fill code to 0xFF,
    // wordWidth the swap width.
    TMemEditDialog(std::uint32_t& top, buffers::TBuffer& buffer, bool blankIsFF, std::uint16_t wordWidth);
    ~TMemEditDialog() override;

    void shutDown() override;
    void handleEvent(framework::TEvent& event) override;

    void doFill();
    void doCopy();
    void doSwap();
    void doSearch();
    void searchNext();

    const TMemEditData& model() const { return *model_; }

private:
    // Presets, runs and takes back a block dialog; on OK the page's edits reach the buffer,
    // operation runs on the record and the page is loaded again.
    template <class Operation>
    void runBlock(TBlockDialog* dialog, BlockRecordT& record, std::uint16_t help, Operation operation);
    // The panes and the indicator; a search highlight shows only in this one redraw.
    void redraw();
    // The scroll bar follows the page start, then everything is redrawn.
    void cursorMoved();

    std::unique_ptr<TMemEditData> model_;
    TEdtAddr* addrPane_;
    TEdtHexCode* hexPane_;
    TEdtTextCode* textPane_;
    TAddrIndicator* indicator_;
    TLScrBar* scrollBar_;
    bool blankIsFF_;
    std::uint16_t wordWidth_;
    PaneSet panes_;
};

} // namespace ui
