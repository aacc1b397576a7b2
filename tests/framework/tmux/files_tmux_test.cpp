/*
 * Runs the demo's file, directory and help dialogs on a small throwaway directory and checks the
 * names and full paths they report. Scratch creates the directory and removes it at the end of the
 * test. It is declared before the sessions that start in it, so those are shut down before their
 * directory goes.
 */
#include "tmux_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

using tmuxtest::TmuxSession;
using tmuxtest::shellQuote;

// A short scratch directory the demo starts in.
// The demo started in dir with arguments.
std::string inDir(const std::string& dir, const std::string& args)
{
    // dir is quoted for the inner shell and the whole line again for the outer one. args goes in
    // as it stands, so it can carry several words and its own quotes, as in files '*.jed' ok,view.
    // With exec the demo takes the shell's place, and its exit status is the one the pane reports.
    return "sh -c " + shellQuote("cd " + shellQuote(dir) + " && exec " FWDEMO_PATH " " + args);
}

struct Scratch {
    std::string path;
    Scratch()
    {
        std::string t = "/tmp/fwdXXXXXX";
        // mkdtemp writes the chosen name over the six X characters, so it needs t's own buffer.
        if (mkdtemp(t.data()) == nullptr)
            throw std::runtime_error("no scratch directory");
        path = t;
        for (const char* f : {"a.JED", "b.jed", "c.txt", "sub/inner.txt", "sub/other.bin"}) {
            // Creates sub for the last two files; for the others the parent already exists, which
            // is no error.
            std::filesystem::create_directories(std::filesystem::path(path + "/" + f).parent_path());
            std::ofstream(path + "/" + f) << "x";
        }
    }
    ~Scratch() { std::filesystem::remove_all(path); }
};

TEST(FilesInTmux, PickAFileThenFindItInTheHistoryAfterARebuildAndReadTheHelp)
{
    Scratch dir;
    TmuxSession s(inDir(dir.path, "app " FWDEMO_HELP_PATH), "tmux-256color");
    ASSERT_TRUE(s.waitFor("build 1"));
    s.keys({"F5"});
    ASSERT_TRUE(s.waitFor("Open a File"));
    EXPECT_TRUE(s.waitFor("a.JED"));
    EXPECT_TRUE(s.waitFor(dir.path + "/*.*")) << "the information pane";
    // Into the list; a lower-case letter searches the files, an upper-case one the directories.
    s.keys({"Tab"});
    s.literal("b");
    EXPECT_TRUE(s.waitFor("b.jed   ")) << "the focused entry's name in the line and the pane";
    s.keys({"BSpace"});
    s.literal("S");
    s.keys({"Enter"});
    ASSERT_TRUE(s.waitFor(dir.path + "/sub/*.*"));
    EXPECT_TRUE(s.waitFor("inner.txt"));
    s.keys({"Enter"});
    std::string chosen = dir.path + "/sub/inner.txt";
    ASSERT_TRUE(s.waitFor("file " + chosen)) << "the full path";
    s.keys({"M-r"});
    ASSERT_TRUE(s.waitFor("build 2"));
    s.keys({"F5"});
    ASSERT_TRUE(s.waitFor("Open a File"));
    s.keys({"Down"});
    EXPECT_TRUE(s.waitFor(chosen.substr(0, 20))) << "the history list offers it";
    s.keys({"Enter", "Escape"});
    ASSERT_TRUE(s.waitGone("Open a File"));
    s.keys({"F1"});
    ASSERT_TRUE(s.waitFor("Using the demo"));
    EXPECT_TRUE(s.waitFor(" Help "));
    s.keys({"Escape"});
    EXPECT_TRUE(s.waitGone("Using the demo"));
    s.keys({"M-x"});
    EXPECT_TRUE(s.waitFor("[exit 0]"));
}

TEST(FilesInTmux, DialogModesShowWhatWasChosen)
{
    Scratch dir;
    TmuxSession files(inDir(dir.path, "files '*.jed' ok,view"), "tmux-256color");
    ASSERT_TRUE(files.waitFor("b.jed"));
    EXPECT_TRUE(files.waitFor("View"));
    files.literal("sub/new.jed");
    files.keys({"Enter"});
    // No such file exists, yet the name is accepted. It is shown as a full path, while the
    // directory after "in" stays the starting one.
    EXPECT_TRUE(files.waitFor("file " + dir.path + "/sub/new.jed in " + dir.path + "/"));
    files.keys({"M-x"});
    EXPECT_TRUE(files.waitFor("[exit 0]"));

    TmuxSession chdir(inDir(dir.path, "chdir"), "tmux-256color");
    ASSERT_TRUE(chdir.waitFor("Change Directory"));
    chdir.literal("sub");
    chdir.keys({"Enter"});
    EXPECT_TRUE(chdir.waitFor("cwd " + dir.path + "/sub/"));

    TmuxSession help(FWDEMO_PATH " help " FWDEMO_HELP_PATH " 109", "tmux-256color");
    ASSERT_TRUE(help.waitFor("the file dialog"));
    help.keys({"Escape"});
    EXPECT_TRUE(help.waitFor("help closed"));
}

} // namespace
