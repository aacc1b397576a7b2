#include "ui/log/msg_log.h"

#include "buffers/file_utils.h"
#include "platform/ctime_text.h"
#include "services/message_tables.h"

#include <cstdio>

namespace ui {

namespace {

platform::MonotonicTickClock systemClock;

struct MsgLogState {
    MsgLogProfile profile = voskarxLogProfile();
    platform::TickClock* clock = &systemClock;
};

MsgLogState& state()
{
    static MsgLogState s;
    return s;
}

} // namespace

MsgLogProfile voskarxLogProfile() { return {workFileNames[kWorkFileMsgLog], statusMessages[kMsgLogFileHeader]}; }
MsgLogProfile tarvikLogProfile() { return {"ICMSGLOG.MSG", "IC Tester Message Log File "}; }

void configureMsgLog(const MsgLogProfile& profile, platform::TickClock& clock)
{
    state().profile = profile;
    state().clock = &clock;
}

void msg_log_detail::resetMsgLog() { state() = {}; }

std::string msgLogPath()
{
    std::string path = state().profile.fileName;
    buffers::addHomeDir(path);
    return path;
}

namespace {

void writeText(std::FILE* f, std::string_view s) { std::fwrite(s.data(), 1, s.size(), f); }

} // namespace

void openMsgLog()
{
    std::FILE* f = std::fopen(msgLogPath().c_str(), "wb");
    if (f == nullptr)
        return;
    writeText(f, state().profile.header);
    writeText(f, platform::ctimeText(state().clock->wallSeconds()));
    writeText(f, std::string_view("\r\n\r\n\0", 5));
    std::fclose(f);
}

void appendToMsgLog(const std::vector<std::string_view>& lines)
{
    std::FILE* f = std::fopen(msgLogPath().c_str(), "ab");
    if (f == nullptr)
        return;
    for (std::string_view line : lines) {
        writeText(f, line);
        writeText(f, std::string_view("\r\n\0", 3));
    }
    std::fclose(f);
}

} // namespace ui
