#pragma once
// The demo application: menus, a status line with two context ranges and hints, two
// windows, a dialog of every control, a long operation that only draws, a polled
// dialog, rebuilds of the application, and the file, directory and list dialogs. pause
// runs between the steps of the long operation and of the polled dialog; F1 opens the
// help window of helpFile when one is given.
#include "framework/drivers/terminal_driver.h"
#include "platform/tick_clock.h"

#include <functional>
#include <string>

namespace fwdemo {

// Runs application objects one after the other until one ends with quit; answers 0.
// The histories outlive the rebuilds.
int runDemo(framework::TerminalDriver& driver, platform::TickClock& clock, const std::function<void()>& pause,
            const std::string& helpFile = {});

} // namespace fwdemo
