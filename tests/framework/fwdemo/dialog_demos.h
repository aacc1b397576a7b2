#pragma once
// The demo's file, directory, list and help dialogs, run modally on the desktop.
#include "framework/drivers/ncurses_driver.h"

#include <cstdint>
#include <functional>
#include <string>

namespace fwdemo {

// File dialog options from "ok", "open" and "view" (the extra button), comma-separated.
std::uint16_t fileOptions(const std::string& words, bool& viewButton);
// Runs the file dialog; answers what to show: the path and directory chosen, or "cancelled".
std::string runFileDialog(const std::string& wildcard, std::uint16_t options, bool viewButton);
// Runs the change-directory dialog; answers the current directory afterwards.
std::string runChDir();
// A dialog with a one-column and a five-column list.
std::string runLists();
// The help window of file at context; false when the file cannot be opened.
bool runHelp(const std::string& file, std::uint16_t context);

// A small application that runs first() once, shows its answer, and ends on Alt-X.
int runDialogMode(framework::NcursesDriver& driver, platform::TickClock& clock, const std::function<std::string()>& first);

} // namespace fwdemo
