#pragma once
// The one error report of the framework's own dialogs. The default shows a small "Error"
// box with OK on the desktop (or writes to standard error when no program runs); a
// program installs its own.
#include <functional>
#include <string>

namespace framework {

using ErrorReport = std::function<void(const std::string& text)>;

// Installs report (empty restores the default); answers the one it replaces.
ErrorReport setErrorReport(ErrorReport report);
void reportError(const std::string& text);

} // namespace framework
