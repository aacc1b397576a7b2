#include "buffers/fileio_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using namespace buffers;

std::uint32_t get32(const std::array<std::uint8_t, 106>& b, std::size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

TEST(FileIOOptionsRecord, FieldsLittleEndianAtTheirOffsets)
{
    FileIOOptionsT o;
    o.fileName = "/data/rom.hex";
    o.fileAddress = 0x11223344;
    o.bufferAddress = 0x55667788;
    o.size = 0x99AABBCC;
    o.format = FIO_FMT_TEK_HEX;
    o.fileLane = FIO_LANE_2OF4;
    o.bufferLane = FIO_LANE_4OF4;
    o.clearOption = FIO_CLEAR_FF;
    std::array<std::uint8_t, 106> b{};
    std::string why;
    ASSERT_TRUE(encodeFileIOOptions(o, b, why));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data())), o.fileName);
    struct Field { std::size_t offset; std::uint32_t value; };
    const Field fields[] = {{80, o.fileAddress}, {84, o.bufferAddress}, {88, o.size},
                            {92, o.format},      {96, o.fileLane},      {100, o.bufferLane}};
    for (const auto& f : fields)
        EXPECT_EQ(get32(b, f.offset), f.value) << f.offset;
    EXPECT_EQ(b[104] | b[105] << 8, 3);
    FileIOOptionsT back;
    ASSERT_TRUE(decodeFileIOOptions(b, back));
    EXPECT_EQ(back.fileName, o.fileName);
    EXPECT_EQ(back.size, o.size);
    EXPECT_EQ(back.clearOption, o.clearOption);
}

TEST(FileIOOptionsRecord, NamesEndAtByte79)
{
    std::array<std::uint8_t, 106> b{};
    b.fill('A');
    for (std::size_t i = 80; i < 106; ++i)
        b[i] = 0;
    FileIOOptionsT o;
    ASSERT_TRUE(decodeFileIOOptions(b, o));
    EXPECT_EQ(o.fileName, std::string(79, 'A'));
    std::array<std::uint8_t, 106> e{};
    std::string why;
    ASSERT_TRUE(encodeFileIOOptions(o, e, why));
    EXPECT_EQ(e[78], 'A');
    EXPECT_EQ(e[79], 0);
}

TEST(FileIOOptionsRecord, ALongerPathIsRefusedByNameAndNothingWritten)
{
    for (const std::size_t length : {80u, 200u}) {
        FileIOOptionsT o;
        o.fileName = "/data/" + std::string(length - 6, 'B');
        std::array<std::uint8_t, 106> e{};
        e.fill(0x5A);
        std::string why;
        EXPECT_FALSE(encodeFileIOOptions(o, e, why)) << length;
        EXPECT_NE(why.find(o.fileName), std::string::npos) << why;
        EXPECT_TRUE(std::all_of(e.begin(), e.end(), [](std::uint8_t b) { return b == 0x5A; }));
    }
}

TEST(FileIOOptionsRecord, OutOfRangeFieldsRefusedAndOldRecordKept)
{
    struct Bad { std::size_t offset; std::uint8_t value; };
    const Bad cases[] = {{92, 7}, {96, 9}, {100, 7}, {104, 4}};
    for (const auto& c : cases) {
        std::array<std::uint8_t, 106> b{};
        b[0] = 'x';
        b[c.offset] = c.value;
        FileIOOptionsT o;
        o.fileName = "kept";
        o.size = 42;
        EXPECT_FALSE(decodeFileIOOptions(b, o)) << c.offset;
        EXPECT_EQ(o.fileName, "kept");
        EXPECT_EQ(o.size, 42u);
    }
}

} // namespace
