#pragma once
// The event queue: events put back by the program come out in order before new input.
#include "framework/events/event.h"

#include <deque>
#include <vector>

namespace framework {

class EventQueue {
public:
    void putBack(const TEvent& e) { pending_.push_back(e); }
    void addInput(const std::vector<TEvent>& events) { input_.insert(input_.end(), events.begin(), events.end()); }
    bool empty() const { return pending_.empty() && input_.empty(); }
    // Takes the oldest event; evNothing when there is none.
    TEvent take();

private:
    std::deque<TEvent> pending_;
    std::deque<TEvent> input_;
};

} // namespace framework
