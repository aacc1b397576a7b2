#include "fileio_fixture.h"

#include "buffers/fileio_options.h"

#include <stdexcept>

namespace {

using namespace buffers;
using namespace testing_fileio;

class Orchestration : public FileIOTest {};

TEST(ScopedFileIODialogs, PutsBackTheDialogsBeforeItAlsoOnAnException)
{
    ScriptedDialogs outer;
    ScriptedDialogs inner;
    installFileIODialogs(&outer);
    try {
        const ScopedFileIODialogs scoped(inner);
        EXPECT_EQ(fileIODialogs(), &inner);
        throw std::runtime_error("leaves the scope");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(fileIODialogs(), &outer);
}

TEST_F(Orchestration, CancelInEitherDialogMovesNothing)
{
    writeFile("in.bin", std::string(16, 'x'));
    fillBuffer(0xEE);
    buffer.modified = 0;
    struct Case { bool fileOk, optionsOk; std::size_t optionCalls; };
    for (const Case c : {Case{false, true, 0}, Case{true, false, 1}}) {
        dialogs.fileOk = c.fileOk;
        dialogs.optionsOk = c.optionsOk;
        dialogs.optionCalls.clear();
        services.clear();
        EXPECT_EQ(load("in.bin", with(FIO_FMT_BINARY)), 1);
        EXPECT_EQ(dialogs.optionCalls.size(), c.optionCalls);
        EXPECT_TRUE(services.calls().empty());
        EXPECT_EQ(buffer.modified, 0u);
        EXPECT_EQ(bytes(0, 16), Bytes(16, 0xEE));
    }
}

TEST_F(Orchestration, DialogsAskedWithTheirTitlesAndHelp)
{
    writeFile("in.bin", std::string(16, 'x'));
    FileIO::lastDirectory() = "/last/";
    ASSERT_EQ(load("in.bin", with(FIO_FMT_BINARY)), 1);
    ASSERT_EQ(save("out.bin", with(FIO_FMT_BINARY, 0, 0, 16)), 1);
    ASSERT_EQ(dialogs.fileCalls.size(), 2u);
    EXPECT_EQ(dialogs.fileCalls[0].wildcard, "/last/*.*");
    EXPECT_EQ(dialogs.fileCalls[0].title, "Load a file to buffer");
    EXPECT_EQ(dialogs.fileCalls[1].wildcard, home.string() + "/*.*");
    EXPECT_EQ(dialogs.fileCalls[1].title, "Save buffer to a file");
    for (const auto& f : dialogs.fileCalls) {
        EXPECT_EQ(f.options, 3);
        EXPECT_EQ(f.help, 42);
    }
    ASSERT_EQ(dialogs.optionCalls.size(), 2u);
    EXPECT_FALSE(dialogs.optionCalls[0].save);
    EXPECT_EQ(dialogs.optionCalls[0].help, 9);
    EXPECT_TRUE(dialogs.optionCalls[1].save);
    EXPECT_EQ(dialogs.optionCalls[1].help, 7);
    EXPECT_EQ(services.logLines(LogKind::Step), (std::vector<std::string>{"Reading file : " + path("in.bin") + " ...",
                                                              "Read file complete !",
                                                              "Writing file : " + path("out.bin") + " ...",
                                                              "Write file complete !"}));
}

TEST_F(Orchestration, MissingFile)
{
    EXPECT_EQ(load("missing.hex"), 0);
    EXPECT_EQ(services.logLines(LogKind::Error), std::vector<std::string>{"Cannot not open file : " + path("missing.hex") + " !"});
    EXPECT_EQ(services.boxes(ui::kBoxError), std::vector<std::string>{"File read incomplete !"});
}

TEST_F(Orchestration, DetectionPresetsTheFormat)
{
    const std::string hpHead("creator\0\0\0\0\0\0\0\0\0\0\0\0\x07\x00\x08\x00\x08\x00\x00\x00\x00", 28);
    struct Case { const char* what; std::string file; std::uint32_t format; };
    const Case cases[] = {
        {"Intel", ":0300300002337A1E\r\n:00000001FF", FIO_FMT_INTEL_HEX},
        {"Intel bad checksum", ":0300300002337A1F\r\n", FIO_FMT_BINARY},
        {"Motorola", "S1060010AABBCCB8\r\nS9030000FC\r\n", FIO_FMT_MOTOROLA_S},
        {"S1 bad checksum", "S1060010AABBCCB9\r\n", FIO_FMT_BINARY},
        {"MOS", ";0300200102030029\r\n;0000010001\r\n", FIO_FMT_MOS_TECH},
        {"Tektronix", "/0040020612340A\r\n/00000000\r\n", FIO_FMT_TEK_HEX},
        {"HP length word 0x00FF", hpHead + std::string("\x00\xFF", 2), FIO_FMT_HP64000ABS},
        {"HP length word 0x0100", hpHead + std::string("\x01\x00", 2), FIO_FMT_BINARY},
        {"straight hex never", "01 02 03\r\n", FIO_FMT_BINARY},
        {"short", "x", FIO_FMT_BINARY},
    };
    dialogs.optionsOk = false;
    for (const auto& c : cases) {
        writeFile("in.dat", c.file);
        options.format = FIO_FMT_STRAIGHT_HEX;
        EXPECT_EQ(load("in.dat"), 1);
        ASSERT_FALSE(dialogs.optionCalls.empty());
        EXPECT_EQ(dialogs.optionCalls.back().presetFormat, c.format) << c.what;
    }
}

class SaveKeepsTheOldFile : public FileIOTest {
protected:
    void SetUp() override
    {
        writeFile("out.hex", old);
        Bytes data(300, 0x42);
        buffer.write(data.data(), 0, 300);
    }
    const std::string old = "the old file\r\n";
};

TEST_F(SaveKeepsTheOldFile, WhenTheOperatorSaysNo)
{
    // Overwrite declined (unscripted box: Cancel), then Cancel in the options dialog.
    EXPECT_EQ(save("out.hex", with(FIO_FMT_INTEL_HEX, 0, 0, 300)), 1);
    EXPECT_EQ(services.boxes(ui::kBoxConfirmOkCancel), std::vector<std::string>{"File already exists, overwrite OK ?"});
    EXPECT_TRUE(dialogs.optionCalls.empty());
    services.queueBoxAnswer(ui::kCmOK);
    dialogs.optionsOk = false;
    EXPECT_EQ(save("out.hex", with(FIO_FMT_INTEL_HEX, 0, 0, 300)), 1);
    EXPECT_EQ(readFile("out.hex"), old);
    EXPECT_TRUE(services.boxes(ui::kBoxError).empty());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home), {}), 1);
}

