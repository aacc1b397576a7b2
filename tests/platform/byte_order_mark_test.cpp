/*
 * Checks against a table of strings that platform::withoutByteOrderMark drops one complete UTF-8
 * mark, the bytes EF BB BF, from the front of a text and leaves other input unchanged.
 */
#include "platform/byte_order_mark.h"

#include <gtest/gtest.h>

namespace {

TEST(ByteOrderMark, OnlyAWholeMarkAtTheStartIsSkipped)
{
    struct Case {
        std::string_view text, left;
    };
    const Case cases[] = {
        {"\xEF\xBB\xBFline", "line"},
        {"\xEF\xBB\xBF", ""},
        {"line", "line"},
        {"", ""},
        {"\xEF\xBBline", "\xEF\xBBline"},
        {"a\xEF\xBB\xBF", "a\xEF\xBB\xBF"},
        {"\xEF\xBB\xBF\xEF\xBB\xBFx", "\xEF\xBB\xBFx"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::withoutByteOrderMark(c.text), c.left) << c.text;
}

} // namespace
