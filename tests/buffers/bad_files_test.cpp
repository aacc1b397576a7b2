#include "fileio_fixture.h"

namespace {

using namespace buffers;
using namespace testing_fileio;

struct BadFile {
    const char* what;
    std::uint32_t format;
    std::string file;
    const char* error;  // the one log line of kind 3
    bool keepsFirst;    // a good record at 0x10 comes first and stays
};

class BadFiles : public FileIOTest {};

std::string hp(std::initializer_list<std::uint8_t> records)
{
    std::string f("creator\0\0\0\0\0\0\0\0\0\0\0\0\x07\x00\x08\x00\x08\x00\x00\x00\x00", 28);
    f += std::string("\x00\x06\x00\x01\x00\x10\x00\x00\xAB", 9); // one byte at 0x10
    for (std::uint8_t b : records)
        f += static_cast<char>(b);
    return f;
}

TEST_F(BadFiles, ReportedKeptAndCleanedUp)
{
    const std::string intel0x10 = ":01001000AB44\r\n";
    const std::string s0x10 = "S1040010AB40\r\n";
    const BadFile cases[] = {
        {"a 100 KB line", FIO_FMT_INTEL_HEX, intel0x10 + ":" + std::string(100 * 1024, '0') + "\r\n", "Record length error !", true},
        {"Intel 02 with count 0", FIO_FMT_INTEL_HEX, intel0x10 + ":00000002FE\r\n", "Record length error !", true},
        {"Intel length", FIO_FMT_INTEL_HEX, intel0x10 + ":0100100AB44\r\n", "Record length error !", true},
        {"Intel non-hex digit", FIO_FMT_INTEL_HEX, intel0x10 + ":01001000AG44\r\n", "Unexpected code reached !", true},
        {"S record with count 1", FIO_FMT_MOTOROLA_S, s0x10 + "S101FE\r\n", "Record length error !", true},
        {"S record checksum", FIO_FMT_MOTOROLA_S, s0x10 + "S1040010AB41\r\n", "Record checksum error !", true},
        {"first S record checksum", FIO_FMT_MOTOROLA_S, "header line\r\nS1040010AB41\r\n" + s0x10, "Record checksum error !", false},
        {"first S record length", FIO_FMT_MOTOROLA_S, "S101FE\r\n" + s0x10, "Record length error !", false},
        {"Motorola without S records", FIO_FMT_MOTOROLA_S, "no records\r\nhere\r\n", "Wrong file format or file is corrupt !", false},
        {"binary junk as Motorola", FIO_FMT_MOTOROLA_S, std::string("\x01\xFFS\x00\x9A", 5), "Wrong file format or file is corrupt !", false},
        {"MOS length", FIO_FMT_MOS_TECH, ";010010AB00BC\r\n;010020AB00C", "Record length error !", true},
        {"Tektronix data checksum", FIO_FMT_TEK_HEX, "/00100102AB15\r\n/00200103AB16\r\n", "Record checksum error !", true},
        {"HP n > L - 5", FIO_FMT_HP64000ABS, hp({0x00, 0x06, 0x00, 0x02, 0x00, 0x20, 0x00, 0x00, 0xCD}), "Record length error !", true},
        {"HP length word over 0x100", FIO_FMT_HP64000ABS, hp({0x01, 0x01}), "Record length error !", true},
        {"HP short record", FIO_FMT_HP64000ABS, hp({0x00, 0x06, 0x00, 0x01}), "Unexpected end of file reached !", true},
        {"a 27-byte HP file", FIO_FMT_HP64000ABS, std::string(27, '\0'), "Unexpected end of file reached !", false},
        {"an empty file", FIO_FMT_HP64000ABS, "", "Unexpected end of file reached !", false},
        {"binary junk as HP", FIO_FMT_HP64000ABS, std::string(40, '\x5A'), "Unexpected code reached !", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        services.clear();
        fillBuffer(0xEE);
        writeFile("bad.dat", c.file);
        EXPECT_EQ(load("bad.dat", with(c.format, 0, 0, 0x100)), 0);
        EXPECT_EQ(services.logLines(LogKind::Error), std::vector<std::string>{c.error});
        EXPECT_EQ(services.boxes(ui::kBoxError), std::vector<std::string>{"File read incomplete !"});
        EXPECT_EQ(bytes(0x10, 2), (Bytes{static_cast<std::uint8_t>(c.keepsFirst ? 0xAB : 0xEE), 0xEE}));
        EXPECT_FALSE(tempImageLeft());
    }
}

TEST_F(BadFiles, ADirectoryIsNoFile)
{
    std::filesystem::create_directory(path("dir"));
    fillBuffer(0xEE);
    buffer.modified = 0;
    EXPECT_EQ(load("dir", with(FIO_FMT_INTEL_HEX)), 0);
    EXPECT_EQ(services.logLines(LogKind::Error), std::vector<std::string>{"Cannot not open file : " + path("dir") + " !"});
    EXPECT_EQ(services.boxes(ui::kBoxError), std::vector<std::string>{"File read incomplete !"});
    EXPECT_EQ(buffer.modified, 0u);
    EXPECT_TRUE(dialogs.optionCalls.empty());
}

} // namespace
