/*
 * Two terminal checks that work on a Screen and the driver alone, with no application object.
 * runKeys turns each event into a line of text and keeps the latest ones in a deque; runGlyphs
 * draws once and waits. Both read with a timeout of 1000 and return 0 on the key code 0x1011.
 */
#include "modes.h"

#include "framework/events/key_codes.h"

#include <cstdio>
#include <deque>
#include <string>

namespace fwdemo {

using namespace framework;

namespace {

std::string describe(const TEvent& e)
{
    char line[96];
    if (e.what == evKeyDown) {
        std::uint16_t m = e.keyDown.controlKeyState;
        std::string mods;
        if (m & kbShift)
            mods += "+shift";
        if (m & kbCtrlShift)
            mods += "+ctrl";
        if (m & kbAltShift)
            mods += "+alt";
        // Each modifier was added with a leading plus, and the + 1 skips the first: "+shift+alt"
        // prints as "shift+alt". A dash stands for none.
        std::snprintf(line, sizeof line, "KEY %04X %s", e.keyDown.keyCode, mods.empty() ? "-" : mods.c_str() + 1);
        return line;
    }
    const char* kind = e.what == evMouseDown ? "down" : e.what == evMouseUp ? "up" : e.what == evMouseMove ? "move" : "auto";
    std::snprintf(line, sizeof line, "MOUSE %s buttons=%d at %d,%d%s", kind, e.mouse.buttons, e.mouse.where.x, e.mouse.where.y,
                  (e.mouse.eventFlags & meDoubleClick) ? " double" : "");
    return line;
}

void put(Screen& s, int y, const std::string& text)
{
    // Covers the full row, padding with blanks, so a shorter line wipes out the longer one drawn
    // there before. Text past the screen width is dropped.
    for (int x = 0; x < kScreenWidth; ++x)
        s.at(x, y) = {static_cast<std::uint8_t>(x < static_cast<int>(text.size()) ? text[static_cast<std::size_t>(x)] : ' '), 0x07};
}

} // namespace

int runKeys(NcursesDriver& driver)
{
    Screen screen;
    std::deque<std::string> lines;
    // Row 0 holds the heading and the bottom row stays free, hence two fewer than the height.
    constexpr std::size_t kRows = kScreenHeight - 2;
    for (;;) {
        put(screen, 0, "fwdemo keys: Ctrl-Q ends");
        for (std::size_t i = 0; i < kRows; ++i)
            put(screen, static_cast<int>(i + 1), i < lines.size() ? lines[i] : std::string());
        driver.flush(screen);
        std::vector<TEvent> events;
        driver.readEvents(events, 1000);
        for (const TEvent& e : events) {
            if (e.what == evKeyDown && e.keyDown.keyCode == 0x1011)
                return 0;
            lines.push_back(describe(e));
            // Dropping the oldest line after each push keeps the deque within the rows shown.
            if (lines.size() > kRows)
                lines.pop_front();
        }
    }
}

int runGlyphs(NcursesDriver& driver)
{
    Screen screen;
    put(screen, 0, "fwdemo glyphs");
    // The low five bits give the column and the rest the row: code 65 lands at column 1, row 1 + 2
    // = 3. Code 255 ends row 8, so the end line goes on row 9.
    for (int code = 0; code < 256; ++code)
        screen.at(code % 32, 1 + code / 32) = {static_cast<std::uint8_t>(code), 0x07};
    put(screen, 9, "END OF GLYPHS");
    driver.flush(screen);
    for (;;) {
        std::vector<TEvent> events;
        driver.readEvents(events, 1000);
        for (const TEvent& e : events)
            if (e.what == evKeyDown && e.keyDown.keyCode == 0x1011)
                return 0;
    }
}

} // namespace fwdemo
