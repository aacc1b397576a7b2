#pragma once
// The screen the views of the running program draw on, and its way to the terminal:
// flushed on every event fetch and at most once a clock tick after drawing, so that
// an operation that only draws is still seen.
#include "framework/drawing/screen.h"
#include "framework/drivers/terminal_driver.h"
#include "platform/tick_clock.h"

#include <cstdint>

namespace framework {

class TView;

class Display {
public:
    Display(TerminalDriver& driver, platform::TickClock& clock, TView& root);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // The display of the running program; null when none runs.
    static Display* active() { return active_; }

    Screen& screen() { return screen_; }
    TView& root() { return root_; }

    void markChanged() { changed_ = true; }
    // After a drawView: flush unless this clock tick already saw one.
    void drawn();
    void flush();

private:
    void placeCursor();

    static Display* active_;
    Display* previous_;
    TerminalDriver& driver_;
    platform::TickClock& clock_;
    TView& root_;
    Screen screen_;
    bool changed_ = true;
    bool flushedOnce_ = false;
    std::uint32_t lastFlushTick_ = 0;
};

} // namespace framework
