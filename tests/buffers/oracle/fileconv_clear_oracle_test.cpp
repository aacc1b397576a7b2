// fileconv's clear before a load against srec_cat -fill: the gaps between records and the
// bytes below the buffer address take the clear value.
#include "tests/buffers/oracle/run_command.h"

namespace {

TEST(FileconvClearOracle, GapsAndBytesBelowTheBufferAddressTakeTheClearValue)
{
    SKIP_WITHOUT_SREC_CAT();
    oracle::Scratch dir;
    oracle::writeRandom(dir / "a.bin", 40, 1);
    oracle::writeRandom(dir / "b.bin", 300, 2);
    ASSERT_EQ(oracle::run("srec_cat " + (dir / "a.bin") + " -binary -offset 0x10 " + (dir / "b.bin") +
                          " -binary -offset 0x200 -o " + (dir / "in.hex") + " -intel"),
              0);
    struct Case { const char* clear; const char* fill; const char* bufferAddress; unsigned end; };
    const Case cases[] = {{"2", "0x00", "0", 0x200 + 300}, {"3", "0xFF", "0", 0x200 + 300},
                          {"2", "0x00", "8", 0x208 + 300}, {"3", "0xFF", "8", 0x208 + 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("clear ") + c.clear + " at " + c.bufferAddress);
        ASSERT_EQ(oracle::run(oracle::fileconv() + " --home " + dir.dir().string() + " --clear " + c.clear +
                              " --buffer-address " + c.bufferAddress + " " + (dir / "in.hex") + " " + (dir / "ours.bin")),
                  0);
        ASSERT_EQ(oracle::run("srec_cat " + (dir / "in.hex") + " -intel -offset " + c.bufferAddress + " -fill " + c.fill +
                              " 0 " + std::to_string(c.end) + " -o " + (dir / "theirs.bin") + " -binary"),
                  0);
        EXPECT_EQ(oracle::readAll(dir / "ours.bin"), oracle::readAll(dir / "theirs.bin"));
    }
}

} // namespace
