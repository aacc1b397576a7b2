#pragma once
// The demo application: menus, a status line with two context ranges and hints, two
// windows, a dialog of every control, a long operation that only draws, a polled
// dialog and rebuilds of the application. pause runs between the steps of the long
// operation and of the polled dialog.
#include "framework/drivers/terminal_driver.h"
#include "platform/tick_clock.h"

#include <functional>

namespace fwdemo {

// Runs application objects one after the other until one ends with quit; answers 0.
int runDemo(framework::TerminalDriver& driver, platform::TickClock& clock, const std::function<void()>& pause);

} // namespace fwdemo
