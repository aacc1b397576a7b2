// The text forms of voltages, times and pins in family-file sources.
#include "tools/rez/devcode_text.h"

#include <gtest/gtest.h>

namespace {

using namespace tools;

TEST(DevCodeText, Times)
{
    struct Case { const char* text; std::uint16_t unit, amount; };
    for (const Case c : {Case{"250us", 0, 250}, Case{"99.9ms", 1, 999}, Case{"0.3s", 2, 3}, Case{"10.0ms", 1, 100},
                         Case{"6553.5s", 2, 65535}}) {
        std::uint16_t unit = 9, amount = 9;
        ASSERT_TRUE(parseTime(c.text, unit, amount)) << c.text;
        EXPECT_EQ(unit, c.unit) << c.text;
        EXPECT_EQ(amount, c.amount) << c.text;
        EXPECT_EQ(timeText(unit, amount), c.text);
    }
    for (const char* bad : {"2.5us", "1.25ms", "6553.6s", "-1us", "5", "ms", "1.ms", "0x10us"}) {
        std::uint16_t unit = 9, amount = 9;
        EXPECT_FALSE(parseTime(bad, unit, amount)) << bad;
    }
}

TEST(DevCodeText, Voltages)
{
    EXPECT_EQ(parseVoltage("5.00V"), 500);
    EXPECT_EQ(parseVoltage("5V"), 500);
    EXPECT_EQ(parseVoltage("12.5V"), 1250);
    EXPECT_EQ(parseVoltage("-0.50V"), -50);
    EXPECT_EQ(voltageText(-50), "-0.50V");
    EXPECT_EQ(voltageText(2450), "24.50V");
    for (const char* bad : {"5.001V", "5.00", "V", "327.68V", "1.2.3V"})
        EXPECT_EQ(parseVoltage(bad), std::nullopt) << bad;
    EXPECT_EQ(parseChannel("VHH1B"), 2);
    EXPECT_EQ(parseChannel("vcc"), std::nullopt);
}

TEST(DevCodeText, Pins)
{
    EXPECT_EQ(parsePinList("1,28,-"), (std::vector<std::uint8_t>{0, 27, 252}));
    EXPECT_EQ(pinListText({0, 27, 252}), "1,28,-");
    EXPECT_EQ(parsePinList(""), std::vector<std::uint8_t>{});
    for (const char* bad : {"0", "257", "253", "1,,2", "x"})
        EXPECT_EQ(parsePinList(bad), std::nullopt) << bad;
}

} // namespace
