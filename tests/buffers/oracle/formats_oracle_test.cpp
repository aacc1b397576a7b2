#include "tests/buffers/oracle/run_command.h"

namespace {

using oracle::run;

class FormatsOracle : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!oracle::haveSrecCat())
            GTEST_SKIP() << "srec_cat not on PATH";
    }
    // fileconv with its arguments, the temporary image in the scratch folder.
    int convert(const std::string& arguments) const
    {
        return run(oracle::fileconv() + " --home " + dir.dir().string() + " " + arguments);
    }
    std::string at(const std::string& name) const { return dir / name; }
    bool same(const std::string& a, const std::string& b) const
    {
        return oracle::readAll(at(a)) == oracle::readAll(at(b)) && !oracle::readAll(at(a)).empty();
    }
    oracle::Scratch dir;
};

TEST_F(FormatsOracle, IntelBothWays)
{
    struct Case { const char* what; std::size_t size; const char* address; };
    const Case cases[] = {{"200 KB across segments", 200 * 1024, "0x1F000"}, {"64 KB above 1 MB", 64 * 1024, "0x10F000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string a = c.address;
        oracle::writeRandom(at("in.bin"), c.size, 11);
        const std::string sz = std::to_string(c.size);
        ASSERT_EQ(convert("--to intel --buffer-address " + a + " --save-address " + a + " " + at("in.bin") + " " +
                          at("ours.hex")),
                  0);
        ASSERT_EQ(run("srec_cat " + at("ours.hex") + " -intel -offset -" + a + " -o " + at("back.bin") + " -binary"), 0);
        EXPECT_TRUE(same("back.bin", "in.bin"));
        // Read back by us at the same addresses.
        ASSERT_EQ(run("srec_cat " + at("in.bin") + " -binary -offset " + a + " -o " + at("theirs.hex") + " -intel"), 0);
        ASSERT_EQ(convert("--from intel --save-address " + a + " --save-size " + sz + " " + at("theirs.hex") + " " +
                          at("ours.bin")),
                  0);
        EXPECT_TRUE(same("ours.bin", "in.bin"));
    }
}

TEST_F(FormatsOracle, IntelWithStartAddressRecordsLoads)
{
    oracle::writeRandom(at("in.bin"), 3000, 12);
    ASSERT_EQ(run("srec_cat " + at("in.bin") + " -binary -offset 0x20000 -execution-start-address 0x20004 -o " +
                  at("theirs.hex") + " -intel"),
              0);
    ASSERT_NE(oracle::readAll(at("theirs.hex")).find(":04000005"), std::string::npos);
    ASSERT_EQ(convert("--file-address 0x20000 " + at("theirs.hex") + " " + at("ours.bin")), 0);
    EXPECT_TRUE(same("ours.bin", "in.bin"));
}

TEST_F(FormatsOracle, MotorolaAllAddressLengths)
{
    oracle::writeRandom(at("in.bin"), 5000, 13);
    struct Case { int length; const char* address; char type; };
    const Case cases[] = {{2, "0x100", '1'}, {3, "0x20100", '2'}, {4, "0xFFEC78", '3'}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string a = c.address;
        ASSERT_EQ(run("srec_cat " + at("in.bin") + " -binary -offset " + a + " -o " + at("theirs.s") +
                      " -address-length=" + std::to_string(c.length)),
                  0);
        const std::string theirs = oracle::readAll(at("theirs.s"));
        ASSERT_EQ(theirs.rfind("S0", 0), 0u);
        ASSERT_NE(theirs.find("\nS5"), std::string::npos);
        ASSERT_EQ(convert("--file-address " + a + " " + at("theirs.s") + " " + at("ours.bin")), 0);
        EXPECT_TRUE(same("ours.bin", "in.bin"));
        ASSERT_EQ(convert("--to motorola --buffer-address " + a + " --save-address " + a + " " + at("in.bin") + " " +
                          at("ours.s")),
                  0);
        EXPECT_EQ(oracle::readAll(at("ours.s")).substr(0, 2), std::string("S") + c.type);
        ASSERT_EQ(run("srec_cat " + at("ours.s") + " -offset -" + a + " -o " + at("back.bin") + " -binary"), 0);
        EXPECT_TRUE(same("back.bin", "in.bin"));
    }
}

// The data records are byte-identical. The end record's checksum is the sum of its bytes
// (00 + 06 + 00 for 1536 records); srec_cat writes the record count itself there, which
// agrees only below 256 records. srec_cat reads ours.
TEST_F(FormatsOracle, MosByteIdentical)
{
    oracle::writeRandom(at("in.bin"), 48 * 1024, 14);
    ASSERT_EQ(run("srec_cat " + at("in.bin") + " -binary -offset 0x1000 -o " + at("theirs.mos") +
                  " -MOS_Technologies -Output_Block_Size 32 -CRLF"),
              0);
    ASSERT_EQ(convert("--to mos --buffer-address 0x1000 --save-address 0x1000 " + at("in.bin") + " " + at("ours.mos")), 0);
    const std::string ours = oracle::readAll(at("ours.mos"));
    const std::string theirs = oracle::readAll(at("theirs.mos"));
    const std::string ourEnd = ";0006000006\r\n", theirEnd = ";0006000600\r\n";
    ASSERT_EQ(ours.substr(ours.size() - ourEnd.size()), ourEnd);
    ASSERT_EQ(theirs.substr(theirs.size() - theirEnd.size()), theirEnd);
    EXPECT_EQ(ours.substr(0, ours.size() - ourEnd.size()), theirs.substr(0, theirs.size() - theirEnd.size()));
    ASSERT_EQ(run("srec_cat " + at("ours.mos") + " -MOS_Technologies -offset -0x1000 -o " + at("back.bin") + " -binary"), 0);
    EXPECT_TRUE(same("back.bin", "in.bin"));
    ASSERT_EQ(convert("--file-address 0x1000 " + at("theirs.mos") + " " + at("ours.bin")), 0);
    EXPECT_TRUE(same("ours.bin", "in.bin"));
}

TEST_F(FormatsOracle, TektronixDataLinesIdentical)
{
    oracle::writeRandom(at("in.bin"), 20000, 15);
    ASSERT_EQ(run("srec_cat " + at("in.bin") + " -binary -offset 0x100 -o " + at("theirs.tek") +
                  " -Tektronix -Output_Block_Size 32 -CRLF"),
              0);
    ASSERT_EQ(convert("--to tek --buffer-address 0x100 --save-address 0x100 " + at("in.bin") + " " + at("ours.tek")), 0);
    const std::string ours = oracle::readAll(at("ours.tek"));
    const std::string end = "/00000000\r\n";
    ASSERT_EQ(ours.substr(ours.size() - end.size()), end);
    EXPECT_EQ(ours.substr(0, ours.size() - end.size()), oracle::readAll(at("theirs.tek")));
    ASSERT_EQ(run("srec_cat " + at("ours.tek") + " -Tektronix -offset -0x100 -o " + at("back.bin") + " -binary"), 0);
    EXPECT_TRUE(same("back.bin", "in.bin"));
    ASSERT_EQ(convert("--file-address 0x100 " + at("theirs.tek") + " " + at("ours.bin")), 0);
    EXPECT_TRUE(same("ours.bin", "in.bin"));
}

TEST_F(FormatsOracle, StraightHexBothWays)
{
    oracle::writeRandom(at("in.bin"), 5000, 16);
    ASSERT_EQ(convert("--to straight " + at("in.bin") + " " + at("ours.txt")), 0);
    ASSERT_EQ(run("srec_cat " + at("ours.txt") + " -Needham_Hexadecimal -o " + at("back.bin") + " -binary"), 0);
    EXPECT_TRUE(same("back.bin", "in.bin"));
    // srec_cat opens its file with an address mark for address 0, the implicit start; the
    // bytes after it are plain hex pairs.
    ASSERT_EQ(run("srec_cat " + at("in.bin") + " -binary -o " + at("theirs.txt") + " -Needham_Hexadecimal"), 0);
    std::string theirs = oracle::readAll(at("theirs.txt"));
    const std::string mark = "$A00000000,\n";
    ASSERT_EQ(theirs.rfind(mark, 0), 0u);
    std::ofstream(at("plain.txt"), std::ios::binary) << theirs.substr(mark.size());
    ASSERT_EQ(convert("--from straight " + at("plain.txt") + " " + at("ours.bin")), 0);
    EXPECT_TRUE(same("ours.bin", "in.bin"));
}

} // namespace
