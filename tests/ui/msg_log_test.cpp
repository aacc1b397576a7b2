// The message log file, byte for byte with a fixed clock: header, the lines moved out of
// the viewer, the flush and the viewer's shut-down, the tester's profile, a file that
// cannot be written.
#include "ui_fixture.h"

#include "buffers/file_utils.h"
#include "platform/ctime_text.h"
#include "ui/log/msg_log.h"
#include "services/message_tables.h"
#include "services/operator_services.h"

#include "expected_log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

using ui_test::UiFixture;

// Thu Dec 17 12:59:00 2026 UTC.
constexpr std::int64_t kWhen = 1797512340;

struct LogFileFixture : UiFixture {
    std::filesystem::path home;

    explicit LogFileFixture(const ui::MsgLogProfile& profile = ui::voskarxLogProfile())
    {
        setenv("TZ", "UTC", 1);
        tzset();
        std::string tmpl = (std::filesystem::temp_directory_path() / "msglogXXXXXX").string();
        home = mkdtemp(tmpl.data());
        buffers::setHomeDir(home.string() + "/");
        h.clock.setWallSeconds(kWhen);
        ui::configureMsgLog(profile, h.clock);
        ui::openMsgLog();
    }
    ~LogFileFixture() { std::filesystem::remove_all(home); }
    std::string file(const char* name = "msglog.swp") const
    {
        std::ifstream in(home / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

std::string header(const std::string& title) { return title + "Thu Dec 17 12:59:00 2026\r\n\r\n" + std::string(1, '\0'); }

void logLines(int from, int to)
{
    static constexpr LogKind kKinds[] = {LogKind::Detail, LogKind::Step, LogKind::Error};
    for (int i = from; i <= to; ++i)
        logPrintf(kKinds[i % 3], "Line %03d", i);
}

TEST(MsgLog, HeaderIsTheStatusTextTheDateAndAnEmptyLine)
{
    LogFileFixture f;
    EXPECT_EQ(f.file(), header(statusMessages[kMsgLogFileHeader]));
    EXPECT_EQ(f.file().size(), 51u + 24u + 2 + 2 + 1);
}

TEST(MsgLog, The151stLineMovesFiftyOneAndTheRestFollowOnFlushAndShutDown)
{
    LogFileFixture f;
    openRunViewer();
    logLines(1, 150);
    EXPECT_EQ(f.file(), header(statusMessages[kMsgLogFileHeader]));
    logLines(151, 151);
    EXPECT_EQ(f.file(), header(statusMessages[kMsgLogFileHeader]) + ui_test::expectedLogLines(1, 51));
    EXPECT_EQ(f.services.runWindow()->viewer()->lines().count(), 100);
    flushRunLog();
    EXPECT_EQ(f.file(), header(statusMessages[kMsgLogFileHeader]) + ui_test::expectedLogLines(1, 151));
    EXPECT_EQ(f.services.runWindow()->viewer()->lines().count(), 0);

    logLines(152, 160);
    f.desk()->insert(f.services.runWindow());
    f.h.app->shutDown();
    f.h.app.reset();
    EXPECT_EQ(f.file(), header(statusMessages[kMsgLogFileHeader]) + ui_test::expectedLogLines(1, 160)) << "the viewer's shut-down wrote the rest";
    logPrintf(LogKind::Detail, "after the application");
    EXPECT_EQ(f.file(), header(statusMessages[kMsgLogFileHeader]) + ui_test::expectedLogLines(1, 160));
}

TEST(MsgLog, TesterProfileWritesItsOwnFileAndHeader)
{
    LogFileFixture f(ui::tarvikLogProfile());
    EXPECT_EQ(ui::tarvikLogProfile().header.size(), 27u);
    openRunViewer();
    logLines(1, 151);
    EXPECT_EQ(f.file("ICMSGLOG.MSG"), header("IC Tester Message Log File ") + ui_test::expectedLogLines(1, 51));
    EXPECT_FALSE(std::filesystem::exists(f.home / "msglog.swp"));
}

TEST(MsgLog, AnUnwritableFileLosesTheMovedLinesSilently)
{
    LogFileFixture f;
    std::filesystem::remove(f.home / "msglog.swp");
    std::filesystem::create_directory(f.home / "msglog.swp");
    openRunViewer();
    logLines(1, 400);
    const auto& kept = f.services.runWindow()->viewer()->lines();
    EXPECT_LE(kept.count(), 151);
    EXPECT_GE(kept.count(), 100);
    EXPECT_EQ(kept.line(kept.count() - 1)->text, "Line 400");
}

TEST(MsgLog, CtimeFormInTheCLocale)
{
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(platform::ctimeText(kWhen), "Thu Dec 17 12:59:00 2026");
    EXPECT_EQ(platform::ctimeText(0), "Thu Jan  1 00:00:00 1970");
}

} // namespace
