#pragma once
// A list of range items in one or more columns, filled column by column. Every change
// of the focused item goes through focusItem; a double click calls selectItem. An
// empty list has no focused item (focused is -1) and shows "<empty>".
#include "framework/scroll/scroll_bar.h"
#include "framework/views/view_ref.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace framework {

class TListViewer : public TView {
public:
    TListViewer(const TRect& bounds, int numCols, TScrollBar* scrollBar);

    void draw() override;
    void handleEvent(TEvent& event) override;
    void changeBounds(const TRect& bounds) override;
    void setState(std::uint16_t flag, bool enable) override;
    TPalette getPalette() const override;

    // The text of item (0..range-1), at most maxLen characters are shown.
    virtual std::string getText(std::int32_t item, int maxLen) const;
    virtual bool isSelected(std::int32_t item) const { return item == focused; }
    // Makes item (0..range-1) the focused one and scrolls it into view.
    virtual void focusItem(std::int32_t item);
    // Default: broadcasts "list item selected" to the owner with this list as info.
    virtual void selectItem(std::int32_t item);

    // Focuses item clamped to the range, through focusItem when it changes.
    void focusItemNum(std::int32_t item);
    void setRange(std::int32_t aRange);
    TScrollBar* scrollBar() const { return bar_.get(); }

    std::int32_t range = 0;
    std::int32_t focused = -1;
    std::int32_t topItem = 0;
    int numCols;

protected:
    int colWidth() const { return std::max(1, size.x / numCols); }
    int pageItems() const { return size.y * numCols; }
    // The item under a local point; -1 outside the columns.
    std::int32_t itemAt(TPoint local) const;

private:
    void updateBar();
    TViewRef<TScrollBar> bar_;
};

} // namespace framework
