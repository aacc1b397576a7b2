#pragma once
// The message log file in the home directory: a header line with the date, an empty
// line and a zero byte, then every line moved out of the run-time viewer, each followed
// by CR LF and a zero byte.
#include "platform/tick_clock.h"

#include <string>
#include <string_view>
#include <vector>

namespace ui {

struct MsgLogProfile {
    std::string fileName;
    std::string header;
};

// "msglog.swp" with the 51-character status header, and the tester's "ICMSGLOG.MSG".
MsgLogProfile voskarxLogProfile();
MsgLogProfile tarvikLogProfile();

// The profile and the clock the log file uses from now on (voskarx and the system clock
// until then). The caller keeps the clock.
void configureMsgLog(const MsgLogProfile& profile, platform::TickClock& clock);

// Creates or truncates the file and writes its header.
void openMsgLog();
// Appends the lines; when the file cannot be opened they are lost, nothing is reported.
void appendToMsgLog(const std::vector<std::string_view>& lines);
// The file's path: the home directory and the profile's name.
std::string msgLogPath();

namespace msg_log_detail {
// The voskarx profile and the system clock again (the module reset).
void resetMsgLog();
} // namespace msg_log_detail

} // namespace ui
