/*
 * Compares the demo's table of 256 codes, eight rows of 32, with rows built from the framework's
 * own mapping. The closing line signals that the output is complete, and its place in row 9 shows
 * that the table took up exactly its rows.
 */
#include "tmux_session.h"

#include "framework/drawing/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Covers code points below 0x10000, which need at most three bytes: U+2591 gives E2 96 91.
std::string utf8(char32_t c)
{
    std::string s;
    if (c < 0x80)
        s.push_back(static_cast<char>(c));
    else if (c < 0x800) {
        s.push_back(static_cast<char>(0xC0 | c >> 6));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        s.push_back(static_cast<char>(0xE0 | c >> 12));
        s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    return s;
}

TEST(GlyphsInTmux, AllBytesShowAsGlyphsAndTheNextLineLandsInPlace)
{
    tmuxtest::TmuxSession s(FWDEMO_PATH " glyphs", "tmux-256color");
    ASSERT_TRUE(s.waitFor("END OF GLYPHS"));
    auto rows = s.screen();
    ASSERT_GE(rows.size(), 10u);
    for (int r = 0; r < 8; ++r) {
        std::string want;
        for (int k = 0; k < 32; ++k)
            want += utf8(framework::cp437ToUnicode(static_cast<std::uint8_t>(r * 32 + k)));
        // The captured rows come without trailing blanks, so the wanted row must lose them too.
        while (!want.empty() && want.back() == ' ')
            want.pop_back();
        EXPECT_EQ(rows[static_cast<std::size_t>(r + 1)], want) << "row of codes " << r * 32;
    }
    EXPECT_EQ(rows[9], "END OF GLYPHS");
}

} // namespace
