// views_demo in tmux at 80 x 25: "Select Device" over the test library, from the screen,
// and a dialog of numeric lines with its error boxes.
#include "eventually.h"
#include "screen_columns.h"
#include "tmux_session.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using tmuxtest::columns;
using tmuxtest::eventually;
using tmuxtest::TmuxSession;
using Names = std::vector<std::string>;

// The names a list shows from screen column x on, rows 7 to 16, up to the first empty row.
Names listColumn(const TmuxSession& s, std::size_t x, std::size_t width)
{
    Names names;
    const auto rows = s.screen();
    for (std::size_t y = 7; y < 17 && y < rows.size(); ++y) {
        const std::string cell = columns(rows[y], x, width);
        if (cell.empty())
            break;
        names.push_back(cell);
    }
    return names;
}

class SelectDeviceInTmux : public testing::Test {
protected:
    std::filesystem::path home = [] {
        std::string tmpl = (std::filesystem::temp_directory_path() / "viewsdemoXXXXXX").string();
        const std::filesystem::path dir(mkdtemp(tmpl.data()));
        std::filesystem::copy_file(UI_FIXTURE_LIBRARY, dir / "dev.rez");
        return dir;
    }();
    TmuxSession s{std::string(VIEWS_DEMO_PATH) + " select " + tmuxtest::shellQuote(home.string() + "/"),
                  "tmux-256color"};

    ~SelectDeviceInTmux() override { std::filesystem::remove_all(home); }

    Names vendors() const { return listColumn(s, 4, 17); }
    Names devices() const { return listColumn(s, 25, 36); }
};

TEST_F(SelectDeviceInTmux, SearchChooseAndFindTheChoiceInTheHistory)
{
    ASSERT_TRUE(s.waitFor("Select Device"));
    EXPECT_TRUE(eventually([&] { return vendors() == Names{"AMD", "ATMEL", "GENERIC", "NATIONAL", "PHILIPS"}; }))
        << s.dump();
    EXPECT_TRUE(eventually([&] { return devices() == Names{"AM27C256", "AM27C512", "PALCE16V8"}; })) << s.dump();

    s.literal("am 27c256");
    EXPECT_TRUE(eventually([&] { return vendors() == Names{"AMD", "ATMEL", "NATIONAL"}; })) << s.dump();
    EXPECT_TRUE(eventually([&] { return devices() == Names{"AM27C256"}; })) << s.dump();
    EXPECT_TRUE(s.waitFor("am 27c256")) << s.dump();

    s.keys({"Enter"});
    ASSERT_TRUE(s.waitFor("AMD AM27C256")) << s.dump();
    EXPECT_NE(s.rowOf("Information"), -1) << s.dump();
    s.keys({"Enter"});
    ASSERT_TRUE(s.waitGone("AMD AM27C256")) << s.dump();
    ASSERT_TRUE(s.waitFor("Select Device"));
    EXPECT_TRUE(eventually([&] { return vendors().size() == 5; })) << s.dump();

    s.keys({"Down"});
    EXPECT_TRUE(s.waitFor("AMD AM27C256")) << "the history list offers the choice\n" << s.dump();
    s.keys({"Escape"});
    ASSERT_TRUE(s.waitGone("AMD AM27C256"));
    s.keys({"Escape"});
    EXPECT_TRUE(s.waitFor("[exit 0]")) << s.dump();
}

class NumericLinesInTmux : public testing::Test {
protected:
    TmuxSession s{std::string(VIEWS_DEMO_PATH) + " numbers", "tmux-256color"};

    // The text of the line right of a label.
    std::string lineText(const std::string& label) const
    {
        const int y = s.rowOf(label);
        if (y < 0)
            return {};
        // The dialog sits at column 18; its lines at 16 to 30 inside it.
        std::string text = columns(s.screen()[static_cast<std::size_t>(y)], 18 + 16, 14);
        return text.erase(0, text.find_first_not_of(' '));
    }
};

TEST_F(NumericLinesInTmux, ErrorBoxesThenTheRecordValues)
{
    ASSERT_TRUE(s.waitFor("Numbers"));
    EXPECT_TRUE(eventually([&] { return lineText("Fill code") == "0"; })) << s.dump();
    s.literal("12G");
    s.keys({"Enter"});
    ASSERT_TRUE(s.waitFor("Invalid characters found: G.")) << s.dump();
    EXPECT_NE(s.rowOf("Error"), -1) << s.dump();
    s.keys({"Enter"});
    ASSERT_TRUE(s.waitGone("Invalid characters found: G.")) << s.dump();
    s.literal("ff");
    EXPECT_TRUE(eventually([&] { return lineText("Fill code") == "ff"; })) << "the selected text is replaced\n" << s.dump();

    s.keys({"Tab"});
    s.literal("5");
    s.keys({"Tab"});
    s.literal("30");
    s.keys({"Enter"});
    ASSERT_TRUE(s.waitFor("Number must be from 2 to 12.5.")) << s.dump();
    s.keys({"Enter"});
    ASSERT_TRUE(s.waitGone("Number must be from 2 to 12.5.")) << s.dump();
    s.literal("5");
    s.keys({"Tab"});
    s.literal("999.9");
    s.keys({"Enter"});
    ASSERT_TRUE(s.waitFor("255 5 500 9999")) << s.dump();
    s.keys({"Enter"});
    EXPECT_TRUE(s.waitFor("[exit 0]")) << s.dump();
}

} // namespace
