#include "framework/views/window.h"

#include "framework/events/key_codes.h"
#include "framework/views/commands.h"
#include "framework/views/frame.h"

#include <utility>

namespace framework {

namespace {

constexpr char kBlue[] = "\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F";
constexpr char kCyan[] = "\x10\x11\x12\x13\x14\x15\x16\x17";
constexpr char kGray[] = "\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F";

} // namespace

TWindow::TWindow(const TRect& bounds, std::string aTitle, short aNumber)
    : TGroup(bounds), title(std::move(aTitle)), number(aNumber), zoomRect_(getBounds())
{
    state |= sfShadow;
    options |= ofSelectable | ofTopSelect;
    growMode = gfGrowAll;
    frame = new TFrame(getExtent());
    insert(frame);
}

TPalette TWindow::getPalette() const
{
    switch (palette) {
    case WindowPalette::Cyan: return {kCyan, 8};
    case WindowPalette::Gray: return {kGray, 8};
    case WindowPalette::Blue: break;
    }
    return {kBlue, 8};
}

void TWindow::sizeLimits(TPoint& min, TPoint& max) const
{
    TView::sizeLimits(min, max);
    min = {16, 6};
}

void TWindow::setState(std::uint16_t flag, bool enable)
{
    TGroup::setState(flag, enable);
    if (flag == sfSelected)
        setState(sfActive, enable);
}

void TWindow::close()
{
    if (valid(cmClose))
        TObject::destroy(this);
}

void TWindow::zoom()
{
    if (owner == nullptr)
        return;
    if (size != owner->size) {
        zoomRect_ = getBounds();
        locate(owner->getExtent());
    } else
        locate(zoomRect_);
}

void TWindow::dragWindow(TEvent& event, std::uint8_t mode)
{
    if (owner == nullptr)
        return;
    TPoint mn, mx;
    sizeLimits(mn, mx);
    dragView(event, static_cast<std::uint8_t>(mode & dragMode) | (mode & dmDragGrow), owner->getExtent(), mn, mx);
}

void TWindow::handleEvent(TEvent& event)
{
    TGroup::handleEvent(event);
    if (event.what == evCommand) {
        bool mine = event.message.infoPtr == nullptr || event.message.infoPtr == this;
        switch (event.message.command) {
        case cmResize:
            if (flags & (wfMove | wfGrow)) {
                std::uint8_t mode = static_cast<std::uint8_t>(((flags & wfMove) ? dmDragMove : 0) | ((flags & wfGrow) ? dmDragGrow : 0));
                TPoint mn, mx;
                sizeLimits(mn, mx);
                dragView(event, mode, owner != nullptr ? owner->getExtent() : getBounds(), mn, mx);
                clearEvent(event);
            }
            break;
        case cmClose:
            if ((flags & wfClose) && mine) {
                clearEvent(event);
                if (state & sfModal)
                    putEvent(TEvent::command(cmCancel));
                else
                    close();
            }
            break;
        case cmZoom:
            if ((flags & wfZoom) && mine) {
                zoom();
                clearEvent(event);
            }
            break;
        default:
            break;
        }
    } else if (event.what == evKeyDown) {
        if (event.keyDown.keyCode == kbTab) {
            selectNext(false);
            clearEvent(event);
        } else if (event.keyDown.keyCode == kbShiftTab) {
            selectNext(true);
            clearEvent(event);
        }
    }
}

} // namespace framework
