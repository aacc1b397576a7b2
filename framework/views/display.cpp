/*
 * Holds the screen that views draw on and decides when it goes to the terminal. Drawing reaches
 * flush through drawn, which lets through at most one flush per clock tick; a direct flush is not
 * limited. Each flush first works out the cursor from the chain of current views, then calls the
 * driver only if something changed. Displays nest: each remembers the one active before it and
 * puts it back when destroyed, so they must be destroyed in reverse order.
 */
#include "framework/views/display.h"

#include "framework/views/group.h"

namespace framework {

Display* Display::active_ = nullptr;

Display::Display(TerminalDriver& driver, platform::TickClock& clock, TView& root)
    : previous_(active_), driver_(driver), clock_(clock), root_(root)
{
    active_ = this;
}

Display::~Display() { active_ = previous_; }

void Display::drawn()
{
    // flushedOnce_ is needed because lastFlushTick_ starts at 0, which may also be the clock's
    // first reading.
    if (flushedOnce_ && clock_.ticks() == lastFlushTick_)
        return;
    flush();
}

void Display::flush()
{
    // Must come before the test of changed_, because a cursor move alone sets that flag.
    placeCursor();
    lastFlushTick_ = clock_.ticks();
    flushedOnce_ = true;
    if (!changed_)
        return;
    changed_ = false;
    driver_.flush(screen_);
}

// The cursor belongs to the innermost focused view; it shows only when that view
// wants it and the cell is not covered.
void Display::placeCursor()
{
    TView* v = &root_;
    while (auto* g = dynamic_cast<TGroup*>(v)) {
        if (g->current == nullptr)
            break;
        v = g->current;
    }
    bool show = v != &root_ && (v->state & sfCursorVis) && (v->state & sfFocused) && v->exposed() &&
                v->getExtent().contains(v->cursor);
    TPoint at = v->makeGlobal(v->cursor);
    if (show && !Screen::extent().contains(at))
        show = false;
    // Covered by a view in front at some level?
    for (const TView* c = v; show && c->owner != nullptr; c = c->owner) {
        const auto& subs = c->owner->subviews();
        // Later subviews lie in front, so only those after c can cover the cell. The outer loop
        // repeats this for every owner, since a view in front of an enclosing group hides the
        // cursor too.
        for (int i = c->owner->indexOf(c) + 1; i < static_cast<int>(subs.size()); ++i) {
            const TView* s = subs[static_cast<std::size_t>(i)];
            TPoint o = s->makeGlobal({0, 0});
            if ((s->state & sfVisible) && TRect(o, o + s->size).contains(at))
                show = false;
        }
    }
    Screen& s = screen_;
    // Position and shape count only while the cursor shows; moving a hidden cursor causes no
    // flush.
    if (s.cursorVisible != show || (show && (s.cursor != at || s.cursorInsert != ((v->state & sfCursorIns) != 0))))
        changed_ = true;
    s.cursorVisible = show;
    if (show) {
        s.cursor = at;
        s.cursorInsert = (v->state & sfCursorIns) != 0;
    }
}

} // namespace framework
