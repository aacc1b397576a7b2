#include "framework/events/event_queue.h"

namespace framework {

TEvent EventQueue::take()
{
    std::deque<TEvent>& from = pending_.empty() ? input_ : pending_;
    if (from.empty())
        return {};
    TEvent e = from.front();
    from.pop_front();
    return e;
}

} // namespace framework
