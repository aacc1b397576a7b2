#include "tests/buffers/fuse/fuse_example.h"
#include "tests/buffers/oracle/run_command.h"

namespace {

using oracle::Outcome;
using oracle::runShell;

Outcome runCapture(const std::string& arguments) { return runShell(oracle::fileconv() + " " + arguments); }

TEST(Fileconv, MistakesGiveAnErrorLineAndANonZeroStatus)
{
    oracle::Scratch dir;
    oracle::writeRandom(dir / "in.bin", 100, 1);
    struct Case { std::string arguments; std::string says; };
    const Case cases[] = {
        {"--colour red " + (dir / "in.bin") + " " + (dir / "o"), "usage: fileconv [options] INPUT OUTPUT\n"},
        {"--to elf " + (dir / "in.bin") + " " + (dir / "o"), "fileconv: unknown format 'elf'"},
        {"--file-lane 9 " + (dir / "in.bin") + " " + (dir / "o"), "fileconv: bad value '9' for --file-lane"},
        {"--size -1 " + (dir / "in.bin") + " " + (dir / "o"), "fileconv: bad value '-1' for --size"},
        {dir / "in.bin", "usage: fileconv"},
        {"--to", "usage: fileconv"},
        {"--home " + dir.dir().string() + " " + (dir / "missing") + " " + (dir / "o"),
         "fileconv: " + (dir / "missing") + ": No such file or directory\n"},
    };
    for (const auto& c : cases) {
        const Outcome o = runCapture(c.arguments);
        EXPECT_NE(o.status, 0) << c.arguments;
        EXPECT_NE(o.output.find(c.says), std::string::npos) << o.output;
        EXPECT_FALSE(std::filesystem::exists(dir / "o")) << c.arguments;
    }
    EXPECT_NE(runCapture("--to elf a b").output.find("usage: fileconv"), std::string::npos);
}

TEST(Fileconv, ConvertsAndSaysSoOnStderr)
{
    oracle::Scratch dir;
    oracle::writeRandom(dir / "in.bin", 100, 2);
    const Outcome o = runCapture("--home " + dir.dir().string() + " --to intel " + (dir / "in.bin") + " " + (dir / "o.hex"));
    EXPECT_EQ(o.status, 0) << o.output;
    EXPECT_NE(o.output.find("Write file complete !"), std::string::npos);
    const Outcome back = runCapture("--home " + dir.dir().string() + " " + (dir / "o.hex") + " " + (dir / "b.bin"));
    EXPECT_EQ(back.status, 0) << back.output;
    EXPECT_EQ(oracle::readAll(dir / "b.bin"), oracle::readAll(dir / "in.bin"));
}

using fusetest::occurrences;

TEST(Fileconv, TheLoadLineNamesTheFileAndAutoSaysWhatItDetected)
{
    oracle::Scratch dir;
    std::ofstream(dir / "in.txt") << "not a record file\n";
    std::ofstream(dir / "in.s") << "S1050000AABB95\r\nS9030000FC\r\n";
    const std::string home = "--home " + dir.dir().string() + " ";
    const Outcome text = runCapture(home + (dir / "in.txt") + " " + (dir / "o1"));
    EXPECT_EQ(text.status, 0) << text.output;
    EXPECT_EQ(occurrences(text.output, "fileconv: detected format binary\n"), 1u) << text.output;
    EXPECT_NE(text.output.find("Reading file : " + (dir / "in.txt") + " ..."), std::string::npos) << text.output;
    const Outcome s = runCapture(home + (dir / "in.s") + " " + (dir / "o2"));
    EXPECT_EQ(s.status, 0) << s.output;
    EXPECT_EQ(occurrences(s.output, "fileconv: detected format motorola\n"), 1u) << s.output;
    const Outcome given = runCapture(home + "--from motorola " + (dir / "in.s") + " " + (dir / "o3"));
    EXPECT_EQ(given.output.find("detected"), std::string::npos) << given.output;
}

TEST(Fileconv, AWriteErrorIsReportedOnceAndNothingSaysTheWriteCompleted)
{
    oracle::Scratch dir;
    oracle::writeRandom(dir / "in.bin", 100, 3);
    const Outcome o = runCapture("--home " + dir.dir().string() + " " + (dir / "in.bin") + " " + (dir / "none/o.bin"));
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(occurrences(o.output, "File write error !"), 1u) << o.output;
    EXPECT_EQ(o.output.find("Write complete"), std::string::npos) << o.output;
}

TEST(Fileconv, OverwritingAsksNoQuestion)
{
    oracle::Scratch dir;
    oracle::writeRandom(dir / "in.bin", 100, 4);
    oracle::writeRandom(dir / "o.bin", 10, 5);
    const Outcome o = runCapture("--home " + dir.dir().string() + " " + (dir / "in.bin") + " " + (dir / "o.bin"));
    EXPECT_EQ(o.status, 0) << o.output;
    EXPECT_EQ(o.output.find("overwrite"), std::string::npos) << o.output;
    EXPECT_EQ(oracle::readAll(dir / "o.bin"), oracle::readAll(dir / "in.bin"));
}

TEST(Fileconv, AnEmptyInputIsAnErrorByNameAndNoOutput)
{
    oracle::Scratch dir;
    std::ofstream(dir / "empty.hex").flush();
    const Outcome o = runCapture("--home " + dir.dir().string() + " " + (dir / "empty.hex") + " " + (dir / "o.bin"));
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.output.find("fileconv: " + (dir / "empty.hex") + ": the file is empty"), std::string::npos) << o.output;
    EXPECT_FALSE(std::filesystem::exists(dir / "o.bin"));
}

// Two loads through the temporary image at once in one home: each gets its own image, so
// each output is its own input, and no image is left behind.
TEST(Fileconv, TwoLoadsAtOnceInOneHomeKeepTheirOwnData)
{
    oracle::Scratch dir;
    const std::string home = "--home " + dir.dir().string() + " ";
    for (int k = 0; k < 2; ++k) {
        const std::string n = std::to_string(k);
        oracle::writeRandom(dir / ("in" + n + ".bin"), 200000, 10 + k);
        ASSERT_EQ(runCapture(home + "--to motorola " + (dir / ("in" + n + ".bin")) + " " + (dir / ("in" + n + ".s"))).status, 0);
    }
    for (int round = 0; round < 20; ++round) {
        const Outcome o = runShell(oracle::fileconv() + " " + home + (dir / "in0.s") + " " + (dir / "out0.bin") +
                                     " & " + oracle::fileconv() + " " + home + (dir / "in1.s") + " " + (dir / "out1.bin") +
                                   " & wait");
        for (const char* k : {"0", "1"})
            ASSERT_EQ(oracle::readAll(dir / ("out" + std::string(k) + ".bin")), oracle::readAll(dir / ("in" + std::string(k) + ".bin")))
                << "round " << round << ": " << o.output;
        for (const auto& entry : std::filesystem::directory_iterator(dir.dir()))
            ASSERT_FALSE(entry.path().filename().string().starts_with("dwtempxx")) << entry.path();
    }
}

} // namespace
