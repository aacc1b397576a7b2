/*
 * Manages the subviews of a group: their order, which one is current, and how events, state
 * changes and record data reach them. The list runs from back to front, so drawing goes forwards
 * and mouse hits are searched backwards. Insertion, removal and selection meet in setCurrent,
 * which keeps sfSelected in step with current. A modal run starts in execView, loops in execute
 * and ends once endModal stores a nonzero command that valid accepts.
 */
#include "framework/views/group.h"

#include "framework/views/commands.h"
#include "framework/views/display.h"
#include "framework/views/view_ref.h"

#include <algorithm>
#include <memory>

namespace framework {

TGroup::TGroup(const TRect& bounds) : TView(bounds)
{
    options |= ofSelectable;
    // deliver tests a view's mask first, so the group accepts every event kind on behalf of its
    // subviews.
    eventMask = 0xFFFF;
}

TGroup::~TGroup()
{
    // Ends only because destroying a subview also takes it out of subviews_; shutDown's loop
    // depends on the same.
    while (!subviews_.empty())
        delete subviews_.back();
}

void TGroup::shutDown()
{
    while (!subviews_.empty())
        TObject::destroy(subviews_.back());
    current = nullptr;
    TView::shutDown();
}

int TGroup::indexOf(const TView* p) const
{
    auto it = std::find(subviews_.begin(), subviews_.end(), p);
    return it == subviews_.end() ? -1 : static_cast<int>(it - subviews_.begin());
}

void TGroup::insert(TView* p) { insertBefore(p, nullptr); }

void TGroup::insertBefore(TView* p, TView* target)
{
    // Inserting a view the group already owns does nothing, so this cannot change its place in the
    // order.
    if (p == nullptr || p->owner == this)
        return;
    if (p->owner != nullptr)
        p->owner->remove(p);
    if (p->options & ofCenterX)
        p->origin.x = (size.x - p->size.x) / 2;
    if (p->options & ofCenterY)
        p->origin.y = (size.y - p->size.y) / 2;
    // A target that is not a subview gives end() as well, which puts p in front of all the others.
    auto at = target == nullptr ? subviews_.end() : std::find(subviews_.begin(), subviews_.end(), target);
    subviews_.insert(at, p);
    p->owner = this;
    if (state & sfActive)
        p->setState(sfActive, true);
    if ((p->options & ofSelectable) && (p->state & sfVisible) && !(p->state & sfDisabled))
        setCurrent(p);
    if (p->state & sfVisible)
        p->drawView();
}

void TGroup::remove(TView* p) { detach(p, false); }

// With dying set, p receives no setState calls; it is only unlinked, and the group chooses a new
// current view and redraws.
void TGroup::detach(TView* p, bool dying)
{
    int i = indexOf(p);
    if (i < 0)
        return;
    bool wasCurrent = current == p;
    if (wasCurrent) {
        if (!dying)
            p->setState(sfSelected, false);
        // Cleared before resetCurrent, so that setCurrent does not treat the removed view as the
        // old one and call it again.
        current = nullptr;
    }
    subviews_.erase(subviews_.begin() + i);
    p->owner = nullptr;
    if (!dying && (p->state & sfActive))
        p->setState(sfActive, false);
    if (wasCurrent)
        resetCurrent();
    if (p->state & sfVisible)
        drawView();
}

void TGroup::resetCurrent()
{
    // Searches from the front, so the foremost view that can be selected takes over.
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
        TView* v = *it;
        if ((v->options & ofSelectable) && (v->state & sfVisible) && !(v->state & sfDisabled)) {
            setCurrent(v);
            return;
        }
    }
    setCurrent(nullptr);
}

void TGroup::setCurrent(TView* p)
{
    if (current == p)
        return;
    TView* old = current;
    current = p;
    if (old != nullptr)
        old->setState(sfSelected, false);
    // Deselecting the old view may call back and change current again; the second test keeps an
    // outdated p from being marked selected.
    if (p != nullptr && current == p)
        p->setState(sfSelected, true);
}

