#include "framework/menus/status_line.h"

#include "framework/views/group.h"

#include <utility>

namespace framework {

namespace {

constexpr char kStatusPalette[] = "\x02\x03\x04\x05\x06\x07";
const std::vector<TStatusItem> kNoItems;

} // namespace

TStatusLine::TStatusLine(const TRect& bounds, std::vector<TStatusDef> defs) : TView(bounds), defs_(std::move(defs))
{
    options |= ofPreProcess;
    eventMask |= evBroadcast;
    growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
    context_ = 0;
    findItems();
}

TPalette TStatusLine::getPalette() const { return {kStatusPalette, 6}; }

std::string TStatusLine::hint(std::uint16_t) const { return {}; }

void TStatusLine::findItems()
{
    items_ = nullptr;
    for (const TStatusDef& d : defs_)
        if (context_ >= d.min && context_ <= d.max) {
            items_ = &d;
            return;
        }
}

const std::vector<TStatusItem>& TStatusLine::currentItems() const { return items_ != nullptr ? items_->items : kNoItems; }

void TStatusLine::update()
{
    const TView* top = topView();
    std::uint16_t h = top != nullptr ? top->getHelpCtx() : 0;
    if (h != context_) {
        context_ = h;
        findItems();
        drawView();
    }
}

int TStatusLine::itemAt(TPoint global) const
{
    TPoint p = makeLocal(global);
    if (p.y != 0)
        return -1;
    int x = 0;
    const auto& items = currentItems();
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        if (items[static_cast<std::size_t>(i)].text.empty())
            continue;
        int w = cstrLen(items[static_cast<std::size_t>(i)].text) + 2;
        if (p.x >= x && p.x < x + w)
            return i;
        x += w;
    }
    return -1;
}

void TStatusLine::draw()
{
    std::uint8_t normal = mapColor(1), shortcut = mapColor(3), sel = mapColor(4), selShortcut = mapColor(6);
    TDrawBuffer b(size.x);
    b.moveChar(0, ' ', normal, size.x);
    int x = 0;
    const auto& items = currentItems();
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const TStatusItem& it = items[static_cast<std::size_t>(i)];
        if (it.text.empty())
            continue;
        bool hi = i == pressed_;
        int w = cstrLen(it.text) + 2;
        if (x + w > size.x)
            break;
        b.moveChar(x, ' ', hi ? sel : normal, w);
        b.moveCStr(x + 1, it.text, hi ? sel : normal, hi ? selShortcut : shortcut);
        x += w;
    }
    std::string h = hint(context_);
    if (!h.empty() && x + 2 < size.x) {
        b.moveStr(x, "\xB3 ", normal);
        b.moveStr(x + 2, h, normal);
    }
    writeLine(0, 0, size.x, 1, b);
}

void TStatusLine::handleEvent(TEvent& event)
{
    TView::handleEvent(event);
    if (event.what == evMouseDown) {
        int i = itemAt(event.mouse.where);
        pressed_ = i;
        drawView();
        while (mouseEvent(event, evMouseMove | evMouseAuto)) {
            int j = itemAt(event.mouse.where);
            if (j != pressed_) {
                pressed_ = j;
                drawView();
            }
        }
        int chosen = pressed_;
        pressed_ = -1;
        drawView();
        const auto& items = currentItems();
        if (chosen >= 0 && items[static_cast<std::size_t>(chosen)].command != 0) {
            event = TEvent::command(items[static_cast<std::size_t>(chosen)].command);
            return;
        }
        clearEvent(event);
    } else if (event.what == evKeyDown) {
        for (const TStatusItem& it : currentItems())
            if (it.keyCode != 0 && it.keyCode == event.keyDown.keyCode && it.command != 0) {
                event = TEvent::command(it.command);
                return;
            }
    }
}

} // namespace framework
