#pragma once
// A window on the test program's desktop and a view that records the broadcasts its
// owner receives.
#include "test_app.h"

#include "framework/views/window.h"

#include <vector>

namespace framework::test {

class BroadcastLog : public TView {
public:
    BroadcastLog() : TView({0, 0, 0, 0}) { eventMask = evBroadcast; }
    void handleEvent(TEvent& e) override
    {
        if (e.message.command != cmReceivedFocus && e.message.command != cmReleasedFocus)
            seen.push_back({e.message.command, e.message.infoPtr});
    }
    struct Seen {
        std::uint16_t command;
        void* info;
        friend bool operator==(const Seen&, const Seen&) = default;
    };
    std::vector<Seen> seen;
};

struct WindowFixture {
    Harness h;
    TWindow* window;
    BroadcastLog* log;

    explicit WindowFixture(TRect bounds = {0, 0, 40, 15})
    {
        window = new TWindow(bounds, "W", 1);
        log = new BroadcastLog;
        window->insert(log);
        h.desk()->insert(window);
    }
    // A press at a cell of view v (its own coordinates), then a release there.
    void click(TView* v, TPoint local, std::uint8_t flags = 0)
    {
        TPoint g = v->makeGlobal(local);
        h.term.mouse(evMouseUp, g, 0);
        TEvent e = TEvent::mouseEvent(evMouseDown, g, mbLeftButton, flags);
        v->owner->handleEvent(e);
    }
    void key(std::uint16_t code)
    {
        TEvent e = TEvent::key(code);
        window->handleEvent(e);
    }
};

} // namespace framework::test
