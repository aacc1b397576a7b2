#pragma once
// What the memory editor's three panes share: the model, the page keys, the colours, and the
// rule that a key or click a pane took marks the search origin as the cursor again.
#include "ui/edit_panes.h"
#include "ui/memedit/mem_edit_data.h"

namespace ui {

class TEdtPane : public TEditPane {
public:
    // Colours: normal, changed byte, cursor line, search highlight.
    enum Colour : std::uint8_t {
        kNormal = kPaneNormal,
        kChanged = kPaneChanged,
        kCursorLine = kPaneCursorLine,
        kHighlight = 4
    };

    TEdtPane(const framework::TRect& bounds, TMemEditData& model);

protected:
    // The pane's own keys, after the control-key mapping; true when taken.
    virtual bool paneKey(std::uint16_t keyCode) = 0;

    int cursorRow() const final { return model.cursor / TMemEditData::kLineBytes; }
    // Of the byte at a page offset in the hex and text panes, and of the blanks of its line.
    std::uint8_t byteColour(int offset) const;
    std::uint8_t lineColour(int line) const;

    TMemEditData& model;

private:
    bool takeKey(std::uint16_t key, std::uint8_t c) final;
    bool pageKey(std::uint16_t keyCode);
};

} // namespace ui
