// The option record, option block and kernel header land every field at its offset.
#include "framework/streams/ipstream.h"
#include "framework/streams/opstream.h"
#include "programmer/records/kernel_header.h"
#include "programmer/records/option_records.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace programmer;

void putU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void putU16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v)
{
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// Distinct values in every field, and the bytes written by hand from the record's table.
OptionRecordT sampleRecord(std::uint32_t seed)
{
    OptionRecordT r;
    r.checkMask = seed + 1;
    r.radioMask = seed + 2;
    r.numMask = seed + 3;
    r.checkValues = seed + 4;
    for (std::uint32_t i = 0; i < kOptionItems; ++i) {
        r.num[i] = seed + 0x1000 + i;
        r.radio[i] = static_cast<std::uint16_t>(seed + 0x200 + i);
    }
    return r;
}

std::vector<std::uint8_t> sampleRecordBytes(std::uint32_t seed)
{
    std::vector<std::uint8_t> b(kOptionRecordSize);
    for (std::uint32_t i = 0; i < 4; ++i)
        putU32(b, 4 * i, seed + 1 + i);
    for (std::uint32_t i = 0; i < kOptionItems; ++i) {
        putU32(b, 16 + 4 * i, seed + 0x1000 + i);
        putU16(b, 144 + 2 * i, static_cast<std::uint16_t>(seed + 0x200 + i));
    }
    return b;
}

TEST(OptionRecords, RecordFieldsAtTheirOffsets)
{
    const auto bytes = encodeOptionRecord(sampleRecord(0x10));
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), sampleRecordBytes(0x10));
    OptionRecordT back;
    std::string error;
    ASSERT_TRUE(decodeOptionRecord(bytes, back, error)) << error;
    EXPECT_EQ(back, sampleRecord(0x10));
}

TEST(OptionRecords, BlockPutsTheMenuMaskFirst)
{
    OptionBlockT block{0xA1B2C3D4, sampleRecord(0x20)};
    std::vector<std::uint8_t> want(4);
    putU32(want, 0, 0xA1B2C3D4);
    const auto rec = sampleRecordBytes(0x20);
    want.insert(want.end(), rec.begin(), rec.end());
    const auto bytes = encodeOptionBlock(block);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), want);
    OptionBlockT back;
    std::string error;
    ASSERT_TRUE(decodeOptionBlock(bytes, back, error)) << error;
    EXPECT_EQ(back, block);
}

TEST(OptionRecords, BlocksOfAnotherSizeAreRefusedAndTheRecordKept)
{
    const OptionRecordT kept = sampleRecord(7);
    struct Case { std::size_t size; bool block; };
    for (const Case c : {Case{207, false}, Case{209, false}, Case{211, true}, Case{213, true}}) {
        std::vector<std::uint8_t> bytes(c.size, 0x55);
        std::string error;
        if (c.block) {
            OptionBlockT b{1, kept};
            EXPECT_FALSE(decodeOptionBlock(bytes, b, error));
            EXPECT_EQ(b.options, kept);
        } else {
            OptionRecordT r = kept;
            EXPECT_FALSE(decodeOptionRecord(bytes, r, error));
            EXPECT_EQ(r, kept);
        }
        EXPECT_NE(error.find(std::to_string(c.size)), std::string::npos) << error;
    }
}

TEST(KernelHeader, FieldsAtTheirOffsetsAndTheSpareBytesSurvive)
{
    std::vector<std::uint8_t> bytes(kKernelHeaderSize);
    for (std::size_t i = 0; i < 6; ++i)
        putU16(bytes, 2 * i, static_cast<std::uint16_t>(0x0101 * (i + 1)));
    for (std::size_t i = 0; i < kKernelHeaderSpare; ++i)
        bytes[12 + i] = static_cast<std::uint8_t>(0xE0 + i);
    putU32(bytes, 28, 0xCAFEF00D);
    const auto rec = sampleRecordBytes(0x30);
    std::copy(rec.begin(), rec.end(), bytes.begin() + 32);

    framework::ipstream is(bytes);
    KernelHeaderT h;
    readKernelHeader(is, h);
    ASSERT_TRUE(is.ok()) << is.error();
    EXPECT_EQ(is.remaining(), 0u);
    EXPECT_EQ(h.varCount, 0x0101);
    EXPECT_EQ(h.bufferCount, 0x0202);
    EXPECT_EQ(h.listCount, 0x0303);
    EXPECT_EQ(h.pinCount, 0x0404);
    EXPECT_EQ(h.functionCount, 0x0505);
    EXPECT_EQ(h.cfunCount, 0x0606);
    EXPECT_EQ(h.spare[0], 0xE0);
    EXPECT_EQ(h.spare[15], 0xEF);
    EXPECT_EQ(h.options.menuMask, 0xCAFEF00Du);
    EXPECT_EQ(h.options.options, sampleRecord(0x30));

    framework::opstream os;
    writeKernelHeader(os, h);
    EXPECT_EQ(os.bytes(), bytes);
}

} // namespace
