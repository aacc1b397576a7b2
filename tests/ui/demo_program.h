#pragma once
// The screen of the test-only demo programs: a desktop above a status line that offers
// "~Alt-X~ Exit".
#include "framework/app/program.h"
#include "framework/events/key_codes.h"
#include "framework/menus/status_line.h"
#include "framework/views/commands.h"

namespace ui_test {

inline framework::TProgInit demoInit()
{
    using namespace framework;
    TProgInit init;
    init.createStatusLine = [](TRect r) {
        r.a.y = r.b.y - 1;
        return new TStatusLine(r, {{0, 0xFFFF, {{"~Alt-X~ Exit", altCode('x'), cmQuit}}}});
    };
    init.createDeskTop = [](TRect r) {
        r.b.y -= 1;
        return new TDeskTop(r);
    };
    return init;
}

} // namespace ui_test