void TGroup::selectNext(bool backwards)
{
    if (subviews_.empty())
        return;
    int n = static_cast<int>(subviews_.size());
    // With no current view, the start is chosen so that the first step lands on the first view, or
    // on the last when going backwards.
    int start = current != nullptr ? indexOf(current) : (backwards ? 0 : n - 1);
    for (int k = 1; k <= n; ++k) {
        // Adding n keeps the index from going negative: with 4 views, one step back from 0 gives
        // -1, then 3.
        int i = ((start + (backwards ? -k : k)) % n + n) % n;
        TView* v = subviews_[static_cast<std::size_t>(i)];
        if ((v->options & ofSelectable) && (v->state & sfVisible) && !(v->state & sfDisabled)) {
            v->select();
            return;
        }
    }
}

void TGroup::forEach(const std::function<void(TView*)>& f)
{
    // f may insert, remove or destroy views, so the loop runs over a copy of lifeline cells. A
    // cell that has become null or a view that has left the group is skipped, and views added
    // meanwhile are not visited.
    std::vector<std::shared_ptr<TView*>> snapshot;
    for (TView* v : subviews_)
        snapshot.push_back(v->lifeline());
    for (auto& cell : snapshot)
        if (*cell != nullptr && (*cell)->owner == this)
            f(*cell);
}

TView* TGroup::firstThat(const std::function<bool(TView*)>& f) const
{
    // Walks the live list, unlike forEach, so f must not insert or remove subviews.
    for (TView* v : subviews_)
        if (f(v))
            return v;
    return nullptr;
}

void TGroup::draw()
{
    for (TView* v : subviews_)
        if (v->state & sfVisible)
            v->draw();
}

void TGroup::changeBounds(const TRect& bounds)
{
    // Taken before the base call, while size still holds the old value.
    TPoint delta = (bounds.b - bounds.a) - size;
    TView::changeBounds(bounds);
    // Subview positions are relative to the group, so a plain move leaves them as they are.
    if (delta == TPoint{0, 0})
        return;
    for (TView* v : subviews_) {
        TRect r;
        v->calcBounds(r, delta);
        v->changeBounds(r);
    }
}

void TGroup::setState(std::uint16_t flag, bool enable)
{
    TView::setState(flag, enable);
    if (flag == sfActive || flag == sfDragging) {
        for (TView* v : subviews_)
            v->setState(flag, enable);
    } else if (flag == sfFocused) {
        // Focus follows the current view alone, whereas active and dragging go to every subview.
        if (current != nullptr)
            current->setState(sfFocused, enable);
    }
}

void TGroup::deliver(TView* p, TEvent& e)
{
    // A disabled view is cut off from mouse, keyboard and commands but still gets broadcasts.
    if (p == nullptr || (p->state & sfDisabled && (e.what & (evMouse | evKeyboard | evCommand))))
        return;
    if (p->eventMask & e.what)
        p->handleEvent(e);
}

void TGroup::handleEvent(TEvent& event)
{
    TView::handleEvent(event);
    if (event.what == evNothing)
        return;
    auto each = [this, &event](std::uint16_t option) {
        forEach([this, &event, option](TView* v) {
            if (event.what != evNothing && (v->options & option))
                deliver(v, event);
        });
    };
    if (event.what & (evKeyboard | evCommand)) {
        // Keys and commands pass through three rounds, and phase tells a view which one is
        // running. Once a view clears the event, the remaining deliveries are skipped.
        phase = Phase::PreProcess;
        each(ofPreProcess);
        phase = Phase::Focused;
        if (event.what != evNothing)
            deliver(current, event);
        phase = Phase::PostProcess;
        each(ofPostProcess);
        phase = Phase::Focused;
    } else if (event.what & evMouse) {
        phase = Phase::Focused;
        TPoint where = makeLocal(event.mouse.where);
        for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
            TView* v = *it;
            if ((v->state & sfVisible) && v->getBounds().contains(where)) {
                deliver(v, event);
                // Stops at the frontmost hit even if that view is disabled or ignores the event,
                // so clicks never fall through to a view behind it.
                break;
            }
        }
    } else {
        phase = Phase::Focused;
        forEach([this, &event](TView* v) {
            if (event.what != evNothing)
                deliver(v, event);
        });
    }
}

