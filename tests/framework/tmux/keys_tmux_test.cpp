/*
 * Sends keys and one mouse click to the demo's keys mode under two terminal types and checks the
 * lines printed for them. Output runs down the screen in the order of the strokes, and a row
 * counter ties each expected line to its place. A stroke that prints a line too many or too few
 * therefore upsets the checks after it.
 */
#include "tmux_session.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using tmuxtest::TmuxSession;

// Polls until row y reads text (trailing blanks aside).
bool waitRow(const TmuxSession& s, int y, const std::string& text)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
        auto rows = s.screen();
        // rfind at position 0 tries the start of the row alone, so this is a prefix test.
        if (static_cast<std::size_t>(y) < rows.size() && rows[static_cast<std::size_t>(y)].rfind(text, 0) == 0)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Marks the test as failed without ending it, so the remaining strokes are still tried.
    ADD_FAILURE() << "row " << y << " never read \"" << text << "\"\n" << s.dump();
    return false;
}

struct Stroke {
    std::string key; // a tmux key name, or literal bytes when literal is set
    std::vector<std::string> lines;
    bool literal = false;
};

class KeysInTmux : public testing::TestWithParam<const char*> {};

TEST_P(KeysInTmux, ShowTheExpectedWords)
{
    TmuxSession s(FWDEMO_PATH " keys", GetParam());
    ASSERT_TRUE(s.waitFor("fwdemo keys"));
    // The mouse bytes say 10;5 counting from 1, which the demo reports as 9,4 counting from 0.
    const std::vector<Stroke> strokes = {
        {"Escape", {"KEY 011B -"}},
        {"M-x", {"KEY 2D00 alt"}},
        {"M-1", {"KEY 7800 alt"}},
        {"F1", {"KEY 3B00 -"}},
        {"F10", {"KEY 4400 -"}},
        {"F11", {"KEY 5700 -"}},
        {"C-F1", {"KEY 5E00 ctrl"}},
        {"C-F3", {"KEY 6000 ctrl"}},
        {"M-F1", {"KEY 6800 alt"}},
        {"M-F2", {"KEY 6900 alt"}},
        {"C-PPage", {"KEY 8400 ctrl"}},
        {"C-NPage", {"KEY 7600 ctrl"}},
        {"S-Up", {"KEY 4800 shift"}},
        {"BTab", {"KEY 0F00 shift"}},
        {"Home", {"KEY 4700 -"}},
        {"End", {"KEY 4F00 -"}},
        {"C-c", {"KEY 2E03 ctrl"}},
        {"C-s", {"KEY 1F13 ctrl"}},
        {"C-z", {"KEY 2C1A ctrl"}},
        {"\x1b[<0;10;5M\x1b[<0;10;5m", {"MOUSE down buttons=1 at 9,4", "MOUSE up buttons=0 at 9,4"}, true},
    };
    // Row 0 is left to the heading.
    int row = 1;
    for (const Stroke& st : strokes) {
        SCOPED_TRACE(st.key);
        if (st.literal)
            s.literal(st.key);
        else
            s.keys({st.key});
        for (const std::string& line : st.lines)
            waitRow(s, row++, line);
    }
    // Kept out of the table because it ends the program.
    s.keys({"C-q"});
    EXPECT_TRUE(s.waitFor("[exit 0]")) << "Ctrl-Q arrives as a key, not as flow control";
}

INSTANTIATE_TEST_SUITE_P(Terminals, KeysInTmux, testing::Values("tmux-256color", "xterm-256color"),
                         [](const testing::TestParamInfo<const char*>& i) {
                             // Test names may not contain hyphens, so the first four letters
                             // serve: tmux and xter.
                             return std::string(i.param).substr(0, 4);
                         });

} // namespace
