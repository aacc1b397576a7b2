#pragma once
// The three modes of the demo program.
#include "framework/drivers/ncurses_driver.h"

namespace fwdemo {

// Echoes each decoded event, newest at the bottom; Ctrl-Q ends it.
int runKeys(framework::NcursesDriver& driver);
// All 256 bytes in eight rows of 32, then an end line.
int runGlyphs(framework::NcursesDriver& driver);

} // namespace fwdemo
