#include "modes.h"

#include "platform/tick_clock.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc != 2 || (std::strcmp(argv[1], "keys") != 0 && std::strcmp(argv[1], "app") != 0 && std::strcmp(argv[1], "glyphs") != 0)) {
        std::fprintf(stderr, "usage: fwdemo keys|glyphs|app\n");
        return 2;
    }
    platform::MonotonicTickClock clock;
    auto driver = framework::NcursesDriver::open(clock);
    if (!driver)
        return 1;
    if (std::strcmp(argv[1], "keys") == 0)
        return fwdemo::runKeys(*driver);
    if (std::strcmp(argv[1], "glyphs") == 0)
        return fwdemo::runGlyphs(*driver);
    return fwdemo::runApp(*driver, clock);
}
