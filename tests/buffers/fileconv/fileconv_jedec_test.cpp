// fileconv with JEDEC fuse files: the check line, conversions both ways, the sample fuse map's
// lines and checks, and the refusals.
#include "tests/buffers/fuse/fuse_example.h"
#include "tests/buffers/oracle/run_command.h"

#include <cstdio>

namespace {

using namespace std::string_literals;

using oracle::Outcome;

// Runs fileconv: its exit status and its standard output, or its output and errors together.
Outcome fileconv(const std::string& arguments, bool withErrors = true)
{
    return oracle::runShell(oracle::fileconv() + " " + arguments, withErrors);
}

const std::string& kGolden = fusetest::kExampleJedecFile;

// The transmission sum as 4 hex digits.
std::string textSum(const std::string& text)
{
    char hex[8];
    std::snprintf(hex, sizeof hex, "%04x", fusetest::transmissionSum(text));
    return hex;
}

std::size_t lines(const std::string& text, const std::string& start)
{
    return fusetest::occurrences(text, "\n" + start);
}

TEST(FileconvJedec, TheCheckLine)
{
    oracle::Scratch dir;
    const std::string home = "--home " + dir.dir().string() + " ";
    struct Case { const char* name; std::string file; std::string extra; std::string line; int status; };
    const std::string body = kGolden.substr(0, kGolden.size() - 4);
    const std::string cut = body.substr(0, body.find("C0039")) + "C0038*\x03";
    const std::string bare = "\x02*L0 1*G1*V1 10HL*\x03";
    const Case cases[] = {
        {"the golden file", kGolden, "", "fuses=8 C=0039 sum=0039 transmission=15e1 computed=15e1 vectors=0 security=OFF\n", 0},
        {"no transmission sum", body, "", "fuses=8 C=0039 sum=0039 transmission=- computed=15e1 vectors=0 security=OFF\n", 0},
        {"0000", body + "0000", "", "fuses=8 C=0039 sum=0039 transmission=0000 computed=15e1 vectors=0 security=OFF\n", 0},
        {"a wrong transmission sum", body + "15e2", "", "fuses=8 C=0039 sum=0039 transmission=15e2 computed=15e1 vectors=0 security=OFF\n", 1},
        {"a checksum error", cut, "", "fuses=8 C=0038 sum=0039 transmission=- computed=" + textSum(cut) + " vectors=0 security=OFF\n", 1},
        {"no QF, --fuses", bare, "--fuses 4 ", "fuses=4 C=- sum=0001 transmission=- computed=" + textSum(bare) + " vectors=1 security=ON\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(dir / "in.jed", std::ios::binary) << c.file;
        const Outcome o = fileconv(home + c.extra + "--check " + (dir / "in.jed"), false);
        EXPECT_EQ(o.status, c.status);
        EXPECT_EQ(o.output, c.line);
    }
    EXPECT_EQ(textSum(kGolden), "15e1");
}

TEST(FileconvJedec, Conversions)
{
    oracle::Scratch dir;
    const std::string home = "--home " + dir.dir().string() + " ";
    std::ofstream(dir / "g.jed", std::ios::binary) << kGolden;

    ASSERT_EQ(fileconv(home + "--from jedec --to jedec " + (dir / "g.jed") + " " + (dir / "o.jed")).status, 0);
    const std::string written = oracle::readAll(dir / "o.jed");
    EXPECT_NE(written.find("\r\nQF8*\r\nL000000 10011100*\r\nC0039*\r\n\x03"), std::string::npos) << written;
    EXPECT_EQ(fileconv(home + "--check " + (dir / "o.jed"), false).output.substr(0, 22), "fuses=8 C=0039 sum=003");

    ASSERT_EQ(fileconv(home + "--from jedec " + (dir / "g.jed") + " " + (dir / "o.bin")).status, 0);
    EXPECT_EQ(oracle::readAll(dir / "o.bin"), "\x01\0\0\x01\x01\x01\0\0"s);

    ASSERT_EQ(fileconv(home + "--to jedec --fuses 8 --line 4 " + (dir / "o.bin") + " " + (dir / "b.jed")).status, 0);
    const std::string back = oracle::readAll(dir / "b.jed");
    EXPECT_NE(back.find("\r\nQF8*\r\nL000000 1001*\r\nL000004 1100*\r\nC0039*\r\n\x03"), std::string::npos) << back;

    ASSERT_EQ(fileconv(home + "--to jedec " + (dir / "o.bin") + " " + (dir / "n.jed")).status, 0) << "a binary input's length";
    EXPECT_NE(oracle::readAll(dir / "n.jed").find("QF8*"), std::string::npos);
}

TEST(FileconvJedec, TheSampleFuseMapLaysOutTheLines)
{
    oracle::Scratch dir;
    oracle::writeRandom(dir / "in.bin", 2194, 9);
    const Outcome o = fileconv("--home " + dir.dir().string() + " --to jedec --fusemap " + VOSKAR_SAMPLE_DIR +
                               "/GB_____.rez:F1 " + (dir / "in.bin") + " " + (dir / "f.jed"));
    ASSERT_EQ(o.status, 0) << o.output;
    const std::string text = oracle::readAll(dir / "f.jed");
    EXPECT_EQ(lines(text, "L"), 70u);
    EXPECT_NE(text.find("\nQF2194*"), std::string::npos);
    EXPECT_NE(text.find("\nL002192 "), std::string::npos);
    EXPECT_EQ(fileconv("--check " + (dir / "f.jed"), false).status, 0);
}

// A JEDEC file written for the sample 16V8-class map: the and-not fuses and four vectors; its C
// field and transmission sum worked out by hand.
const std::string kAndNot = "\x02" "AND-NOT sample, 16V8 class*\r\nQF2194*\r\nQP20*\r\nF0*\r\n"
                            "L00000 01011111111111111111111111111111*\r\n"
                            "L00256 11111011111111111111111111111111*\r\nC07D3*\r\n"
                            "V0001 X00000000NXLLLLLLHLN*\r\nV0002 X11100000NXLLLLLLLHN*\r\n"
                            "V0003 X10000000NXLLLLLLHLN*\r\nV0004 X01100000NXLLLLLLLLN*\r\n\x03" "3769";

TEST(FileconvJedec, TheCheckTakesTheSampleFuseMap)
{
    oracle::Scratch dir;
    const std::string sample = std::string(VOSKAR_SAMPLE_DIR) + "/GB_____.rez";
    std::string flipped = kAndNot;
    flipped[flipped.find("L00000 0") + 7] = '1';
    struct Case { const char* name; std::string file; std::string map; int status; std::string says; };
    const Case cases[] = {
        {"the and-not file", kAndNot, sample + ":F1", 0,
         "fuses=2194 C=07d3 sum=07d3 transmission=3769 computed=3769 vectors=4 security=OFF\n"},
        {"a fuse changed under its C field", flipped, sample + ":F1", 1,
         "fuses=2194 C=07d3 sum=07d4 transmission=3769 computed=376a vectors=0 security=OFF\n"},
        {"a map the file lacks", kAndNot, sample + ":F9", 2, "no resource \"F9\""},
    };
    ASSERT_EQ(kAndNot.size(), 264u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(dir / "in.jed", std::ios::binary) << c.file;
        const Outcome o = fileconv("--home " + dir.dir().string() + " --check --fusemap " + c.map + " " + (dir / "in.jed"),
                                   c.status == 2);
        EXPECT_EQ(o.status, c.status);
        EXPECT_NE(o.output.find(c.says), std::string::npos) << o.output;
    }
}

TEST(FileconvJedec, FailuresKeepTheOutputAndUsageErrorsSaySo)
{
    oracle::Scratch dir;
    const std::string home = "--home " + dir.dir().string() + " ";
    std::ofstream(dir / "bad.jed", std::ios::binary) << kGolden.substr(0, kGolden.find("C0039")) + "C1234*\x03";
    std::ofstream(dir / "noqf.jed", std::ios::binary) << "\x02*L0 1*\x03";
    std::ofstream(dir / "out", std::ios::binary) << "old";
    const Outcome bad = fileconv(home + "--from jedec --to jedec " + (dir / "bad.jed") + " " + (dir / "out"));
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.output.find("The JEDEC file check sum error !"), std::string::npos) << bad.output;
    EXPECT_EQ(oracle::readAll(dir / "out"), "old");

    struct Case { std::string arguments; const char* says; };
    const Case cases[] = {
        {"--from jedec " + (dir / "noqf.jed") + " " + (dir / "out"), "fileconv: no fuse count: the input has no QF field; give --fuses"},
        {"--check " + (dir / "noqf.jed"), "fileconv: no fuse count: the input has no QF field; give --fuses"},
        {"--to jedec --from intel " + (dir / "noqf.jed") + " " + (dir / "out"), "fileconv: no fuse count"},
        {"--to jedec --fusemap " + (dir / "missing.rez") + ":F1 " + (dir / "noqf.jed") + " " + (dir / "out"), "missing.rez"},
        {"--to jedec --fusemap nocolon " + (dir / "noqf.jed") + " " + (dir / "out"), "--fusemap wants FILE:KEY"},
        {"--to jedec --line 0 " + (dir / "noqf.jed") + " " + (dir / "out"), "bad value '0' for --line"},
        {"--to jedec --line 257 " + (dir / "noqf.jed") + " " + (dir / "out"), "bad value '257' for --line"},
        {"--to jedec --fuses 100000 --line 1 " + (dir / "noqf.jed") + " " + (dir / "out"), "do not fit the 65535 L lines"},
        {"--to jedec --fuses 0 " + (dir / "noqf.jed") + " " + (dir / "out"), "a fuse count of 0"},
        {"--check --to jedec " + (dir / "noqf.jed"), "--check reads a JEDEC input and writes nothing"},
        {"--check " + (dir / "noqf.jed") + " " + (dir / "out"), "usage: fileconv [options] INPUT OUTPUT"},
    };
    for (const Case& c : cases) {
        const Outcome o = fileconv(home + c.arguments);
        EXPECT_EQ(o.status, 2) << c.arguments << "\n" << o.output;
        EXPECT_NE(o.output.find(c.says), std::string::npos) << o.output;
        EXPECT_EQ(oracle::readAll(dir / "out"), "old") << c.arguments;
    }
    const Outcome missing = fileconv(home + "--from jedec " + (dir / "missing.jed") + " " + (dir / "out"));
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.output.find("fileconv: " + (dir / "missing.jed") + ": No such file or directory"), std::string::npos)
        << missing.output;
}

} // namespace
