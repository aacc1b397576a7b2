#pragma once
// Keys, class names and strings as messages and dumps show them: in double quotes, with
// '"' and '\' after a backslash and every byte outside printable ASCII as \xNN, so that
// any bytes print as one line of text and read back (rezbuild's strings) the same.
#include <string>
#include <string_view>

namespace framework {

std::string quotedText(std::string_view s);

} // namespace framework