std::uint16_t TGroup::execute()
{
    // The inner loop handles events until a command is stored. If valid refuses that command, the
    // outer loop resets it and the modal run goes on.
    do {
        endState_ = 0;
        do {
            TEvent e;
            getEvent(e);
            handleEvent(e);
            if (e.what != evNothing)
                eventError(e);
        } while (endState_ == 0);
    } while (!valid(endState_));
    std::uint16_t ended = endState_;
    endState_ = 0;
    return ended;
}

std::uint16_t TGroup::execView(TView* p)
{
    if (p == nullptr)
        return cmCancel;
    TGroup* savedOwner = p->owner;
    // Saved before insert, which may itself make p current. The reference is checked for null
    // later because the view may be gone by then.
    TViewRef<TView> savedCurrent(current);
    bool inserted = savedOwner == nullptr;
    bool wasModal = (p->state & sfModal) != 0;
    // As a destructor this runs after execute has produced its result, and also when an exception
    // leaves it. A view that had no owner is taken out again, then the modal flag and the earlier
    // current view are restored.
    struct Restore {
        TGroup* self;
        TView* p;
        bool inserted;
        bool wasModal;
        TViewRef<TView>& savedCurrent;
        ~Restore()
        {
            popTopView();
            if (TView* v = *p->lifeline(); v != nullptr) {
                if (inserted && v->owner == self)
                    self->remove(v);
                v->setState(sfModal, wasModal);
            }
            if (TView* c = savedCurrent.get(); c != nullptr && c->owner == self)
                self->setCurrent(c);
        }
    };
    pushTopView(p);
    p->setState(sfModal, true);
    if (inserted)
        insert(p);
    setCurrent(p);
    Restore restore{this, p, inserted, wasModal, savedCurrent};
    return p->execute();
}

void TGroup::endModal(std::uint16_t command)
{
    // Only a modal group keeps the command; otherwise the base class handles it.
    if (state & sfModal)
        endState_ = command;
    else
        TView::endModal(command);
}

bool TGroup::valid(std::uint16_t command)
{
    // Releasing focus concerns only the current view; any other command can be vetoed by any
    // subview.
    if (command == cmReleasedFocus)
        return current == nullptr || current->valid(command);
    for (TView* v : subviews_)
        if (!v->valid(command))
            return false;
    return true;
}

std::uint16_t TGroup::getHelpCtx() const
{
    if (state & sfDragging)
        return hcDragging;
    // The current view's context wins, and 0 means it has none, so the group's own is used.
    std::uint16_t h = current != nullptr ? current->getHelpCtx() : 0;
    return h != 0 ? h : helpCtx;
}

// Does one step of a modal run without waiting in a loop. It returns 0 until endModal has stored a
// command, and does not consult valid itself.
std::uint16_t TGroup::pollModal()
{
    TEvent e;
    pollEvent(e);
    if (e.what != evNothing)
        handleEvent(e);
    return endState_;
}

std::size_t TGroup::dataSize() const
{
    std::size_t n = 0;
    for (const TView* v : subviews_)
        n += v->dataSize();
    return n;
}

namespace {

// Hands each subview its slice of rec, in insertion order at the running offset; stops
// at the first subview whose slice the record does not hold.
template <class Span, class F>
void walkRecord(const std::vector<TView*>& views, Span rec, F f)
{
    std::size_t at = 0;
    for (TView* v : views) {
        std::size_t n = v->dataSize();
        // With sizes 2 and 4 and a record of 5 bytes, the first view gets bytes 0 and 1; the
        // second would need 6, so it and all later views are left out.
        if (at + n > rec.size())
            return;
        f(v, rec.subspan(at, n));
        at += n;
    }
}

} // namespace

void TGroup::getData(std::span<std::uint8_t> rec)
{
    // Uses the same walk as setData, so a record read back meets the same offsets as long as the
    // subviews, their order and their sizes are unchanged.
    walkRecord(subviews_, rec, [](TView* v, std::span<std::uint8_t> part) { v->getData(part); });
}

void TGroup::setData(std::span<const std::uint8_t> rec)
{
    walkRecord(subviews_, rec, [](TView* v, std::span<const std::uint8_t> part) { v->setData(part); });
}

} // namespace framework
