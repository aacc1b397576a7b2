#include "tools/cli/command_line.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(ParseNumber, DecimalOrHexUpToTheMaximumAndNothingElse)
{
    struct Case {
        const char* text;
        std::uint64_t max;
        std::optional<std::uint64_t> value;
    };
    const Case cases[] = {
        {"0", 0, 0},
        {"255", 255, 255},
        {"0xff", 255, 255},
        {"0XFFFF", 0xFFFF, 0xFFFF},
        {"18446744073709551615", std::numeric_limits<std::uint64_t>::max(), std::numeric_limits<std::uint64_t>::max()},
        {"256", 255, std::nullopt},
        {"0x10000", 0xFFFF, std::nullopt},
        {"18446744073709551616", std::numeric_limits<std::uint64_t>::max(), std::nullopt},
        {"", 10, std::nullopt},
        {"-1", 10, std::nullopt},
        {"+1", 10, std::nullopt},
        {" 1", 10, std::nullopt},
        {" -1", std::numeric_limits<std::uint64_t>::max(), std::nullopt},
        {"1 ", 10, std::nullopt},
        {"ff", 255, std::nullopt},
        {"0x", 10, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tools::parseNumber(c.text, c.max), c.value) << '"' << c.text << '"';
}

} // namespace
