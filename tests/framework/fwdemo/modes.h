#pragma once
// The three modes of the demo program.
#include "framework/drivers/ncurses_driver.h"

#include <string>

namespace fwdemo {

// Echoes each decoded event, newest at the bottom; Ctrl-Q ends it.
int runKeys(framework::NcursesDriver& driver);
// All 256 bytes in eight rows of 32, then an end line.
int runGlyphs(framework::NcursesDriver& driver);
// An application with menus, windows, dialogs, a long operation and rebuilds; F1 opens
// the help window of helpFile when one is given.
int runApp(framework::NcursesDriver& driver, platform::TickClock& clock, const std::string& helpFile = {});

} // namespace fwdemo
