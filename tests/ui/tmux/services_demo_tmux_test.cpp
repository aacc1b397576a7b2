// services_demo in tmux at 80 x 25: the run-time viewer, the log file while a box is
// open, the work dialog's rising bar, Esc, and the whole log after the exit key.
#include "eventually.h"
#include "tmux_session.h"

#include "../expected_log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

using tmuxtest::eventually;
using tmuxtest::TmuxSession;

class ServicesDemoInTmux : public testing::Test {
protected:
    std::filesystem::path home = [] {
        std::string tmpl = (std::filesystem::temp_directory_path() / "svcdemoXXXXXX").string();
        return std::filesystem::path(mkdtemp(tmpl.data()));
    }();
    TmuxSession s{std::string(SERVICES_DEMO_PATH) + " " + tmuxtest::shellQuote(home.string()), "tmux-256color"};

    ~ServicesDemoInTmux() override { std::filesystem::remove_all(home); }

    std::string logFile() const
    {
        std::ifstream in(home / "msglog.swp", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The header line (51 + 24 characters, CR LF), the empty line and the zero byte.
    static bool hasHeader(const std::string& file)
    {
        const std::string title = "VOSKAR-MX Message Log File";
        return file.size() >= 80 && file.compare(0, title.size(), title) == 0 &&
               file.substr(title.size(), 51 - title.size()) == std::string(51 - title.size(), ' ') &&
               file.substr(75, 5) == std::string("\r\n\r\n\0", 5);
    }
    int finishedPercent() const
    {
        for (const auto& row : s.screen())
            if (auto at = row.find("finished %"); at != std::string::npos)
                return std::atoi(row.c_str() + at + 10);
        return -1;
    }
    // The last attribute sequence written before text in the row that holds it.
    std::string attributeBefore(const std::string& text) const
    {
        const std::string screen = s.screenWithEscapes();
        const auto at = screen.find(text);
        if (at == std::string::npos)
            return {};
        const auto rowStart = screen.rfind('\n', at);
        const auto esc = screen.rfind("\x1b[", at);
        if (esc == std::string::npos || (rowStart != std::string::npos && esc < rowStart))
            return {};
        return screen.substr(esc, screen.find('m', esc) - esc + 1);
    }
};

TEST_F(ServicesDemoInTmux, LogsBoxWorkDialogAndTheWholeLogFile)
{
    ASSERT_TRUE(s.waitFor("160 lines logged"));
    EXPECT_EQ(s.rowOf("Line 160"), 12) << s.dump();
    const std::string whileBoxOpen = logFile();
    EXPECT_TRUE(hasHeader(whileBoxOpen));
    EXPECT_EQ(whileBoxOpen.substr(80), ui_test::expectedLogLines(1, 51));

    s.keys({"Enter"});
    ASSERT_TRUE(s.waitGone("160 lines logged"));
    ASSERT_TRUE(s.waitFor("finished %"));
    const int first = finishedPercent();
    EXPECT_TRUE(eventually([&] { return finishedPercent() > first; })) << s.dump();

    s.keys({"Escape"});
    ASSERT_TRUE(s.waitFor("User break !"));
    EXPECT_TRUE(s.waitGone("finished %"));
    EXPECT_EQ(s.rowOf("User break !"), 12) << s.dump();
    const std::string kind3 = attributeBefore("Line 159");
    EXPECT_FALSE(kind3.empty());
    EXPECT_EQ(attributeBefore("User break !"), kind3);
    EXPECT_NE(attributeBefore("Line 160"), kind3);

    s.keys({"C-PPage"});
    EXPECT_TRUE(eventually([&] { return s.rowOf("Line 052") == 1; })) << s.dump();

    s.keys({"M-x"});
    ASSERT_TRUE(s.waitFor("[exit 0]"));
    const std::string atExit = logFile();
    EXPECT_TRUE(hasHeader(atExit));
    EXPECT_EQ(atExit.substr(80), ui_test::expectedLogLines(1, 160) + "User break !\r\n" + std::string(1, '\0'));
}

} // namespace
