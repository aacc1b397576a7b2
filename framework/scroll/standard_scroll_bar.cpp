// TWindow's standard scroll bars: along the right or the bottom edge of its frame.
#include "framework/scroll/scroll_bar.h"
#include "framework/views/window.h"

namespace framework {

TScrollBar* TWindow::standardScrollBar(std::uint16_t aOptions)
{
    TRect r = getExtent();
    if (aOptions & sbVertical)
        r = TRect(r.b.x - 1, r.a.y + 1, r.b.x, r.b.y - 1);
    else
        r = TRect(r.a.x + 2, r.b.y - 1, r.b.x - 2, r.b.y);
    auto* bar = new TScrollBar(r);
    if (aOptions & sbHandleKeyboard) {
        bar->handleKeyboard = true;
        bar->options |= ofPostProcess;
    }
    insert(bar);
    return bar;
}

} // namespace framework
