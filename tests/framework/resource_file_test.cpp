/*
 * Runs a resource file through its life: parsed from bytes, queried by key, changed with put and
 * remove, turned back into an image, and committed to disk. The byte listing in threeKeyFile
 * serves as both input and expected output, so reading and writing are held to one layout. SetUp
 * registers the test classes before each test, since objects are rebuilt from the class names
 * stored in the bytes.
 */
#include "framework/streams/file_bytes.h"
#include "framework/streams/resource_file.h"
#include "resource_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using framework::TResourceFile;
using streamtest::TItem;

namespace {

class ResourceFile : public ::testing::Test {
protected:
    void SetUp() override { streamtest::registerTestClasses(); }

    // A failed parse is reported here but still returns null, because gtest's ASSERT macros cannot
    // be used in a function that returns a value. Each caller therefore checks the pointer before
    // using it.
    std::unique_ptr<TResourceFile> openFixture()
    {
        std::string error;
        auto file = TResourceFile::fromBytes(streamtest::threeKeyFile(), error);
        EXPECT_NE(file, nullptr) << error;
        return file;
    }
};

TEST_F(ResourceFile, ReadsTheHandListing)
{
    auto file = openFixture();
    ASSERT_NE(file, nullptr);
    // Keys come back in byte order, where capitals precede small letters: 'D' is 0x44 and 'b' is
    // 0x62.
    EXPECT_EQ(file->keys(), (std::vector<std::string>{"A", "D1a", "b"}));
    for (const auto& kv : streamtest::kThreeKeys) {
        std::string error;
        auto obj = file->get(kv.key, &error);
        auto* item = dynamic_cast<TItem*>(obj.get());
        ASSERT_NE(item, nullptr) << kv.key << ": " << error;
        EXPECT_EQ(item->key, kv.text);
        EXPECT_EQ(item->value, kv.value);
    }
}

TEST_F(ResourceFile, KeysAreExact)
{
    auto file = openFixture();
    ASSERT_NE(file, nullptr);
    std::string error;
    EXPECT_EQ(file->get("d1a", &error), nullptr);
    EXPECT_EQ(error, "no resource \"d1a\"");
}

TEST_F(ResourceFile, WritesTheSameBytes)
{
    TResourceFile file;
    for (const auto& kv : streamtest::kThreeKeys)   // put order does not matter
        ASSERT_TRUE(file.put(TItem(kv.text, kv.value), kv.key));
    EXPECT_EQ(file.image(), streamtest::threeKeyFile());
}

TEST_F(ResourceFile, PutRemoveAndFailedPutKeepsState)
{
    auto file = openFixture();
    ASSERT_NE(file, nullptr);
    std::string error;
    // A string holds at most 254 characters, so 300 cannot be written. The image must then still
    // equal the listing, which shows that the old "A" object was not dropped first.
    EXPECT_FALSE(file->put(TItem(std::string(300, 'q'), 1), "A", &error));
    EXPECT_NE(error.find("resource \"A\""), std::string::npos) << error;
    EXPECT_EQ(file->image(), streamtest::threeKeyFile());
    EXPECT_TRUE(file->remove("b"));
    EXPECT_FALSE(file->remove("b"));
    EXPECT_EQ(file->keys(), (std::vector<std::string>{"A", "D1a"}));
}

// The 2 GB bound is checked on this size, so it must be the image's at every step.
TEST_F(ResourceFile, ImageSizeIsTheImagesAsObjectsComeAndGo)
{
    auto file = openFixture();
    ASSERT_NE(file, nullptr);
    // 12 bytes of header, three objects of 13 and an index of 71 make 122.
    EXPECT_EQ(file->imageSize(), 122u);
    struct Step { const char* name; std::function<void(TResourceFile&)> change; };
    const Step steps[] = {
        {"replace with a longer object", [](TResourceFile& f) { f.put(TItem("longer text", 5), "A"); }},
        {"add under a long key", [](TResourceFile& f) { f.put(TItem("w", 1), std::string(254, 'k')); }},
        {"add raw bytes under an empty key", [](TResourceFile& f) { f.putRaw("", {0}); }},
        {"remove one", [](TResourceFile& f) { f.remove("D1a"); }},
        {"a refused put", [](TResourceFile& f) { f.put(TItem(std::string(300, 'q'), 1), "b"); }},
        {"remove all", [](TResourceFile& f) {
             for (const auto& key : f.keys())
                 f.remove(key);
         }},
    };
    for (const Step& step : steps) {
        step.change(*file);
        EXPECT_EQ(file->imageSize(), file->image().size()) << step.name;
    }
}

TEST_F(ResourceFile, CommitReplacesTheFileWhole)
{
    // Emptied first, so that the file count at the end sees nothing from an earlier run.
    const auto dir = std::filesystem::path(::testing::TempDir()) / "resource_commit";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "lib.rez").string();
    TResourceFile created(path);
    ASSERT_TRUE(created.put(TItem("x", 5), "A"));
    ASSERT_TRUE(created.commit());

    std::string error;
    auto file = TResourceFile::open(path, error);
    ASSERT_NE(file, nullptr) << error;
    // Only "D1a" and "b" are added to the reopened file, so the final match also proves that "A"
    // was kept from the first commit.
    ASSERT_TRUE(file->put(TItem("y", 6), "D1a"));
    ASSERT_TRUE(file->put(TItem("z", 7), "b"));
    ASSERT_TRUE(file->commit(&error)) << error;
    EXPECT_EQ(framework::readFileBytes(path, error), streamtest::threeKeyFile());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);   // no temporary left
}

TEST_F(ResourceFile, CommitIntoAMissingFolderFailsCleanly)
{
    TResourceFile file((std::filesystem::path(::testing::TempDir()) / "no-such-dir" / "x.rez").string());
    std::string error;
    EXPECT_FALSE(file.commit(&error));
    EXPECT_NE(error.find("x.rez"), std::string::npos) << error;
}

} // namespace
