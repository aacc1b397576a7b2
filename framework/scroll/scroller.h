#pragma once
// A view over a larger virtual area: delta is the top-left corner shown, limit the
// area's size. Its scroll bars set delta; scrollDraw redraws when delta changed.
#include "framework/scroll/scroll_bar.h"
#include "framework/views/view_ref.h"

namespace framework {

class TScroller : public TView {
public:
    TScroller(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar);

    void handleEvent(TEvent& event) override;
    void changeBounds(const TRect& bounds) override;
    TPalette getPalette() const override;

    // Sets the limit and the bars: range up to limit - size, page size - 1, arrow 1.
    void setLimit(int x, int y);
    void scrollTo(int x, int y);
    // Takes delta from the bars and redraws when it changed.
    virtual void scrollDraw();

    TScrollBar* hScrollBar() const { return hBar_.get(); }
    TScrollBar* vScrollBar() const { return vBar_.get(); }

    TPoint delta;
    TPoint limit;

private:
    static void setBar(TScrollBar* bar, int value, int max, int page);
    TViewRef<TScrollBar> hBar_;
    TViewRef<TScrollBar> vBar_;
};

} // namespace framework
