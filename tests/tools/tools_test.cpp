#include "framework/streams/file_bytes.h"
#include "framework/streams/resource_file.h"
#include "programmer/devlib/vendor.h"
#include "tools/rez/dump.h"
#include "tools/rez/registration.h"
#include "tools/rez/source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

const fs::path kTestDir = VOSKAR_TOOLS_TEST_DIR;
const fs::path kDataDir = VOSKAR_DATA_DIR;

std::string textOf(const fs::path& path)
{
    std::string error;
    const auto bytes = framework::readFileBytes(path.string(), error);
    EXPECT_TRUE(bytes) << error;
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

class Tools : public ::testing::Test {
protected:
    void SetUp() override { tools::registerKnownClasses(); }

    static std::vector<std::uint8_t> build(const fs::path& source)
    {
        framework::TResourceFile file;
        std::string error;
        EXPECT_TRUE(tools::buildFromSource(textOf(source), source.filename().string(), file, error)) << error;
        return file.image();
    }
};

TEST_F(Tools, DumpsMatchTheirGoldenText)
{
    struct Case { fs::path source; fs::path golden; };
    const Case cases[] = {
        {kDataDir / "dev.txt", kTestDir / "golden" / "dev.txt"},
        {kTestDir / "sources" / "family.txt", kTestDir / "golden" / "family.txt"},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_TRUE(tools::dumpResourceFile(build(c.source), std::nullopt, out)) << out;
        EXPECT_EQ(out, textOf(c.golden)) << c.source;
    }
}

TEST_F(Tools, SameSourceSameBytes)
{
    const auto source = kTestDir / "sources" / "family.txt";
    EXPECT_EQ(build(source), build(source));
}

TEST_F(Tools, BadSourcesNameFileAndLine)
{
    int seen = 0;
    for (const auto& entry : fs::directory_iterator(kTestDir / "bad")) {
        const std::string text = textOf(entry.path());
        const std::string prefix = "# expect: ";
        ASSERT_EQ(text.rfind(prefix, 0), 0u) << entry.path();
        const std::string expected = entry.path().filename().string() + ":" +
                                     text.substr(prefix.size(), text.find('\n') - prefix.size());
        framework::TResourceFile file;
        std::string error;
        EXPECT_FALSE(tools::buildFromSource(text, entry.path().filename().string(), file, error)) << entry.path();
        EXPECT_EQ(error, expected);
        ++seen;
    }
    EXPECT_GT(seen, 0);
}

TEST_F(Tools, CountsPastTheirFieldsAreRefusedOnTheirLine)
{
    struct Case { const char* name; std::string head; std::string line; std::size_t fits; const char* key; std::string error; };
    const std::string famcode = "family\nfamcode id=1\n", pincode = "family\npincode id=1 count=2\n";
    const Case cases[] = {
        {"functions", famcode, "fun index=0 wave=1\n", 32767, "M1", "more than 32767 functions in one famcode"},
        {"variables", famcode, "var index=0 number=1\n", 32767, "M1", "more than 32767 variables in one famcode"},
        {"pin groups", pincode, "group list=1 pins=1\n", 127, "P1", "more than 127 groups in one pincode"},
        {"single pins", pincode, "single index=0 pin=1\n", 127, "P1", "more than 127 single pins in one pincode"},
        {"variable names", "family\n", "varname V\n", 32767, "VarName", "more than 32767 variable names"},
        {"name pool, 24 bytes a device", "library\nvendor V\n", "device " + std::string(23, 'N') + "\n", 2730, "V",
         "device names of vendor \"V\" pass the 65535-byte name pool"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string source = c.head;
        for (std::size_t i = 0; i < c.fits; ++i)
            source += c.line;
        framework::TResourceFile file;
        std::string error;
        ASSERT_TRUE(tools::buildFromSource(source, "s.txt", file, error)) << error;
        EXPECT_NE(file.get(c.key, &error), nullptr) << error;

        framework::TResourceFile refused;
        const auto line = std::count(c.head.begin(), c.head.end(), '\n') + c.fits + 1;
        EXPECT_FALSE(tools::buildFromSource(source + c.line, "s.txt", refused, error));
        EXPECT_EQ(error, "s.txt:" + std::to_string(line) + ": " + c.error);
        EXPECT_TRUE(refused.keys().empty());
    }
}

TEST_F(Tools, CodePastItsLengthFieldIsRefusedOnItsWavecodeLine)
{
    const auto hex = [](std::size_t n) { return "family\nwavecode id=1 kind=1 bytes=" + std::string(2 * n, 'a') + "\n"; };
    const auto assembler = [](std::size_t n) {
        std::string s = "family\nwavecode id=1 kind=0 asm\n";
        for (std::size_t i = 0; i < n; ++i)
            s += "db 1\n";
        return s + "endasm\n";
    };
    struct Case { const char* name; std::function<std::string(std::size_t)> source; };
    const Case cases[] = {{"in hex", hex}, {"in assembler", assembler}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        framework::TResourceFile file;
        std::string error;
        ASSERT_TRUE(tools::buildFromSource(c.source(32767), "s.txt", file, error)) << error;
        EXPECT_NE(file.get("W1", &error), nullptr) << error;
        framework::TResourceFile refused;
        EXPECT_FALSE(tools::buildFromSource(c.source(32768), "s.txt", refused, error));
        EXPECT_EQ(error, "s.txt:2: code of 32768 bytes, more than 32767");
        EXPECT_TRUE(refused.keys().empty());
    }
}

TEST_F(Tools, StringEscapes)
{
    framework::TResourceFile file;
    std::string error;
    ASSERT_TRUE(tools::buildFromSource("library\nvendor \"A\\\"B\\\\C\\x41\" # comment\n", "s.txt", file, error))
        << error;
    EXPECT_TRUE(file.has("A\"B\\CA"));
}

TEST_F(Tools, RawObjectKeepsItsBytes)
{
    framework::TResourceFile file;
    std::string error;
    ASSERT_TRUE(tools::buildFromSource("resource\nobject X1 TXilinxAddrData 0102 ff\n", "s.txt", file, error));
    const auto b = file.objectBytes("X1");
    const std::string cls = "TXilinxAddrData";
    std::vector<std::uint8_t> expected{2, '[', static_cast<std::uint8_t>(cls.size())};
    for (char c : cls)
        expected.push_back(static_cast<std::uint8_t>(c));
    for (int v : {0x01, 0x02, 0xff, int{']'}})
        expected.push_back(static_cast<std::uint8_t>(v));
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin(), b.end()), expected);
}

