// Voltages and DAC codes, and the values variables evaluate to.
#include "programmer/devcode/var.h"
#include "programmer/devcode/voltage.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace programmer;

// Voltages are in hundredths of a volt. On channel 0 a code step is 0.05 V, so 500 gives 100. On
// channel 1 a step is 0.1 V above an offset of 13, so 1250 gives 125 + 13 = 138, and code 13 reads
// back as 0.
TEST(Voltage, CodesAndVoltages)
{
    EXPECT_EQ(voltageCode(500, 0), 100);
    EXPECT_EQ(voltageCode(1250, 1), 138);
    EXPECT_EQ(voltageCode(2100, 3), 230);
    EXPECT_EQ(voltageCode(0, 3), 0);
    EXPECT_EQ(voltageCode(2450, 1), 258); // not limited to a byte
    EXPECT_EQ(codeVoltage(13, 1), 0);
    EXPECT_EQ(codeVoltage(138, 1), 1250);
    EXPECT_EQ(codeVoltage(100, 0), 500);
    // The float form takes volts and drops a fraction of a step: 4.999 / 0.05 is 99.98 and gives
    // 99. 4.10 has no exact binary form, yet it must not slip to 81.
    EXPECT_EQ(voltageCodeOfFloat(4.999, 0), 99);
    EXPECT_EQ(voltageCodeOfFloat(4.10, 0), 82);
}

TEST(Voltage, FloatFormAgreesWithTheIntegerFormEverywhere)
{
    for (int v = 0; v <= 2500; ++v)
        for (std::int16_t ch = 0; ch < 4; ++ch) {
            const int want = voltageCode(static_cast<std::int16_t>(v), ch);
            ASSERT_EQ(voltageCodeOfFloat(static_cast<float>(v) * 0.01f, ch), want) << v << " on " << ch;
            ASSERT_EQ(voltageCodeOfFloat(v * 0.01, ch), want) << v << " on " << ch;
        }
}

TEST(VariableEvaluate, Table)
{
    // By these rows unit 0 multiplies by 1, unit 1 by 100 and unit 2 by 100000. 65535 x 100000
    // exceeds 32 bits and stops at the maximum. A voltage adds its last argument to the DAC code,
    // 100 - 2 = 98, and is held within 0 to 255, so 258 becomes 255.
    struct Case { const char* name; TVar var; std::int32_t value; };
    const Case cases[] = {
        {"3 s", TVar::time(0, 0, 2, 3), 300000},
        {"250 us", TVar::time(0, 0, 0, 250), 250},
        {"99.9 ms", TVar::time(0, 0, 1, 999), 99900},
        {"65535 s saturates", TVar::time(0, 0, 2, 65535), std::numeric_limits<std::int32_t>::max()},
        {"5 V, -2", TVar::voltage(0, 0, 500, 0, -2), 98},
        {"0 V, -1", TVar::voltage(0, 0, 0, 0, -1), 0},
        {"24.5 V on VHH1A", TVar::voltage(0, 0, 2450, 1, 0), 255},
        {"number", TVar::number(0, 0, -123456), -123456},
    };
    for (Case c : cases)
        EXPECT_EQ(c.var.evaluate(), c.value) << c.name;
}

TEST(VariableRecord, OtherKindsHoldZero)
{
    // An unknown kind is accepted, but its last four bytes are not kept.
    const std::uint8_t record[kVarRecordSize] = {7, 0, 3, 0, 1, 0, 0x11, 0x22, 0x33, 0x44};
    TVar v;
    std::string error;
    ASSERT_TRUE(TVar::fromRecord(std::span<const std::uint8_t, kVarRecordSize>(record), v, error));
    EXPECT_EQ(v.kind, 7);
    EXPECT_EQ(v.parameter, 0);
    EXPECT_EQ(v.evaluate(), 0);
}

// Kind 1 has its unit at byte 6. Kind 0 has its channel at byte 8, read as a signed byte, so 0xFF
// is -1.
TEST(VariableRecord, BadUnitOrChannelIsRefused)
{
    struct Case { const char* name; std::uint8_t record[kVarRecordSize]; const char* text; };
    const Case cases[] = {
        {"unit 3", {1, 0, 0, 0, 0, 0, 3, 0, 1, 0}, "time unit 3"},
        {"channel 4", {0, 0, 0, 0, 0, 0, 0xF4, 1, 4, 0}, "DAC channel 4"},
        {"channel -1", {0, 0, 0, 0, 0, 0, 0xF4, 1, 0xFF, 0}, "DAC channel -1"},
    };
    for (const Case& c : cases) {
        // The old value 42 shows that a refused record leaves the variable's parameter alone.
        TVar v = TVar::number(9, 1, 42);
        std::string error;
        EXPECT_FALSE(TVar::fromRecord(std::span<const std::uint8_t, kVarRecordSize>(c.record), v, error)) << c.name;
        EXPECT_NE(error.find(c.text), std::string::npos) << error;
        EXPECT_EQ(v.parameter, 42) << c.name;
    }
}

} // namespace