TEST_F(SaveKeepsTheOldFile, WhenTheStreamFails)
{
    FileIO::failWritesAfter(100);
    for (std::uint32_t format = FIO_FMT_BINARY; format <= FIO_FMT_STRAIGHT_HEX; ++format) {
        SCOPED_TRACE(format);
        services.clear();
        services.queueBoxAnswer(ui::kCmOK);
        EXPECT_EQ(save("out.hex", with(format, 0, 0, 300)), 0);
        EXPECT_EQ(services.boxes(ui::kBoxError), std::vector<std::string>{"File write error !"});
        EXPECT_EQ(services.logLines(LogKind::Error), std::vector<std::string>{"File write error !"});
        EXPECT_EQ(readFile("out.hex"), old);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home), {}), 1);
    }
}

TEST_F(Orchestration, TextFilesEndLinesWithCrLf)
{
    Bytes data(100, 0x42);
    buffer.write(data.data(), 0, 100);
    for (std::uint32_t format = FIO_FMT_INTEL_HEX; format <= FIO_FMT_STRAIGHT_HEX; ++format) {
        const std::string name = "out" + std::to_string(format);
        ASSERT_EQ(save(name, with(format, 0, 0, 100)), 1);
        const std::string text = readFile(name);
        const auto lf = std::count(text.begin(), text.end(), '\n');
        EXPECT_GE(lf, 4) << format;
        EXPECT_EQ(lf, std::count(text.begin(), text.end(), '\r')) << format;
        EXPECT_EQ(text.find("\r\n"), text.find('\r')) << format;
        // and it loads back
        fillBuffer(0);
        ASSERT_EQ(load(name, with(format, 0, 0, 100)), 1) << format;
        EXPECT_EQ(bytes(0, 100), data) << format;
        buffer.write(data.data(), 0, 100);
    }
}

