// editors_demo in tmux at 80 x 25: the vector editor over a list read from the home folder,
// the fuse editor and the E-field editor over maps from the command line, each followed by
// the files the demo writes after every close and by the device view.
#include "eventually.h"
#include "tmux_session.h"

#include "tests/simulator/temp_home.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using tmuxtest::eventually;
using tmuxtest::TmuxSession;
using Lines = std::vector<std::string>;

class EditorsDemoInTmux : public testing::Test {
protected:
    testsim::TempHome home;

    std::unique_ptr<TmuxSession> start(const std::string& args) const
    {
        return std::make_unique<TmuxSession>(
            std::string(EDITORS_DEMO_PATH) + " " + args, "tmux-256color");
    }
    std::string homeArg() const { return tmuxtest::shellQuote(home.path()); }
    Lines lines(const char* name) const
    {
        Lines out;
        std::ifstream in(home.file(name), std::ios::binary);
        for (std::string line; std::getline(in, line);)
            out.push_back(line);
        return out;
    }
    static constexpr const char* kFuseTitle = "Fuse Buffer Edit";

    // F2, then in the grid '-', End, '-' and Done.
    static void blowFirstAndLastOfRowZero(TmuxSession& s)
    {
        s.keys({"F2"});
        ASSERT_TRUE(s.waitFor(kFuseTitle));
        s.keys({"M-m"});
        s.literal("-");
        s.keys({"End"});
        s.literal("-");
        closeWith(s, {"M-d"}, kFuseTitle);
    }
    // The editor closed: the demo has written its files before it draws the screen again.
    static void closeWith(TmuxSession& s, const std::vector<std::string>& keys, const std::string& title)
    {
        s.keys(keys);
        ASSERT_TRUE(s.waitGone(title));
    }
};

TEST_F(EditorsDemoInTmux, VectorsEditedAndWrittenAfterEveryClose)
{
    const std::string record(68, '0');
    std::string list;
    for (int i = 0; i < 5; ++i)
        list += record + "\n";
    home.write("vectors.txt", list);
    const std::string title = "Function Test Vector Edit";
    auto s = start("vectors " + homeArg() + " 68");
    ASSERT_TRUE(s->waitFor("F2 Edit  F3 E-Field  Alt-X Exit"));
    s->keys({"F2"});
    ASSERT_TRUE(s->waitFor(title));
    EXPECT_TRUE(s->waitFor("00005"));
    EXPECT_TRUE(s->waitFor("MaxPin# 68"));

    s->keys({"M-v", "End"});
    EXPECT_TRUE(s->waitFor("Clipboard from pin# 25 to pin# 68"));
    s->literal("h");
    closeWith(*s, {"M-d"}, title);
    Lines written = lines("vectors.out");
    ASSERT_EQ(written.size(), 5u);
    EXPECT_EQ(written[0], record.substr(0, 67) + "H");

    s->keys({"F2"});
    ASSERT_TRUE(s->waitFor(title));
    closeWith(*s, {"M-v", "C-NPage", "M-t", "M-d"}, title);
    written = lines("vectors.out");
    EXPECT_EQ(written.size(), 4u);
    const std::string before = home.read("vectors.out");

    s->keys({"F2"});
    ASSERT_TRUE(s->waitFor(title));
    s->keys({"M-v"});
    s->literal("0");
    closeWith(*s, {"Escape"}, title);
    EXPECT_EQ(home.read("vectors.out"), before);
    EXPECT_TRUE(s->waitFor("Vector : 4"));

    s->keys({"M-x"});
    EXPECT_TRUE(s->waitFor("[exit 0]"));
}

TEST_F(EditorsDemoInTmux, FusesEditedWithTheChecksumAndTheEditedMark)
{
    const std::string title = kFuseTitle;
    auto s = start("fuses " + homeArg() + " 32,32,8");
    ASSERT_TRUE(s->waitFor("CheckSum : 0000h"));
    s->keys({"F2"});
    ASSERT_TRUE(s->waitFor(title));
    EXPECT_TRUE(s->waitFor("0000000 " + std::string(32, 'X') + " "));
    EXPECT_TRUE(s->waitFor("0000032 " + std::string(32, 'X') + " "));
    EXPECT_TRUE(s->waitFor("0000064 " + std::string(8, 'X') + " "));
    closeWith(*s, {"M-d"}, title);
    EXPECT_TRUE(s->waitFor("File : No File"));
    EXPECT_TRUE(s->waitFor("CheckSum : 0000h"));
    EXPECT_EQ(home.read("fuses.out"), std::string(72, '\0'));

    blowFirstAndLastOfRowZero(*s);
    std::string expected(72, '\0');
    expected[0] = expected[31] = 1;
    EXPECT_EQ(home.read("fuses.out"), expected);
    // 3 rows x 1 column of 32-bit records, 10 bytes each.
    EXPECT_EQ(home.read("program.out").size(), 30u);
    EXPECT_TRUE(s->waitFor("CheckSum : 0081h"));
    EXPECT_TRUE(s->waitFor("File : User Input"));

    s->keys({"M-x"});
    EXPECT_TRUE(s->waitFor("[exit 0]"));
}

TEST_F(EditorsDemoInTmux, TheEFieldEditorAddsItsFuseSum)
{
    const std::string title = kFuseTitle;
    auto s = start("fuses " + homeArg() + " 32,32,8 9");
    ASSERT_TRUE(s->waitFor("CheckSum : 0000h"));
    blowFirstAndLastOfRowZero(*s);
    EXPECT_TRUE(s->waitFor("CheckSum : 0081h"));
    EXPECT_EQ(home.read("efuses.out"), std::string(9, '\0'));

    s->keys({"F3"});
    ASSERT_TRUE(s->waitFor(title));
    EXPECT_TRUE(s->waitFor("0000000 " + std::string(9, 'X') + " "));
    s->keys({"M-m"});
    s->literal("-");
    closeWith(*s, {"M-d"}, title);
    EXPECT_EQ(home.read("efuses.out"), std::string(1, '\1') + std::string(8, '\0'));
    EXPECT_EQ(home.read("eprogram.out").size(), 6u);
    EXPECT_TRUE(s->waitFor("CheckSum : 0082h"));

    s->keys({"M-x"});
    EXPECT_TRUE(s->waitFor("[exit 0]"));
}

} // namespace
