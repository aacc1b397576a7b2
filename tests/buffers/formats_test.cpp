#include "fileio_fixture.h"

#include "buffers/formats/hp64000.h"

namespace {

using namespace buffers;
using namespace testing_fileio;

struct LoadCase {
    const char* what;
    std::uint32_t format;
    std::string file;
    std::uint32_t fileAddress;
    int result;
    std::uint32_t at; // where the expected bytes start in the buffer
    Bytes expect;
    std::vector<std::string> errors; // log lines of kind 3
};

class RecordFormats : public FileIOTest {
protected:
    void run(const LoadCase& c)
    {
        SCOPED_TRACE(c.what);
        services.clear();
        fillBuffer(0xEE);
        writeFile("in.txt", c.file);
        EXPECT_EQ(load("in.txt", with(c.format, c.fileAddress, 0, 0x100000)), c.result);
        EXPECT_EQ(bytes(static_cast<std::int32_t>(c.at), static_cast<std::int32_t>(c.expect.size())), c.expect);
        EXPECT_EQ(services.logLines(LogKind::Error), c.errors);
        EXPECT_FALSE(tempImageLeft());
    }
};

const std::string kIntelEnd = ":00000001FF";

TEST_F(RecordFormats, EdgeCases)
{
    const std::string s255 = ":FF000000" + [] {
        std::string d;
        unsigned sum = 0xFF;
        for (int i = 0; i < 255; ++i) {
            d += "5a";
            sum += 0x5A;
        }
        char cs[3];
        std::snprintf(cs, sizeof cs, "%02x", (-sum) & 0xFF);
        return d + cs;
    }();
    const LoadCase cases[] = {
        {"Intel 04 then data", FIO_FMT_INTEL_HEX, ":020000040001F9\r\n:01001000AB44\r\n" + kIntelEnd, 0x10000, 1, 0x10, {0xAB}, {}},
        {"Intel 02 adds to 04", FIO_FMT_INTEL_HEX,
         ":020000040001F9\r\n:020000021000EC\r\n:01001000CD22\r\n" + kIntelEnd, 0x10000, 1, 0x10010, {0xCD}, {}},
        {"Intel data record", FIO_FMT_INTEL_HEX, ":0300300002337A1E\r\n", 0, 1, 0x30, {0x02, 0x33, 0x7A}, {}},
        {"Intel checksum", FIO_FMT_INTEL_HEX, ":0300300002337A1F\r\n", 0, 0, 0x30, {0xEE}, {"Record checksum error !"}},
        {"Intel count 255, lower case", FIO_FMT_INTEL_HEX, s255 + "\n", 0, 1, 0, Bytes(255, 0x5A), {}},
        {"Intel no final line end", FIO_FMT_INTEL_HEX, "junk:0300300002337A1E", 0, 1, 0x30, {0x02, 0x33, 0x7A}, {}},
        {"Intel other type goes on", FIO_FMT_INTEL_HEX, ":0400000300001000E9\r\n:0300300002337A1E\r\n", 0, 1, 0x30,
         {0x02, 0x33, 0x7A}, {" record = 3"}},
        {"Intel below the file address skipped, straddling cut", FIO_FMT_INTEL_HEX,
         ":1000F000000102030405060708090A0B0C0D0E0F88\r\n:1000F800101112131415161718191A1B1C1D1E1F80\r\n", 0x100, 1, 0,
         {0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F, 0xEE}, {}},
        {"Intel past 16 MB skipped", FIO_FMT_INTEL_HEX, ":020000040100F9\r\n:01000000AB54\r\n", 0, 1, 0, {0xEE}, {}},
        {"Intel gap filled with blank", FIO_FMT_INTEL_HEX, ":01001000AB44\r\n", 0, 1, 0x0E, {0xEE, 0xEE, 0xAB}, {}},
        {"Motorola text before, S9 ends", FIO_FMT_MOTOROLA_S,
         "hello\r\nS1060010AABBCCB8\r\nS9030000FC\r\nS1060020AABBCCA8\r\n", 0, 1, 0x10, {0xAA, 0xBB, 0xCC}, {}},
        {"Motorola S0 and S5 ignored", FIO_FMT_MOTOROLA_S,
         "S00600004844521B\r\nS1060010aabbccb8\r\nS5030001FB", 0, 1, 0x10, {0xAA, 0xBB, 0xCC}, {}},
        {"MOS end record ends", FIO_FMT_MOS_TECH, ";0300200102030029\r\n;0000010001\r\n;0300300102030039\r\n", 0, 1, 0x20,
         {1, 2, 3, 0xEE}, {}},
        {"MOS not followed by its mark", FIO_FMT_MOS_TECH, ";0300200102030029\r\n;;x\r\n", 0, 0, 0x20, {1, 2, 3},
         {"x"}},
        {"Tektronix record and end", FIO_FMT_TEK_HEX, "/0040020612340A\r\n/00000000\r\n", 0, 1, 0x40, {0x12, 0x34}, {}},
        {"Tektronix long end record", FIO_FMT_TEK_HEX, "/0040020612340A\r\n/0000000000\r\n", 0, 1, 0x40, {0x12, 0x34}, {}},
        {"Tektronix header checksum", FIO_FMT_TEK_HEX, "/0040020712340A\r\n", 0, 0, 0x40, {0xEE}, {"Record checksum error !"}},
        {"straight hex with blanks", FIO_FMT_STRAIGHT_HEX, "01 02 0a\r\n", 0, 1, 0, {1, 2, 0x0A, 0xEE}, {}},
        {"straight hex from the file address", FIO_FMT_STRAIGHT_HEX, "010203\r\n0405", 2, 1, 0, {3, 4, 5, 0xEE}, {}},
        {"straight hex G", FIO_FMT_STRAIGHT_HEX, "0102\r\n0G02\r\n", 0, 0, 0, {1, 2, 0xEE}, {"Unexpected code reached !"}},
        {"straight hex G late", FIO_FMT_STRAIGHT_HEX, "0102030G\r\n", 0, 0, 0, {0xEE}, {"Unexpected code reached !"}},
        {"straight hex odd", FIO_FMT_STRAIGHT_HEX, "010\r\n", 0, 0, 0, {0xEE}, {"Record length error !"}},
    };
    for (const auto& c : cases)
        run(c);
}

TEST_F(RecordFormats, SixteenBitFormatsStopAt64K)
{
    for (std::uint32_t format : {FIO_FMT_MOS_TECH, FIO_FMT_TEK_HEX}) {
        services.clear();
        std::filesystem::remove(path("out.txt"));
        buffer.resize(0x20000);
        ASSERT_EQ(save("out.txt", with(format, 0, 0xFFC0, 0x100)), 1);
        const std::string text = readFile("out.txt");
        const char mark = format == FIO_FMT_MOS_TECH ? ';' : '/';
        EXPECT_EQ(std::count(text.begin(), text.end(), mark), 3) << text;
        EXPECT_NE(text.find(format == FIO_FMT_MOS_TECH ? ";20FFC0" : "/FFC020"), std::string::npos);
        EXPECT_NE(text.find(format == FIO_FMT_MOS_TECH ? ";20FFE0" : "/FFE020"), std::string::npos);
        const std::string end = format == FIO_FMT_MOS_TECH ? ";0000020002\r\n" : "/00000000\r\n";
        EXPECT_EQ(text.substr(text.size() - end.size()), end);
        EXPECT_EQ(services.boxes(ui::kBoxInformation).size(), 1u);
        EXPECT_EQ(services.boxes(ui::kBoxInformation)[0], format == FIO_FMT_MOS_TECH
                                                               ? "MOS Technology hex file can be 64 KB maximum !"
                                                               : "Tektronic hex file can be 64 KB maximum !");
    }
}

Bytes absFile(std::initializer_list<Bytes> records)
{
    Bytes f = {'h', 'a', 'n', 'd', ' ', 'b', 'u', 'i', 'l', 't', 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 0, 8, 0, 8, 0x12, 0x34, 0, 0};
    for (const auto& r : records)
        f.insert(f.end(), r.begin(), r.end());
    return f;
}

TEST_F(RecordFormats, Hp64000WrittenAndReadBack)
{
    buffer.resize(0x2000);
    Bytes data(300);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>(i * 7);
    buffer.write(data.data(), 0x1234, 300);
    ASSERT_EQ(save("out.abs", with(FIO_FMT_HP64000ABS, 0, 0x1234, 300)), 1);
    const std::string f = readFile("out.abs");
    ASSERT_EQ(f.size(), 28u + 8 + 250 + 8 + 50);
    EXPECT_EQ(f.substr(0, 18), "Dravnel-48 1994/95");
    EXPECT_EQ(f.substr(18, 10), std::string("\x00\x07\x00\x08\x00\x08\x12\x34\x00\x00", 10));
    EXPECT_EQ(f.substr(28, 8), std::string("\x00\xFF\x00\xFA\x12\x34\x00\x00", 8));
    EXPECT_EQ(f.substr(28 + 258, 8), std::string("\x00\x37\x00\x32\x13\x2E\x00\x00", 8));
    fillBuffer(0);
    ASSERT_EQ(load("out.abs", with(FIO_FMT_HP64000ABS, 0x1234, 0x1234, 0x1000)), 1);
    EXPECT_EQ(bytes(0x1234, 300), data);
    EXPECT_EQ(services.logLines(LogKind::Detail)[0], "Dravnel-48 1994/95");
}

TEST_F(RecordFormats, Hp64000FromHandBuiltBytes)
{
    const Bytes below = {0, 7, 0, 2, 0x00, 0x10, 0, 0, 0xA1, 0xA2};        // at 0x10, below the file address
    const Bytes straddling = {0, 8, 0, 3, 0x00, 0x1F, 0, 0, 0xB1, 0xB2, 0xB3}; // 0x1F to 0x21
    const Bytes high = {0, 6, 0, 1, 0x00, 0x00, 0x01, 0x00, 0xC1};           // at 0x01000000
    writeFile("in.abs", absFile({below, straddling, high}));
    fillBuffer(0xEE);
    ASSERT_EQ(load("in.abs", with(FIO_FMT_HP64000ABS, 0x20, 0, 0x100)), 1);
    EXPECT_EQ(bytes(0, 3), (Bytes{0xB2, 0xB3, 0xEE}));
    EXPECT_EQ(services.logLines(LogKind::Detail),
              (std::vector<std::string>{"hand built", "Data bus width   : 8", "Data width base  : 8",
                                        "Transfer address : 1234h"}));
}

} // namespace

namespace {

using namespace buffers;
using namespace testing_fileio;

TEST_F(RecordFormats, IntelBelowOneMegabyteWritesSegmentRecords)
{
    const Bytes data = {0x11, 0x22, 0x33, 0x44};
    buffer.resize(0x20000);
    buffer.write(data.data(), 0xFFFE, 4);
    ASSERT_EQ(save("out.hex", with(FIO_FMT_INTEL_HEX, 0, 0xFFFE, 4)), 1);
    EXPECT_EQ(readFile("out.hex"), ":020000020000FC\r\n:02FFFE001122CE\r\n:020000021000EC\r\n:02000000334487\r\n:00000001FF");
}

} // namespace
