/*
 * Builds an application whose screen and time are under the test's control. standardInit supplies
 * the factories that split the screen into menu bar, desktop and status line, and Harness ties the
 * parts together. RecordingApp notes commands as they are fetched, so a test can compare the list
 * afterwards.
 */
#pragma once
// A program on the in-memory terminal with a fake clock, for tests.
#include "framework/app/program.h"
#include "framework/drivers/memory_driver.h"
#include "framework/events/key_codes.h"
#include "framework/menus/menu_view.h"
#include "framework/menus/status_line.h"
#include "framework/views/commands.h"

#include <memory>
#include <string>
#include <vector>

namespace framework::test {

// Status line with help (F1 -> 9) everywhere and a hint per context.
class HintLine : public TStatusLine {
public:
    using TStatusLine::TStatusLine;
    std::string hint(std::uint16_t ctx) const override { return ctx == 0 ? std::string() : "ctx " + std::to_string(ctx); }
};

inline TProgInit standardInit(TMenu menu = {})
{
    TProgInit init;
    init.createStatusLine = [](TRect r) {
        r.a.y = r.b.y - 1;
        // Context 0 alone gets the F10 item; from 1 up to 0xFFFF just F1 is offered.
        return new HintLine(r, {{0, 0, {{"~F1~ Help", kbF1, cmHelp}, {"~F10~ Menu", kbF10, cmMenu}}},
                                {1, 0xFFFF, {{"~F1~ Help", kbF1, cmHelp}}}});
    };
    init.createMenuBar = [menu](TRect r) {
        r.b.y = r.a.y + 1;
        return new TMenuBar(r, menu);
    };
    init.createDeskTop = [](TRect r) {
        // Leaves out the rows taken by the other two views: 0 to 25 becomes 1 to 24.
        r.a.y += 1;
        r.b.y -= 1;
        return new TDeskTop(r);
    };
    return init;
}

// A program that records every event its fetch hands out.
class RecordingApp : public TApplication {
public:
    using TApplication::TApplication;
    void getEvent(TEvent& e) override
    {
        TApplication::getEvent(e);
        // Looked at after the base call, which fills e. Keys and mouse events pass through
        // unrecorded.
        if (e.what == evCommand)
            commands.push_back({e.message.command, currentHelpCtx()});
    }
    struct Seen {
        std::uint16_t command;
        std::uint16_t helpCtx;
        friend bool operator==(const Seen&, const Seen&) = default;
    };
    std::vector<Seen> commands;
};

struct Harness {
    // Order matters: term is built on clock and app on both, and destruction in reverse removes
    // app first.
    platform::FakeTickClock clock;
    MemoryDriver term{clock};
    std::unique_ptr<RecordingApp> app;

    explicit Harness(TMenu menu = {}) : app(std::make_unique<RecordingApp>(term, clock, standardInit(std::move(menu)))) {}
    TDeskTop* desk() { return TProgram::deskTop.get(); }
    void flush() { app->display().flush(); }
};

} // namespace framework::test
