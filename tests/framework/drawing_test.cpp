#include "framework/drawing/cp437.h"
#include "framework/drawing/draw_buffer.h"
#include "framework/dialogs/static_text.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

namespace framework {
namespace {

std::string chars(const TDrawBuffer& b)
{
    std::string s;
    for (int i = 0; i < b.width(); ++i)
        s.push_back(static_cast<char>(b[i].ch));
    return s;
}

TEST(DrawBuffer, MovesClipAtItsWidth)
{
    TDrawBuffer b(6);
    b.moveChar(0, '.', 0x07, 6);
    b.moveStr(4, "abcdef", 0x1F);
    EXPECT_EQ(chars(b), "....ab");
    EXPECT_EQ(b[5].attr, 0x1F);
    b.moveChar(-2, 'x', 0, 4);
    EXPECT_EQ(chars(b), "xx..ab");
    EXPECT_EQ(b[0].attr, 0x07) << "attribute 0 keeps what is there";
    b.moveStr(-1, "123", 0);
    EXPECT_EQ(chars(b), "23..ab");
}

TEST(DrawBuffer, TildeTogglesTwoAttributes)
{
    TDrawBuffer b(8);
    int n = b.moveCStr(1, "~F~ile~x~", 0x70, 0x74);
    EXPECT_EQ(n, 5);
    EXPECT_EQ(chars(b).substr(1, 5), "Filex");
    EXPECT_EQ(b[1].attr, 0x74);
    EXPECT_EQ(b[2].attr, 0x70);
    EXPECT_EQ(b[5].attr, 0x74);
    EXPECT_EQ(cstrLen("~F~ile"), 4);
}

TEST(DrawBuffer, MoveBufAndPutAttribute)
{
    TDrawBuffer src(3);
    src.moveStr(0, "xyz", 0x21);
    TDrawBuffer b(4);
    b.moveBuf(2, src.data(), 3);
    b.putAttribute(3, 0x42);
    b.putAttribute(9, 0x42);
    EXPECT_EQ(b[2].ch, 'x');
    EXPECT_EQ(b[3].ch, 'y');
    EXPECT_EQ(b[3].attr, 0x42);
}

TEST(Cp437, GlyphsEqualIconv)
{
    iconv_t cd = iconv_open("UTF-8", "CP437");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    for (int code = 0x20; code <= 0xFF; ++code) {
        if (code == 0x7F)
            continue;
        char in = static_cast<char>(code);
        char out[8] = {};
        char* ip = &in;
        char* op = out;
        std::size_t il = 1, ol = sizeof out;
        ASSERT_NE(iconv(cd, &ip, &il, &op, &ol), static_cast<std::size_t>(-1)) << code;
        // decode the UTF-8 answer
        auto u = reinterpret_cast<unsigned char*>(out);
        char32_t c = u[0] < 0x80 ? u[0] : (u[0] < 0xE0 ? (u[0] & 0x1F) << 6 | (u[1] & 0x3F) : (u[0] & 0x0F) << 12 | (u[1] & 0x3F) << 6 | (u[2] & 0x3F));
        EXPECT_EQ(cp437ToUnicode(static_cast<std::uint8_t>(code)), c) << std::hex << code;
        EXPECT_EQ(unicodeToCp437(c), code);
    }
    iconv_close(cd);
}

TEST(Cp437, ControlCodesHaveGlyphs)
{
    for (int code : {0x01, 0x0A, 0x0D, 0x1B, 0x1F, 0x7F})
        EXPECT_GE(cp437ToUnicode(static_cast<std::uint8_t>(code)), 0x00A0u) << code;
    EXPECT_EQ(cp437ToUnicode(0x18), U'\u2191');
    EXPECT_FALSE(unicodeToCp437(U'\u4E00').has_value());
}

TEST(WrapText, WordsWrapNewlinesBreakLongWordsSplit)
{
    struct Case {
        std::string text;
        int width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"one two three", 7, {"one two", "three"}},
        {"a\nb", 10, {"a", "b"}},
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"ab  cd", 3, {"ab", "cd"}},
        {"", 5, {""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wrapText(c.text, c.width), c.lines) << c.text;
}

TEST(WrapText, SixHundredCharactersInFortyFiveColumns)
{
    std::string text;
    while (text.size() < 600)
        text += "word" + std::to_string(text.size() % 97) + " ";
    text.resize(600);
    auto lines = wrapText(text, 45);
    std::size_t kept = 0;
    for (const auto& l : lines) {
        EXPECT_LE(l.size(), 45u);
        kept += l.size();
    }
    EXPECT_GE(lines.size(), 600u / 45);
    EXPECT_GT(kept, 500u);
}

} // namespace
} // namespace framework
