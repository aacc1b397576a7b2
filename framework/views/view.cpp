#include "framework/views/view.h"

#include "framework/events/key_codes.h"
#include "framework/views/commands.h"
#include "framework/views/display.h"
#include "framework/views/group.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace framework {

namespace {

std::vector<TView*>& topViews()
{
    static std::vector<TView*> stack;
    return stack;
}

// Shadow cells of a view with bounds r: two columns to the right, one row below.
bool inShadow(const TRect& r, TPoint p)
{
    TRect right(r.b.x, r.a.y + 1, r.b.x + 2, r.b.y + 1);
    TRect below(r.a.x + 2, r.b.y, r.b.x, r.b.y + 1);
    return right.contains(p) || below.contains(p);
}

} // namespace

TView::TView(const TRect& bounds) : life_(std::make_shared<TView*>(this))
{
    origin = bounds.a;
    size = bounds.b - bounds.a;
}

TView::~TView()
{
    if (owner != nullptr)
        owner->detach(this, true);
    auto& stack = topViews();
    std::replace(stack.begin(), stack.end(), static_cast<TView*>(this), static_cast<TView*>(nullptr));
    *life_ = nullptr;
}

TView* TView::topView()
{
    for (auto it = topViews().rbegin(); it != topViews().rend(); ++it)
        if (*it != nullptr)
            return *it;
    return nullptr;
}

void TView::pushTopView(TView* v) { topViews().push_back(v); }

void TView::popTopView()
{
    if (!topViews().empty())
        topViews().pop_back();
}

// ---- geometry ----

void TView::locate(TRect bounds)
{
    TPoint mn, mx;
    sizeLimits(mn, mx);
    bounds.b.x = bounds.a.x + std::clamp(bounds.width(), mn.x, mx.x);
    bounds.b.y = bounds.a.y + std::clamp(bounds.height(), mn.y, mx.y);
    if (bounds == getBounds())
        return;
    changeBounds(bounds);
    if (owner != nullptr && (state & sfVisible))
        owner->drawView();
}

void TView::changeBounds(const TRect& bounds)
{
    origin = bounds.a;
    size = bounds.b - bounds.a;
}

void TView::calcBounds(TRect& bounds, TPoint delta) const
{
    bounds = getBounds();
    if (growMode & gfGrowLoX)
        bounds.a.x += delta.x;
    if (growMode & gfGrowHiX)
        bounds.b.x += delta.x;
    if (growMode & gfGrowLoY)
        bounds.a.y += delta.y;
    if (growMode & gfGrowHiY)
        bounds.b.y += delta.y;
    TPoint mn, mx;
    sizeLimits(mn, mx);
    bounds.b.x = bounds.a.x + std::clamp(bounds.width(), mn.x, mx.x);
    bounds.b.y = bounds.a.y + std::clamp(bounds.height(), mn.y, mx.y);
}

void TView::sizeLimits(TPoint& min, TPoint& max) const
{
    min = {0, 0};
    max = owner != nullptr ? owner->size : TPoint{0x7FFF, 0x7FFF};
    max.x = std::max(max.x, size.x);
    max.y = std::max(max.y, size.y);
}

TPoint TView::makeGlobal(TPoint p) const
{
    for (const TView* v = this; v != nullptr; v = v->owner)
        p += v->origin;
    return p;
}

TPoint TView::makeLocal(TPoint p) const
{
    for (const TView* v = this; v != nullptr; v = v->owner)
        p -= v->origin;
    return p;
}

// ---- drawing ----

void TView::draw()
{
    TDrawBuffer b(size.x);
    b.moveChar(0, ' ', mapColor(1), size.x);
    writeLine(0, 0, size.x, size.y, b);
}

bool TView::exposed() const
{
    Display* d = Display::active();
    if (d == nullptr)
        return false;
    const TView* v = this;
    for (; v->owner != nullptr; v = v->owner)
        if (!(v->state & sfVisible))
            return false;
    return v == &d->root() && (v->state & sfVisible);
}

void TView::drawView()
{
    if (!exposed())
        return;
    draw();
    Display::active()->drawn();
}

