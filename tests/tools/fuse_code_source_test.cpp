// rezbuild's fusecode blocks and rezdump's source form of them: the bytes a block builds, the
// sample family file printed and built again, and the raw form where no block gives the bytes.
#include "framework/streams/file_bytes.h"
#include "framework/streams/resource_file.h"
#include "tests/buffers/fuse/fuse_example.h"
#include "tools/rez/registration.h"
#include "tools/rez/source.h"
#include "tools/rez/source_dump.h"
#include "tools/rez/fuse_code_text.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Bytes = std::vector<std::uint8_t>;

class FuseCodeSource : public ::testing::Test {
protected:
    void SetUp() override { tools::registerKnownClasses(); }

    static Bytes build(const std::string& source, const std::string& name = "fuses.txt")
    {
        framework::TResourceFile file;
        std::string error;
        EXPECT_TRUE(tools::buildFromSource(source, name, file, error)) << error;
        return file.image();
    }
    // The fields of the object under key, between its class name and its end mark.
    static Bytes fieldsOf(const Bytes& image, const std::string& key)
    {
        std::string error;
        auto file = framework::TResourceFile::fromBytes(image, error);
        EXPECT_NE(file, nullptr) << error;
        if (!file)
            return {};
        const auto stored = file->objectBytes(key);
        const std::size_t start = 3u + stored[2];
        return Bytes(stored.begin() + static_cast<std::ptrdiff_t>(start), stored.end() - 1);
    }
};

TEST_F(FuseCodeSource, TheExampleBlockBuildsItsStreamForm)
{
    const Bytes image = build("family\n"
                              "fusecode id=1   # '#' starts a comment outside the block only\n"
                              "@T #1 >8        ; code 1\n"
                              "@P #0 +4 >8\n"
                              "@I #0 +2\n"
                              "   ^4 >8\n"
                              "@O : #0 +1 >2 !0x4\n"
                              "\n"
                              "@R #4 >2\n"
                              "endfusecode\n");
    EXPECT_EQ(fieldsOf(image, "F1"), fusetest::kExampleBytes);
}

TEST_F(FuseCodeSource, TheSampleLogicFamilyPrintsAsSourceAndBuildsAgain)
{
    const auto path = std::filesystem::path(VOSKAR_DATA_DIR) / "GB_____.txt";
    std::string error;
    const auto text = framework::readFileBytes(path.string(), error);
    ASSERT_TRUE(text) << error;
    const Bytes image = build(std::string(text->begin(), text->end()), path.string());
    std::string out;
    ASSERT_TRUE(tools::dumpSource(image, out, error)) << error;
    EXPECT_NE(out.find("fusecode id=0x1\n; P max 33, I max 0, O max 81, 70 lines of up to 64 fuses, 2194 fuses\n"
                       "@T #1 >2048 #3 >8 #2 >64 #3 >74\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("fusecode id=0x2\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("object F"), std::string::npos) << out;
    EXPECT_EQ(build(out), image);
}

TEST_F(FuseCodeSource, StoredWordsOtherThanTheMapsGiveTheRawForm)
{
    struct Case {
        const char* name;
        Bytes fields;
    };
    Bytes otherWords = fusetest::kExampleBytes;
    otherWords[2] = 5; // P max 5
    Bytes noEnd = fusetest::kExampleBytes;
    noEnd[0] = 26;
    noEnd.resize(noEnd.size() - 3);
    Bytes letterValue = fusetest::kExampleBytes;
    letterValue[16 + 4] = 1; // the 'T' token of "@ T" with a value
    for (const Case& c : {Case{"other words", otherWords}, Case{"no end token", noEnd}, Case{"letter value", letterValue}}) {
        SCOPED_TRACE(c.name);
        std::string hex;
        for (const std::uint8_t b : c.fields) {
            char two[3];
            std::snprintf(two, sizeof two, "%02x", b);
            hex += two;
        }
        const Bytes image = build("family\nobject F1 TFuseCode " + hex + "\n");
        std::string out, error;
        ASSERT_TRUE(tools::dumpSource(image, out, error)) << error;
        EXPECT_EQ(out, "family\nobject F1 TFuseCode " + hex + "\n");
    }
}

TEST_F(FuseCodeSource, ATokenLineTakesOnlyTokens)
{
    for (const char* word : {"@Q", "@", "@TP", "#", "#x", "#65536", "#-1", "::", "T", "!0x10000"}) {
        std::vector<buffers::FuseToken> tokens;
        std::string error;
        EXPECT_FALSE(tools::parseFuseTokenLine(word, tokens, error)) << word;
        EXPECT_EQ(error, "\"" + std::string(word) + "\" is no fuse-map token");
    }
}

} // namespace
