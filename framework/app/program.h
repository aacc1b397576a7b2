#pragma once
// The program: the root group over the whole screen with its status line, menu bar and
// desktop, the event queue and the modal event loop.
#include "framework/app/desktop.h"
#include "framework/drivers/terminal_driver.h"
#include "framework/events/event_queue.h"
#include "framework/views/display.h"
#include "framework/views/group.h"
#include "framework/views/view_ref.h"
#include "platform/tick_clock.h"

#include <functional>
#include <memory>

namespace framework {

class TMenuBar;
class TStatusLine;

// Factories that make the status line, menu bar and desktop for the screen extent;
// each places its view where the program wants it. Any of them may be empty.
struct TProgInit {
    std::function<TStatusLine*(TRect)> createStatusLine;
    std::function<TMenuBar*(TRect)> createMenuBar;
    std::function<TDeskTop*(TRect)> createDeskTop;
};

class TProgram : public TGroup {
public:
    // How long a blocking fetch waits for input before it runs idle again.
    static constexpr int kIdleWaitMs = 100;

    TProgram(TerminalDriver& driver, platform::TickClock& clock, const TProgInit& init);
    ~TProgram() override;

    // The running application: set from the base constructor to the destructor.
    static TProgram* application;
    static TViewRef<TDeskTop> deskTop;
    static TViewRef<TMenuBar> menuBar;
    static TViewRef<TStatusLine> statusLine;

    // Runs the event loop; answers the command that ended it.
    std::uint16_t run();

    // The event fetch: put-back events first, then input; waits (running idle) when
    // there is none, except inside pollEvent. Keys of the status line's current
    // definition arrive as their commands.
    void getEvent(TEvent& event) override;
    void pollEvent(TEvent& event) override;
    void putEvent(const TEvent& event) override;
    void handleEvent(TEvent& event) override;
    void shutDown() override;
    TPalette getPalette() const override;

    // Work while no input arrives: the status line follows the help context.
    virtual void idle();
    // Shown when a view could not be made.
    virtual void outOfMemory() {}
    // p when it was made and is valid; else it is destroyed and outOfMemory runs when it is null.
    TView* validView(TView* p);
    // The view whose help context the status line shows.
    std::uint16_t currentHelpCtx() const;

    Display& display() { return *display_; }

private:
    TerminalDriver& driver_;
    std::unique_ptr<Display> display_;
    EventQueue queue_;
    bool polling_ = false;
};

// The program class applications derive from.
class TApplication : public TProgram {
public:
    using TProgram::TProgram;
};

} // namespace framework
