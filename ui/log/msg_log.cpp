#include "ui/log/msg_log.h"

#include "buffers/file_utils.h"
#include "services/message_tables.h"

#include <array>
#include <cstdio>
#include <ctime>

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

std::string ctimeText(std::int64_t seconds)
{
    static constexpr std::array<const char*, 7> kDays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const auto t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    if (localtime_r(&t, &tm) == nullptr)
        tm = std::tm{};
    char text[64];
    std::snprintf(text, sizeof text, "%s %s %2d %02d:%02d:%02d %d", kDays[static_cast<std::size_t>(tm.tm_wday) % 7],
                  kMonths[static_cast<std::size_t>(tm.tm_mon) % 12], tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                  tm.tm_year + 1900);
    return text;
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
    writeText(f, ctimeText(state().clock->wallSeconds()));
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
