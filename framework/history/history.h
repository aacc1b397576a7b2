#pragma once
// The history icon right of an input line, and the list window it opens: the line's
// text is recorded on the "record history" broadcast; a click on the icon, or Down in
// the line, opens the list; Enter or a double click puts the entry into the line.
#include "framework/dialogs/input_line.h"
#include "framework/lists/list_viewer.h"
#include "framework/views/view_ref.h"
#include "framework/views/window.h"

namespace framework {

class THistory : public TView {
public:
    THistory(const TRect& bounds, TInputLine* link, std::uint16_t historyId);

    void draw() override;
    void handleEvent(TEvent& event) override;
    TPalette getPalette() const override;
    // Runs the list window under the line; the chosen entry goes into the line.
    void openList();

    std::uint16_t historyId;

private:
    TViewRef<TInputLine> link_;
};

class THistoryViewer : public TListViewer {
public:
    THistoryViewer(const TRect& bounds, TScrollBar* bar, std::uint16_t historyId);
    std::string getText(std::int32_t item, int maxLen) const override;
    void handleEvent(TEvent& event) override;
    TPalette getPalette() const override;

    std::uint16_t historyId;
};

class THistoryWindow : public TWindow {
public:
    THistoryWindow(const TRect& bounds, std::uint16_t historyId);
    TPalette getPalette() const override;
    // The focused entry; empty when the list is empty.
    std::string getSelection() const;

private:
    THistoryViewer* viewer_;
};

} // namespace framework
