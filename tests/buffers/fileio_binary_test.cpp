#include "fileio_fixture.h"

#include "services/message_tables.h"

#include <numeric>
#include <sstream>

namespace {

using namespace buffers;
using namespace testing_fileio;

Bytes sequence(std::size_t n, std::uint8_t first = 1)
{
    Bytes b(n);
    std::iota(b.begin(), b.end(), first);
    return b;
}

TEST_F(FileIOTest, BinaryLanes)
{
    struct Case {
        const char* what;
        std::uint32_t fileLane, bufferLane;
        std::size_t fileBytes;
        Bytes expect; // buffer bytes 0.. over a buffer of 0xEE
    };
    const Case cases[] = {
        {"2 of 2 into all", FIO_LANE_2OF2, FIO_LANE_ALL, 7, {2, 4, 6, 0xEE}},
        {"all into 1 of 2", FIO_LANE_ALL, FIO_LANE_1OF2, 4, {1, 0xEE, 2, 0xEE, 3, 0xEE, 4, 0xEE, 0xEE}},
        {"3 of 4 into 2 of 4", FIO_LANE_3OF4, FIO_LANE_2OF4, 11, {0xEE, 3, 0xEE, 0xEE, 0xEE, 7, 0xEE, 0xEE, 0xEE, 11, 0xEE}},
    };
    for (const auto& c : cases) {
        fillBuffer(0xEE);
        writeFile("in.bin", sequence(c.fileBytes));
        ASSERT_EQ(load("in.bin", [&](FileIOOptionsT& o) {
                      with(FIO_FMT_BINARY)(o);
                      o.fileLane = c.fileLane;
                      o.bufferLane = c.bufferLane;
                  }),
                  1)
            << c.what;
        EXPECT_EQ(bytes(0, static_cast<std::int32_t>(c.expect.size())), c.expect) << c.what;
    }
}

TEST_F(FileIOTest, BinarySaveOfOneLane)
{
    buffer.write(sequence(10, 0).data(), 0, 10);
    ASSERT_EQ(save("out.bin", [](FileIOOptionsT& o) {
                  with(FIO_FMT_BINARY, 0, 0, 10)(o);
                  o.bufferLane = FIO_LANE_3OF4;
              }),
              1);
    EXPECT_EQ(readFile("out.bin"), std::string("\x02\x06", 2));
    EXPECT_EQ(services.boxes(ui::kBoxInformation), std::vector<std::string>{"Write completed,2 (2) bytes written !"});
}

TEST_F(FileIOTest, BinaryLoadAtTheSixteenMegabyteLimit)
{
    writeFile("in.bin", sequence(0x100));
    ASSERT_EQ(load("in.bin", with(FIO_FMT_BINARY, 0, 0xFFFFF0, 0x100)), 1);
    EXPECT_EQ(buffer.size(), 0x1000000);
    EXPECT_EQ(bytes(0xFFFFF0, 0x10), sequence(0x10));
    EXPECT_EQ(services.boxes(ui::kBoxInformation), std::vector<std::string>{"Read completed,16 (10) bytes read !"});

    // An address at or past the limit reads nothing.
    services.clear();
    ASSERT_EQ(load("in.bin", with(FIO_FMT_BINARY, 0, 0x1000000, 0x100)), 1);
    EXPECT_EQ(buffer.size(), 0x1000000);
    EXPECT_EQ(services.boxes(ui::kBoxInformation), std::vector<std::string>{"Read completed,0 (0) bytes read !"});
}

TEST_F(FileIOTest, BinaryLoadAtAHugeAddressReadsNothing)
{
    writeFile("in.bin", sequence(0x100));
    for (std::uint32_t address : {0x1000000u, 0xFFFFFFF0u, 0x80000000u}) {
        ASSERT_EQ(load("in.bin", with(FIO_FMT_BINARY, 0, address, 0x100)), 1);
        EXPECT_EQ(buffer.size(), 64 * 1024) << address;
    }
}

TEST_F(FileIOTest, BinaryLoadFillsALargerBufferToItsEnd)
{
    buffer.resize(0x1400000);
    writeFile("in.bin", sequence(0x100));
    ASSERT_EQ(load("in.bin", with(FIO_FMT_BINARY, 0, 0x13FFF80, 0x100)), 1);
    EXPECT_EQ(buffer.size(), 0x1400000);
    EXPECT_EQ(bytes(0x13FFF80, 0x80), sequence(0x80));
}

TEST_F(FileIOTest, BinaryLoadPastTheBufferGrowsIt)
{
    writeFile("in.bin", sequence(0x20));
    ASSERT_EQ(load("in.bin", with(FIO_FMT_BINARY, 4, 0xFFF0, 0x100)), 1);
    EXPECT_EQ(buffer.size(), 0x10000 + 0xC);
    EXPECT_EQ(bytes(0xFFF0, 0x1C), sequence(0x1C, 5));
}

TEST_F(FileIOTest, FileAddressPastTheEndIsRefused)
{
    writeFile("in.bin", sequence(0x20));
    fillBuffer(0x5A);
    buffer.modified = 0;
    EXPECT_EQ(load("in.bin", with(FIO_FMT_BINARY, 0x21, 0, 0x100)), 0);
    EXPECT_EQ(services.boxes(ui::kBoxError),
              (std::vector<std::string>{"The file address must be less the file size (32,20) !", "File read incomplete !"}));
    EXPECT_EQ(buffer.modified, 0u);
    EXPECT_EQ(bytes(0, 4), Bytes(4, 0x5A));
}

TEST_F(FileIOTest, ClearBeforeLoad)
{
    struct Case { const char* what; std::uint16_t width; std::uint32_t blankIsFF; std::uint16_t clear; Bytes expect; };
    const Case cases[] = {
        {"12-bit FF", 12, 1, FIO_CLEAR_FF, {0xFF, 0x0F, 0xFF, 0x0F}},
        {"4-bit blank FF", 4, 1, FIO_CLEAR_BLANK, {0x0F, 0x0F, 0x0F, 0x0F}},
        {"8-bit blank 00", 8, 0, FIO_CLEAR_BLANK, {0, 0, 0, 0}},
        {"16-bit 00", 16, 1, FIO_CLEAR_00, {0, 0, 0, 0}},
        {"width 0", 0, 1, FIO_CLEAR_FF, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"none", 8, 1, FIO_CLEAR_NONE, {0x77, 0x77, 0x77, 0x77}},
    };
    for (const auto& c : cases) {
        TBuffer b(1000, 1);
        BufRangeT r;
        r.end = 999;
        r.fillValue = 0x77;
        b.fill(r, 0);
        FileIOOptionsT o;
        o.size = 999; // the last byte stays
        FileIO io(&o, &b, c.blankIsFF, c.width);
        io.clearBuffer(c.clear);
        Bytes got(4);
        b.read(got.data(), 0, 4);
        EXPECT_EQ(got, c.expect) << c.what;
        EXPECT_EQ(b.getByte(999), 0x77) << c.what;
    }
}

TEST_F(FileIOTest, ProjectStreamsRoundTripAfterAPrefix)
{
    struct Case { std::int32_t size; };
    for (const Case c : {Case{100000}, Case{20 * 1024 * 1024}}) {
        TBuffer src(c.size, 16);
        Bytes data(static_cast<std::size_t>(c.size));
        for (std::size_t i = 0; i < data.size(); ++i)
            data[i] = static_cast<std::uint8_t>(i * 131 + (i >> 12));
        src.write(data.data(), 0, c.size);
        const std::string prefix(711, 'P');
        const std::string tail(300, 'T');
        std::stringstream stream;
        stream << prefix;
        FileIOOptionsT o;
        FileIO writer(&o, &src, 1, 8);
        ASSERT_EQ(writer.writeBinary(stream, 0), 1);
        stream << tail;

        TBuffer dst(c.size, 16);
        FileIO reader(&o, &dst, 1, 8);
        std::string head(711, '\0');
        stream.seekg(0);
        stream.read(head.data(), 711);
        ASSERT_EQ(reader.readBinary(stream, 0), 1);
        std::string after(300, '\0');
        stream.read(after.data(), 300);
        EXPECT_EQ(head, prefix);
        EXPECT_EQ(after, tail);
        EXPECT_EQ(stream.peek(), std::char_traits<char>::eof());
        Bytes back(data.size());
        dst.read(back.data(), 0, c.size);
        EXPECT_TRUE(back == data) << c.size;
        EXPECT_TRUE(services.boxes(ui::kBoxInformation).empty());
    }
}

} // namespace
