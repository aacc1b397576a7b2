#include "tests/buffers/oracle/run_command.h"

#include <array>
#include <cstdio>

namespace {

struct Outcome { int status; std::string err; };

Outcome runCapture(const std::string& arguments)
{
    const std::string command = oracle::fileconv() + " " + arguments + " 2>&1";
    std::FILE* p = ::popen(command.c_str(), "r");
    std::string out;
    std::array<char, 256> chunk{};
    while (p && std::fgets(chunk.data(), chunk.size(), p))
        out += chunk.data();
    const int status = p ? ::pclose(p) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(Fileconv, MistakesGiveAnErrorLineAndANonZeroStatus)
{
    oracle::Scratch dir;
    oracle::writeRandom(dir / "in.bin", 100, 1);
    struct Case { std::string arguments; const char* says; };
    const Case cases[] = {
        {"--colour red " + (dir / "in.bin") + " " + (dir / "o"), "fileconv: unknown option --colour"},
        {"--to elf " + (dir / "in.bin") + " " + (dir / "o"), "fileconv: unknown format 'elf'"},
        {"--file-lane 9 " + (dir / "in.bin") + " " + (dir / "o"), "fileconv: bad value '9' for --file-lane"},
        {"--size -1 " + (dir / "in.bin") + " " + (dir / "o"), "fileconv: bad value '-1' for --size"},
        {dir / "in.bin", "fileconv: expected INPUT and OUTPUT"},
        {"--to", "fileconv: missing value for --to"},
        {"--home " + dir.dir().string() + " " + (dir / "missing") + " " + (dir / "o"),
         "Cannot not open file : "},
    };
    for (const auto& c : cases) {
        const Outcome o = runCapture(c.arguments);
        EXPECT_NE(o.status, 0) << c.arguments;
        EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
        EXPECT_FALSE(std::filesystem::exists(dir / "o")) << c.arguments;
    }
    EXPECT_NE(runCapture("--to elf a b").err.find("usage: fileconv"), std::string::npos);
}

TEST(Fileconv, ConvertsAndSaysSoOnStderr)
{
    oracle::Scratch dir;
    oracle::writeRandom(dir / "in.bin", 100, 2);
    const Outcome o = runCapture("--home " + dir.dir().string() + " --to intel " + (dir / "in.bin") + " " + (dir / "o.hex"));
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.err.find("Write file complete !"), std::string::npos);
    const Outcome back = runCapture("--home " + dir.dir().string() + " " + (dir / "o.hex") + " " + (dir / "b.bin"));
    EXPECT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(oracle::readAll(dir / "b.bin"), oracle::readAll(dir / "in.bin"));
}

} // namespace
