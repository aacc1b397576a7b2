/*
 * Drives the demo's app mode in a real tmux pane and judges it by what the screen shows. Each
 * fixture test has a session of its own, and SetUp holds it back until the first build is on
 * screen. The program redraws in its own time, so a test waits for a text to appear or vanish
 * before the next step, or polls a position with eventually and then asserts on it. Sending the
 * next keys without such a wait could act on a state that has not been reached.
 */
#include "tmux_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <thread>

namespace {

using tmuxtest::TmuxSession;

// The session is a member, so it starts before SetUp runs and its tmux server is killed with the
// fixture object, also after a failed assertion.
class AppInTmux : public testing::Test {
protected:
    TmuxSession s{FWDEMO_PATH " app", "tmux-256color"};
    void SetUp() override { ASSERT_TRUE(s.waitFor("build 1")); }
    // Polls until pred holds, for at most five seconds.
    template <class Pred>
    bool eventually(Pred pred) const
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!pred()) {
            if (std::chrono::steady_clock::now() >= end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }
    std::string row(int y) const
    {
        auto rows = s.screen();
        // A y of -1, which rowOf gives for a missing text, turns into a huge index here and reads
        // as an empty row, so columnOf answers -1 for it as well.
        return static_cast<std::size_t>(y) < rows.size() ? rows[static_cast<std::size_t>(y)] : std::string();
    }
    // Column (in characters) of text in row y; -1 when absent.
    int columnOf(int y, const std::string& text) const
    {
        std::string r = row(y);
        auto at = r.find(text);
        if (at == std::string::npos)
            return -1;
        int col = 0;
        // Bytes of the form 10xxxxxx continue a character and are not counted. With one three-byte
        // box character before the text, at is 3 but the column is 1.
        for (std::size_t i = 0; i < at; ++i)
            if ((static_cast<unsigned char>(r[i]) & 0xC0) != 0x80)
                ++col;
        return col;
    }
};

TEST_F(AppInTmux, StartScreen)
{
    // Just the first four rows are compared, and the question marks mask the part of the last one
    // right of the Alpha window.
    EXPECT_TRUE(s.screenMatches({
        " fwdemo app - build 1",
        "  File  Edit  Window",
        "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░",
        "░░┌────────────── Alpha ────────1──────┐????????????????????????????????????????",
    }));
    EXPECT_TRUE(s.rowMatches(24, " F1 Help  F7 Zoom  F8 Next  F9 Move  F10 Menu  Alt-X Exit"));
    // The menu bar's black on gray arrives as colours.
    EXPECT_NE(s.screenWithEscapes().find("47m"), std::string::npos);
}

TEST_F(AppInTmux, MenusOpenAndItemKeysWork)
{
    s.keys({"F10", "Enter"});
    ASSERT_TRUE(s.waitFor("Controls..."));
    EXPECT_TRUE(s.waitFor("Open the dialog of every control")) << "the hint of the highlighted item";
    EXPECT_EQ(s.rowOf("F10 Menu"), -1) << "the second context range shows only F1";
    s.keys({"Down"});
    EXPECT_TRUE(s.waitFor("Run a long operation"));
    s.keys({"Escape", "Escape"});
    ASSERT_TRUE(s.waitGone("Controls..."));
    EXPECT_TRUE(s.waitFor("F10 Menu"));
    s.keys({"M-f"});
    ASSERT_TRUE(s.waitFor("Controls..."));
    s.keys({"Escape", "Escape"});
    ASSERT_TRUE(s.waitGone("Controls..."));
    // Alt-E: the Edit submenu, not the File item with the same key.
    s.keys({"M-e"});
    ASSERT_TRUE(s.waitFor("Copy"));
    s.keys({"Enter"});
    EXPECT_TRUE(s.waitFor("build 1   copy"));
    // An item key with no menu open: F2 opens the dialog; F1 in it reaches the program as help.
    s.keys({"F2"});
    ASSERT_TRUE(s.waitFor("Controls"));
    EXPECT_TRUE(s.waitFor("Every control"));
    EXPECT_GE(s.rowOf("F9 Move"), 0);
    s.keys({"F1"});
    EXPECT_TRUE(s.waitFor("help 50"));
    // The three letters come back as 61 62 63 at the start of the record that Enter shows.
    s.literal("abc");
    s.keys({"Tab", "Space", "Enter"});
    EXPECT_TRUE(s.waitFor("Record: 61 62 63 00"));
    EXPECT_TRUE(s.waitFor("01 00 00 00")) << "Alpha checked, radio One";
    s.keys({"Enter"});
    EXPECT_TRUE(s.waitGone("Record:"));
}

TEST_F(AppInTmux, DialogMovesAndRestores)
{
    s.keys({"F2"});
    ASSERT_TRUE(s.waitFor("Controls"));
    // The blanks around the title keep the search from matching the menu's "Controls..." item.
    // This position is the baseline for the move and for its undoing.
    int y = s.rowOf(" Controls ");
    int x = columnOf(y, " Controls ");
    s.keys({"F9"});
    EXPECT_TRUE(s.waitFor("Move  Shift-")) << "the dragging hint";
    s.keys({"Right", "Right", "Down"});
    EXPECT_TRUE(s.waitFor("Move  Shift-"));
    // The result is dropped on purpose: the check below looks at the row again and prints the
    // screen if the dialog never got there.
    eventually([&] { return s.rowOf(" Controls ") == y + 1; });
    EXPECT_EQ(s.rowOf(" Controls "), y + 1) << s.dump();
    // Two Rights and one Down: two columns and one row from the start.
    EXPECT_EQ(columnOf(y + 1, " Controls "), x + 2);
    s.keys({"Escape"});
    ASSERT_TRUE(s.waitGone("Move  Shift-"));
    eventually([&] { return s.rowOf(" Controls ") == y; });
    EXPECT_EQ(s.rowOf(" Controls "), y) << "Esc puts it back";
    EXPECT_EQ(columnOf(y, " Controls "), x);
    // The dragging hint is gone by now, so this Escape reaches the dialog itself and closes it.
    s.keys({"Escape"});
    EXPECT_TRUE(s.waitGone(" Controls "));
}

TEST_F(AppInTmux, WindowsZoomCycleAndDrag)
{
    int betaRow = s.rowOf(" Beta ");
    ASSERT_GT(betaRow, 0);
    s.keys({"F7"});
    ASSERT_TRUE(s.waitFor("═ Beta ═")) << "active frame";
    // Row 0 holds the title line and row 1 the menu bar, so the desktop begins at row 2.
    eventually([&] { return s.rowOf(" Beta ") == 2; });
    EXPECT_EQ(s.rowOf(" Beta "), 2) << "zoomed to the desktop's top row\n" << s.dump();
    s.keys({"F7"});
    eventually([&] { return s.rowOf(" Beta ") == betaRow; });
    EXPECT_EQ(s.rowOf(" Beta "), betaRow);
    // Shift-arrows resize, Esc restores.
    // The top-right corner: double while active, single while dragged.
    auto corner = [&] { return std::max(columnOf(betaRow, "╗"), columnOf(betaRow, "┐")); };
    // The corner glyph that is not in the row gives -1, so the larger value is the column of the
    // one that is.
    int right = corner();
    s.keys({"F9", "S-Right", "S-Right"});
    EXPECT_TRUE(eventually([&] { return corner() == right + 2; })) << s.dump();
    s.keys({"Escape"});
    EXPECT_TRUE(eventually([&] { return corner() == right; })) << s.dump();
    s.keys({"F8"});
    EXPECT_TRUE(s.waitFor("═ Alpha ═")) << "Alpha comes forward";
    // Drag Alpha by its title row three columns right and two rows down.
    int ay = s.rowOf(" Alpha ");
    int ax = columnOf(ay, " Alpha ");
    // Mouse reports count from 1, while ax and ay count from 0. Column ax + 2 is therefore the A
    // after the title's leading blank, and ay + 1 is the title row itself. The move to ax + 5 and
    // ay + 3 is three columns and two rows on; 32 marks motion with the button held, and the final
    // small m a release.
    std::string press = "\x1b[<0;" + std::to_string(ax + 2) + ";" + std::to_string(ay + 1) + "M";
    std::string move = "\x1b[<32;" + std::to_string(ax + 5) + ";" + std::to_string(ay + 3) + "M";
    std::string release = "\x1b[<0;" + std::to_string(ax + 5) + ";" + std::to_string(ay + 3) + "m";
    s.literal(press + move + release);
    eventually([&] { return s.rowOf(" Alpha ") == ay + 2; });
    EXPECT_EQ(s.rowOf(" Alpha "), ay + 2) << s.dump();
    EXPECT_EQ(columnOf(ay + 2, " Alpha "), ax + 3);
}

TEST_F(AppInTmux, LongOperationShowsProgressAndPolledDialogStops)
{
    // The operation fetches no events while it runs, yet its progress reaches the screen.
    auto progress = [&](const std::string& of) {
        int y = s.rowOf(of);
        return y < 0 ? std::string() : row(y);
    };
    s.keys({"F3"});
    ASSERT_TRUE(s.waitFor("of 40"));
    std::string first = progress("of 40");
    EXPECT_TRUE(eventually([&] {
        std::string now = progress("of 40");
        // An empty string means the progress row has left the screen; without this test the end of
        // the operation would pass for progress.
        return !now.empty() && now != first;
    })) << "the count moves on";
    // Allows more than the default five seconds, since the operation has to run to its end.
    EXPECT_TRUE(s.waitFor("long operation done", std::chrono::seconds(10)));
    s.keys({"F4"});
    ASSERT_TRUE(s.waitFor("Esc stops"));
    first = progress("of 1000");
    EXPECT_TRUE(eventually([&] { return progress("of 1000") != first; }));
    s.keys({"Escape"});
    EXPECT_TRUE(s.waitFor("polled dialog done"));
}

TEST_F(AppInTmux, TwoRebuildsInARowThenExit)
{
    s.keys({"M-r"});
    ASSERT_TRUE(s.waitFor("build 2"));
    // Sent once build 2 is on screen, so the second rebuild starts from a finished first one.
    s.keys({"M-r"});
    ASSERT_TRUE(s.waitFor("build 3"));
    EXPECT_GE(s.rowOf(" Alpha "), 0);
    EXPECT_GE(s.rowOf(" Beta "), 0);
    s.keys({"M-x"});
    EXPECT_TRUE(s.waitFor("[exit 0]"));
}

TEST_F(AppInTmux, ShrunkPaneShowsTheNoticeUntilItFits)
{
    s.resize({80, 20});
    ASSERT_TRUE(s.waitFor("This program needs a terminal of at least 80 x 25 characters."));
    EXPECT_EQ(s.rowOf("Alpha"), -1);
    s.resize({80, 25});
    EXPECT_TRUE(s.waitFor("Alpha"));
    EXPECT_TRUE(s.waitGone("This program needs"));
    EXPECT_TRUE(s.waitFor("F10 Menu")) << "a full redraw";
}

TEST_F(AppInTmux, FatalSignalRestoresAndExitsThree)
{
    // The signal goes to the program and not to its shell, which has to live on to print the exit
    // status.
    int pid = s.programPid();
    ASSERT_GT(pid, 0);
    ::kill(pid, SIGTERM);
    EXPECT_TRUE(s.waitFor("[exit 3]"));
}

TEST(AppInSmallTmux, ShortPaneGetsTheNoticeAndExitOne)
{
    // One row short of the 25 needed. At start the program shows the notice and ends with status
    // 1, whereas a running one that is shrunk waits for the pane to grow. The fixture cannot be
    // used, as its SetUp expects a build to appear.
    TmuxSession s(FWDEMO_PATH " app", "xterm-256color", {80, 24});
    EXPECT_TRUE(s.waitFor("This program needs a terminal of at least 80 x 25 characters."));
    EXPECT_TRUE(s.waitFor("[exit 1]"));
}

} // namespace
