#include "buffers/auto_increment.h"

#include "buffers/buffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace buffers;

using Bytes = std::vector<std::uint8_t>;

struct Case {
    const char* what;
    std::uint32_t format, start, end, step;
    Bytes before;      // bytes from the lower address on
    std::string text;  // built before the increment
    Bytes after;
};

TEST(AutoIncrement, FormatsTextAndCarry)
{
    const auto B = [](const char* s) { return Bytes(s, s + std::char_traits<char>::length(s)); };
    const Case cases[] = {
        {"decimal, end below start", TAutoIncrement::AsciiDecimal, 0x103, 0x100, 1, B("0199"), "0199", B("0200")},
        {"binary", TAutoIncrement::Binary, 0x100, 0x101, 1, {0xFF, 0x00}, "FF 00 ", {0x00, 0x01}},
        {"modulo-26 wraps", TAutoIncrement::Modulo26, 0x100, 0x100, 1, B("Z"), "Z", B("A")},
        {"hex sanitized", TAutoIncrement::AsciiHex, 0x100, 0x103, 1, B("0x1f"), "001F", B("101F")},
        {"decimal step with carry", TAutoIncrement::AsciiDecimal, 0x100, 0x102, 15, B("995"), "995", B("416")},
        {"binary wraps", TAutoIncrement::Binary, 0x101, 0x100, 2, {0xFF, 0xFF}, "FF FF ", {0x00, 0x01}},
    };
    for (const auto& c : cases) {
        TBuffer b(1024, 1);
        b.write(c.before.data(), 0x100, static_cast<std::int32_t>(c.before.size()));
        TAutoIncrement inc(c.format, c.start, c.end, c.step, &b);
        ASSERT_TRUE(inc.valid()) << c.what;
        EXPECT_EQ(inc.text(), c.text) << c.what;
        inc.increment();
        Bytes got(c.after.size());
        b.read(got.data(), 0x100, static_cast<std::int32_t>(got.size()));
        EXPECT_EQ(got, c.after) << c.what;
    }
}

TEST(AutoIncrement, ARangeOfTwentyBytesUsesSixteenDigits)
{
    TBuffer b(1024, 1);
    TAutoIncrement up(TAutoIncrement::Binary, 0x10, 0x23, 1, &b);
    EXPECT_EQ(up.length(), 16u);
    TAutoIncrement down(TAutoIncrement::Binary, 0x23, 0x10, 1, &b);
    EXPECT_EQ(down.length(), 16u);
}

TEST(AutoIncrement, ARangeOutsideTheBufferTouchesNothing)
{
    struct Bad { std::uint32_t format, start, end; };
    const Bad cases[] = {
        {TAutoIncrement::AsciiDecimal, 0x3FE, 0x401}, // runs past the end
        {TAutoIncrement::AsciiDecimal, 0xFFFFFFFF, 0x3FF},
        {TAutoIncrement::AsciiDecimal, 0x400, 0x400},
        {7, 0x10, 0x11}, // unknown format
    };
    for (const auto& c : cases) {
        TBuffer b(1024, 1);
        b.modified = 0;
        TAutoIncrement inc(c.format, c.start, c.end, 1, &b);
        inc.increment();
        EXPECT_FALSE(inc.valid()) << c.start;
        EXPECT_EQ(inc.text(), "");
        EXPECT_EQ(b.modified, 0u) << c.start;
        EXPECT_EQ(TAutoIncrement::statusText(c.format, c.start, c.end, b), "");
    }
}

TEST(AutoIncrement, StatusTextLeavesTheBufferAlone)
{
    TBuffer b(1024, 1);
    const Bytes raw = {'0', 'x', '1', 'f'};
    b.write(raw.data(), 0x20, 4);
    b.modified = 0;
    EXPECT_EQ(TAutoIncrement::statusText(TAutoIncrement::AsciiHex, 0x20, 0x23, b), "001F");
    Bytes got(4);
    b.read(got.data(), 0x20, 4);
    EXPECT_EQ(got, raw);
    EXPECT_EQ(b.modified, 0u);
}

} // namespace