void TView::writeBuf(int x, int y, int w, int h, const Cell* cells)
{
    if (w <= 0 || h <= 0 || !exposed())
        return;
    Display* d = Display::active();
    Screen& screen = d->screen();
    // Visibility of each screen cell of one row: 0 hidden, 1 shown, 2 in a shadow.
    std::array<std::uint8_t, kScreenWidth> mask{};
    for (int row = 0; row < h; ++row) {
        int ly = y + row;
        if (ly < 0 || ly >= size.y)
            continue;
        TPoint g = makeGlobal({x, ly});
        if (g.y < 0 || g.y >= kScreenHeight)
            continue;
        mask.fill(0);
        for (int k = std::max(0, -x); k < w && x + k < size.x; ++k) {
            int gx = g.x + k;
            if (gx >= 0 && gx < kScreenWidth)
                mask[static_cast<std::size_t>(gx)] = 1;
        }
        // Walk up: clip to every owner, hide what views in front cover.
        const TView* v = this;
        TPoint vOrg = makeGlobal({0, 0});
        for (; v->owner != nullptr; v = v->owner) {
            const TGroup* o = v->owner;
            TPoint oOrg = vOrg - v->origin;
            TRect oRect(oOrg, oOrg + o->size);
            if (g.y < oRect.a.y || g.y >= oRect.b.y)
                mask.fill(0);
            for (int gx = 0; gx < kScreenWidth; ++gx)
                if (gx < oRect.a.x || gx >= oRect.b.x)
                    mask[static_cast<std::size_t>(gx)] = 0;
            const auto& subs = o->subviews();
            int at = o->indexOf(v);
            for (std::size_t i = static_cast<std::size_t>(at + 1); i < subs.size(); ++i) {
                const TView* s = subs[i];
                if (!(s->state & sfVisible))
                    continue;
                TRect r(oOrg + s->origin, oOrg + s->origin + s->size);
                bool shadow = (s->state & sfShadow) != 0;
                for (int gx = 0; gx < kScreenWidth; ++gx) {
                    auto& m = mask[static_cast<std::size_t>(gx)];
                    if (m == 0)
                        continue;
                    if (r.contains({gx, g.y}))
                        m = 0;
                    else if (shadow && inShadow(r, {gx, g.y}))
                        m = 2;
                }
            }
            vOrg = oOrg;
        }
        const Cell* src = cells + static_cast<std::ptrdiff_t>(row) * w;
        for (int k = 0; k < w; ++k) {
            int gx = g.x + k;
            if (gx < 0 || gx >= kScreenWidth)
                continue;
            auto m = mask[static_cast<std::size_t>(gx)];
            if (m == 0)
                continue;
            Cell c = src[k];
            if (m == 2)
                c.attr = kShadowAttr;
            screen.at(gx, g.y) = c;
        }
    }
    d->markChanged();
}

void TView::writeLine(int x, int y, int w, int h, const TDrawBuffer& b)
{
    w = std::min(w, b.width());
    for (int row = 0; row < h; ++row)
        writeBuf(x, y + row, w, 1, b.data());
}

void TView::writeChar(int x, int y, std::uint8_t c, std::uint8_t color, int count)
{
    if (count <= 0)
        return;
    TDrawBuffer b(count);
    b.moveChar(0, c, mapColor(color), count);
    writeLine(x, y, count, 1, b);
}

void TView::writeStr(int x, int y, std::string_view s, std::uint8_t color)
{
    if (s.empty())
        return;
    TDrawBuffer b(static_cast<int>(s.size()));
    b.moveStr(0, s, mapColor(color));
    writeLine(x, y, static_cast<int>(s.size()), 1, b);
}

std::uint8_t TView::mapColor(std::uint8_t index) const
{
    unsigned c = index;
    for (const TView* v = this; v != nullptr; v = v->owner) {
        TPalette p = v->getPalette();
        if (p.empty())
            continue;
        if (c == 0 || c > p.size())
            return kErrorAttr;
        c = static_cast<std::uint8_t>(p[c - 1]);
    }
    return c == 0 ? kErrorAttr : static_cast<std::uint8_t>(c);
}

void TView::setCursor(int x, int y)
{
    cursor = {x, y};
    if (Display* d = Display::active())
        d->markChanged();
}

// ---- state ----