TEST_F(Tools, DamagedFilesDumpWhatCanBeReadThenTheError)
{
    const auto good = build(kTestDir / "sources" / "family.txt");
    auto setU32 = [](std::vector<std::uint8_t> b, std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
        return b;
    };
    auto versionCut = good;
    std::string error;
    auto file = framework::TResourceFile::fromBytes(good, error);
    ASSERT_NE(file, nullptr);
    std::size_t versionAt = 0;
    for (const auto& e : file->openedIndex())
        if (e.key == "VarName")
            versionAt = e.position;
    versionCut[versionAt + 12] = 0x7F;   // the VarName count
    struct Case { const char* name; std::vector<std::uint8_t> bytes; const char* readable; const char* error; };
    const Case cases[] = {
        {"truncated", {good.begin(), good.begin() + 100}, "file size 100, signature \"FBPR\"", "error: length at offset 4"},
        {"too short for a header", {good.begin(), good.begin() + 5}, "file size 5\n", "error: not a resource file"},
        {"index past the end", setU32(good, 8, 100000), "index at 100000", "error: index position at offset 8"},
        {"object damaged", versionCut, "string @", "error: resource \"VarName\", offset"},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_FALSE(tools::dumpResourceFile(c.bytes, std::nullopt, out)) << c.name;
        EXPECT_NE(out.find(c.readable), std::string::npos) << c.name << ":\n" << out;
        EXPECT_NE(out.find(c.error), std::string::npos) << c.name << ":\n" << out;
    }
}

TEST_F(Tools, DumpOfOneKey)
{
    const auto bytes = build(kTestDir / "sources" / "family.txt");
    std::string out;
    EXPECT_TRUE(tools::dumpResourceFile(bytes, std::string("Version"), out));
    EXPECT_NE(out.find("resource \"Version\""), std::string::npos);
    EXPECT_EQ(out.find("resource \"Kernel\""), std::string::npos);
    out.clear();
    EXPECT_FALSE(tools::dumpResourceFile(bytes, std::string("version"), out));
    EXPECT_NE(out.find("error: no resource \"version\""), std::string::npos);
}

} // namespace
