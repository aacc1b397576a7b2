/*
 * Chooses one demo mode from the command line. Arguments are checked in full before the driver
 * opens, so a usage message is printed while the terminal is still untouched. The key and glyph
 * modes use the driver directly, app runs the full demo, and the rest hand a function to
 * runDialogMode. Exit codes are 2 for bad usage, 1 when no driver opens, and otherwise the mode's
 * own result.
 */
#include "demo_app.h"
#include "dialog_demos.h"
#include "modes.h"

#include "platform/tick_clock.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: fwdemo keys|glyphs|app [helpfile]\n"
                         "       fwdemo files <wildcard> [ok,open,view]\n"
                         "       fwdemo chdir\n"
                         "       fwdemo help <file> <context>\n");
    return 2;
}

bool is(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return usage();
    const char* mode = argv[1];
    // Ties each mode to its argument counts, so the code below can read argv[2] and argv[3]
    // without checking again.
    bool known = ((is(mode, "keys") || is(mode, "glyphs") || is(mode, "chdir")) && argc == 2) ||
                 (is(mode, "app") && argc <= 3) || (is(mode, "files") && (argc == 3 || argc == 4)) ||
                 (is(mode, "help") && argc == 4);
    if (!known)
        return usage();
    long context = 0;
    if (is(mode, "help")) {
        char* end = nullptr;
        context = std::strtol(argv[3], &end, 10);
        // The empty string needs its own test, since strtol then leaves end on the terminator and
        // *end is 0 as well. "12x" fails on *end, and 65536 fails on the range, which keeps the
        // later cast to 16 bits exact.
        if (*argv[3] == 0 || *end != 0 || context < 0 || context > 0xFFFF)
            return usage();
    }
    platform::MonotonicTickClock clock;
    auto driver = framework::NcursesDriver::open(clock);
    if (!driver)
        return 1;
    if (is(mode, "keys"))
        return fwdemo::runKeys(*driver);
    if (is(mode, "glyphs"))
        return fwdemo::runGlyphs(*driver);
    if (is(mode, "app"))
        return fwdemo::runDemo(*driver, clock, [] { std::this_thread::sleep_for(std::chrono::milliseconds(50)); },
                               argc == 3 ? argv[2] : "");
    if (is(mode, "files")) {
        bool view = false;
        std::uint16_t options = fwdemo::fileOptions(argc == 4 ? argv[3] : "", view);
        std::string wildcard = argv[2];
        // Capturing by reference works because runDialogMode calls the function before it returns,
        // while these locals are alive.
        return fwdemo::runDialogMode(*driver, clock, [&] { return fwdemo::runFileDialog(wildcard, options, view); });
    }
    if (is(mode, "chdir"))
        return fwdemo::runDialogMode(*driver, clock, [] { return fwdemo::runChDir(); });
    // Only help is left here, as unknown modes were turned away above.
    std::string file = argv[2];
    auto ctx = static_cast<std::uint16_t>(context);
    return fwdemo::runDialogMode(*driver, clock, [&] {
        return fwdemo::runHelp(file, ctx) ? std::string("help closed") : "Cannot open " + file;
    });
}