TEST_F(Orchestration, ProgressTitlesAndRanges)
{
    using K = ui::RecordedCall::Kind;
    struct Case { std::uint32_t format; const char* writer; std::uint32_t step; const char* reader; };
    const Case cases[] = {
        {FIO_FMT_BINARY, "Write buffer to a binary file", 1024, nullptr},
        {FIO_FMT_HP64000ABS, "Write buffer to a HP6400ABS file...", 250, "Convert HP6400ABS file ..."},
        {FIO_FMT_INTEL_HEX, "Write buffer to a Intel HEX file...", 32, "Convert Intel HEX file ..."},
        {FIO_FMT_MOS_TECH, "Write buffer to a MOS Technology hex file...", 32, "Convert MOS Technology Hex file ..."},
        {FIO_FMT_MOTOROLA_S, "Write buffer to a Motorola_S file...", 32, "Convert Motorola S file ..."},
        {FIO_FMT_TEK_HEX, "Write buffer to a Tektronic hex file...", 32, "Convert Tekronic Hex file ..."},
        {FIO_FMT_STRAIGHT_HEX, "Write buffer to a ASCII HEX file...", 16, "Convert ASCII HEX file ..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.writer);
        const std::string name = "p" + std::to_string(c.format);
        services.clear();
        ASSERT_EQ(save(name, with(c.format, 0, 0x100, 600)), 1);
        auto opens = services.callsOf(K::OpenWork);
        auto ranges = services.callsOf(K::WorkRange);
        ASSERT_EQ(opens.size(), 1u);
        EXPECT_EQ(opens[0].text, c.writer);
        EXPECT_EQ(ranges[0].a, 600u);
        EXPECT_EQ(ranges[0].b, c.format == FIO_FMT_BINARY ? 0u : 0x100u);
        EXPECT_EQ(ranges[0].c, c.step);
        EXPECT_EQ(services.callsOf(K::WorkStep).size(), (600 + c.step - 1) / c.step);

        services.clear();
        ASSERT_EQ(load(name, with(c.format, c.format == FIO_FMT_BINARY || c.format == FIO_FMT_STRAIGHT_HEX ? 0 : 0x100, 0x100, 600)), 1);
        opens = services.callsOf(K::OpenWork);
        ranges = services.callsOf(K::WorkRange);
        std::vector<std::string> titles;
        for (const auto& o : opens)
            titles.push_back(o.text);
        std::vector<std::string> expect;
        if (c.reader)
            expect.push_back(c.reader);
        expect.push_back("Read a binary file to buffer");
        EXPECT_EQ(titles, expect);
        if (c.reader) {
            EXPECT_EQ(ranges[0].a, static_cast<std::uint32_t>(readFile(name).size()));
            EXPECT_EQ(ranges[0].b, 0u);
            EXPECT_EQ(ranges[0].c, 1u);
            const auto positions = services.callsOf(K::WorkPos);
            ASSERT_FALSE(positions.empty());
            EXPECT_LE(positions.back().a, ranges[0].a);
        }
        EXPECT_EQ(ranges.back().a, 600u);
        EXPECT_EQ(ranges.back().c, 1024u);
    }
}

TEST_F(Orchestration, AHomeDirectoryThatRefusesTheImageFailsBeforeTheBufferChanges)
{
    writeFile("in.hex", ":0300300002337A1E\r\n");
    setHomeDir(path("no/such/dir"));
    fillBuffer(0xEE);
    buffer.modified = 0;
    EXPECT_EQ(load("in.hex", [](FileIOOptionsT& o) {
                  with(FIO_FMT_INTEL_HEX)(o);
                  o.clearOption = FIO_CLEAR_00;
              }),
              0);
    EXPECT_EQ(buffer.modified, 0u);
    EXPECT_EQ(bytes(0x2E, 4), Bytes(4, 0xEE));
    EXPECT_EQ(services.boxes(ui::kBoxError), std::vector<std::string>{"File read incomplete !"});
}

} // namespace