void TView::setState(std::uint16_t flag, bool enable)
{
    std::uint16_t before = state;
    if (enable)
        state |= flag;
    else
        state &= static_cast<std::uint16_t>(~flag);
    if (state == before)
        return;
    if (owner == nullptr)
        return;
    switch (flag) {
    case sfVisible:
        if (!enable && owner->current == this)
            owner->resetCurrent();
        else if (enable && owner->current == nullptr)
            owner->resetCurrent();
        owner->drawView();
        break;
    case sfSelected:
        if (owner->state & sfFocused)
            setState(sfFocused, enable);
        break;
    case sfFocused:
        message(owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
        break;
    case sfShadow:
        owner->drawView();
        break;
    case sfCursorVis:
    case sfCursorIns:
        if (Display* d = Display::active())
            d->markChanged();
        break;
    default:
        break;
    }
}

void TView::select()
{
    if (!(options & ofSelectable) || owner == nullptr)
        return;
    if (options & ofTopSelect)
        makeFirst();
    owner->setCurrent(this);
}

bool TView::focus()
{
    if (state & (sfSelected | sfModal))
        return true;
    if (owner != nullptr && !owner->focus())
        return false;
    select();
    return true;
}

void TView::makeFirst() { putInFrontOf(nullptr); }

void TView::putInFrontOf(TView* target)
{
    // target null: to the very front; else just behind target in z-order... in front of it.
    if (owner == nullptr || target == this)
        return;
    auto& subs = owner->subviews_;
    auto it = std::find(subs.begin(), subs.end(), this);
    if (it == subs.end())
        return;
    subs.erase(it);
    if (target == nullptr)
        subs.push_back(this);
    else {
        auto t = std::find(subs.begin(), subs.end(), target);
        subs.insert(t == subs.end() ? subs.end() : t + 1, this);
    }
    if (state & sfVisible)
        owner->drawView();
}

// ---- events ----

void TView::handleEvent(TEvent& event)
{
    if (event.what == evMouseDown && !(state & (sfSelected | sfDisabled)) && (options & ofSelectable)) {
        if (!focus() || !(options & ofFirstClick))
            clearEvent(event);
    }
}

void TView::getEvent(TEvent& event)
{
    if (owner != nullptr)
        owner->getEvent(event);
    else
        event.what = evNothing;
}

void TView::pollEvent(TEvent& event)
{
    if (owner != nullptr)
        owner->pollEvent(event);
    else
        event.what = evNothing;
}

void TView::putEvent(const TEvent& event)
{
    if (owner != nullptr)
        owner->putEvent(event);
}

bool TView::mouseEvent(TEvent& event, std::uint16_t mask)
{
    for (;;) {
        getEvent(event);
        if (event.what == evMouseUp)
            return false;
        if (event.what & mask)
            return true;
    }
}

void TView::keyEvent(TEvent& event)
{
    do
        getEvent(event);
    while (event.what != evKeyDown);
}

void TView::endModal(std::uint16_t command)
{
    if (owner != nullptr)
        owner->endModal(command);
}

bool TView::valid(std::uint16_t) { return true; }

std::uint16_t TView::getHelpCtx() const { return (state & sfDragging) ? hcDragging : helpCtx; }

void TView::getData(std::span<std::uint8_t>) {}

void TView::setData(std::span<const std::uint8_t>) {}

void TView::moveGrow(TPoint p, TPoint s, const TRect& limits, TPoint minSize, TPoint maxSize, std::uint8_t mode)
{
    s.x = std::clamp(s.x, minSize.x, std::max(minSize.x, maxSize.x));
    s.y = std::clamp(s.y, minSize.y, std::max(minSize.y, maxSize.y));
    if (mode & dmDragMove) {
        // Keep at least one cell of the view inside the limits.
        p.x = std::clamp(p.x, limits.a.x - s.x + 1, std::max(limits.a.x - s.x + 1, limits.b.x - 1));
        p.y = std::clamp(p.y, limits.a.y, std::max(limits.a.y, limits.b.y - 1));
    }
    locate({p, p + s});
}

void TView::dragView(TEvent& event, std::uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize)
{
    setState(sfDragging, true);
    if (event.what == evMouseDown) {
        if (mode & dmDragMove) {
            TPoint grip = origin - event.mouse.where;
            while (mouseEvent(event, evMouseMove | evMouseAuto))
                moveGrow(event.mouse.where + grip, size, limits, minSize, maxSize, mode);
        } else {
            TPoint grip = size - event.mouse.where;
            while (mouseEvent(event, evMouseMove | evMouseAuto))
                moveGrow(origin, event.mouse.where + grip, limits, minSize, maxSize, mode);
        }
    } else {
        TRect saved = getBounds();
        for (;;) {
            keyEvent(event);
            std::uint16_t key = event.keyDown.keyCode;
            bool grow = (event.keyDown.controlKeyState & kbShift) != 0;
            TPoint d{0, 0};
            switch (key) {
            case kbLeft: d = {-1, 0}; break;
            case kbRight: d = {1, 0}; break;
            case kbUp: d = {0, -1}; break;
            case kbDown: d = {0, 1}; break;
            case kbEnter: break;
            case kbEsc: locate(saved); break;
            default: continue;
            }
            if (key == kbEnter || key == kbEsc)
                break;
            if (grow && (mode & dmDragGrow))
                moveGrow(origin, size + d, limits, minSize, maxSize, mode);
            else if (!grow && (mode & dmDragMove))
                moveGrow(origin + d, size, limits, minSize, maxSize, mode);
        }
    }
    setState(sfDragging, false);
}

void* message(TView* receiver, std::uint16_t what, std::uint16_t command, void* info)
{
    if (receiver == nullptr)
        return nullptr;
    TEvent e = TEvent::command(command, info, what);
    receiver->handleEvent(e);
    return e.what == evNothing ? e.message.infoPtr : nullptr;
}

} // namespace framework
