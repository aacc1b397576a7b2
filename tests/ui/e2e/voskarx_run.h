#pragma once
// voskarx-sim on a home in a private tmux server at 80 x 25 with TERM tmux-256color, its
// current directory a work folder of its own. A failed test prints the screen and the home's
// "msglog.swp".
#include "sample_home.h"
#include "tests/simulator/temp_home.h"
#include "tmux_session.h"
#include "tests/ui/tmux/eventually.h"

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

namespace e2e {

class VoskarxRun : public testing::Test {
protected:
    ~VoskarxRun() override
    {
        if (HasFailure() && s)
            std::cerr << s->dump() << "--- msglog.swp ---\n" << home.read("msglog.swp") << "\n";
    }

    // Starts voskarx-sim <home>/ with the arguments that follow it, under a wrapper when given.
    void start(const std::vector<std::string>& args = {}, const std::string& wrapper = {})
    {
        s.reset();
        std::string command = "cd " + tmuxtest::shellQuote(work.path()) + " && exec " + wrapper + " " +
                              tmuxtest::shellQuote(VOSKARX_SIM_PATH) + " " + tmuxtest::shellQuote(home.path());
        for (const std::string& a : args)
            command += " " + tmuxtest::shellQuote(a);
        s = std::make_unique<tmuxtest::TmuxSession>("sh -c " + tmuxtest::shellQuote(command), "tmux-256color");
    }
    // Waits for the program's end and answers whether it exited with 0.
    bool exitedWithZero(std::chrono::milliseconds timeout = std::chrono::seconds(5)) const
    {
        return s->waitFor("[exit 0]", timeout);
    }
    // A key, then a wait for the screen to show text (a lone Esc is only taken after a pause).
    bool keyThen(const std::string& key, const std::string& text) const
    {
        s->keys({key});
        return s->waitFor(text);
    }
    bool keyUntilGone(const std::string& key, const std::string& text) const
    {
        s->keys({key});
        return s->waitGone(text);
    }
    // Row y with its colour escapes.
    std::string rowWithEscapes(int y) const
    {
        std::istringstream in(s->screenWithEscapes());
        std::string row;
        for (int i = 0; i <= y && std::getline(in, row); ++i) {
        }
        return row;
    }
    // The row of the screen that holds text; empty when none does.
    std::string rowHolding(const std::string& text) const
    {
        const int y = s->rowOf(text);
        return y < 0 ? std::string() : s->screen()[static_cast<std::size_t>(y)];
    }
    // The device view's value right of a label ("File :", "CheckSum :"), up to the next blank.
    std::string deviceValue(const std::string& label) const
    {
        const std::string row = rowHolding(label + " ");
        const std::size_t at = row.find(label + " ");
        if (at == std::string::npos)
            return {};
        const std::string value = row.substr(at + label.size() + 1);
        return value.substr(0, value.find(' '));
    }
    // Closes the menu box that shows text and leaves the menu bar, which then looks as it did
    // when idleBar was taken.
    bool leaveMenus(const std::string& text, const std::string& idleBar) const
    {
        if (!keyUntilGone("Escape", text))
            return false;
        s->keys({"Escape"});
        return tmuxtest::eventually([&] { return rowWithEscapes(1) == idleBar; });
    }
    // The device found by typing search in the selection dialog that is open, shown by the
    // device view as "Device : " + shown.
    bool chooseDevice(const std::string& search, const std::string& shown) const
    {
        if (!s->waitFor("Select Device"))
            return false;
        s->literal(search);
        s->keys({"Enter"});
        return s->waitFor("Device : " + shown);
    }
    bool chooseAm27c256() const { return chooseDevice("am27c256", "AMD AM27C256"); }

    SampleHome home;
    testsim::TempHome work;
    std::unique_ptr<tmuxtest::TmuxSession> s;
};

} // namespace e2e
