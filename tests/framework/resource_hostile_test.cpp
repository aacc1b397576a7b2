/*
 * Feeds damaged images to TResourceFile and checks how far each kind of damage reaches. A broken
 * header or index makes fromBytes return null with an error, while a broken object lets the file
 * open and fails only in get, with its key and offset in the message. The damage is made by
 * patching the three-key listing or by storing a malformed object through putRaw, and a helper
 * confirms that the neighbouring keys still read.
 */
#include "framework/streams/resource_file.h"
#include "resource_fixture.h"

#include <gtest/gtest.h>

using framework::TResourceFile;
using streamtest::listing;
using streamtest::TItem;

namespace {

constexpr std::size_t kIndexPos = 51;
// The index record starts with a kind byte, '[', a length byte and 19 name characters, 22 bytes in
// all, so 51 + 22 = 73. The limit follows at 77 and the delta at 81.
constexpr std::size_t kIndexCount = 73;    // i32 count of the index
// Entries start at 85, each a position, a size and a key with its length byte. "A" takes 10 bytes,
// so "D1a" starts at 95 and its size lies 4 further on.
constexpr std::size_t kSizeOfD1a = 99;     // i32 size of the "D1a" entry
constexpr std::size_t kSizeOfB = 111;
constexpr std::size_t kKeyOfB = 116;

void setU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

class HostileResource : public ::testing::Test {
protected:
    void SetUp() override { streamtest::registerTestClasses(); }

    // Every key of the fixture other than `except` still reads as listed.
    static void expectOtherKeysIntact(const TResourceFile& file, std::string_view except)
    {
        for (const auto& kv : streamtest::kThreeKeys) {
            // The string_view makes this a comparison of characters, not of pointers. An empty
            // except matches no fixture key, so all three are checked.
            if (kv.key == except)
                continue;
            std::string error;
            auto obj = file.get(kv.key, &error);
            auto* item = dynamic_cast<TItem*>(obj.get());
            ASSERT_NE(item, nullptr) << kv.key << ": " << error;
            EXPECT_EQ(item->value, kv.value);
        }
    }

    // Any key that does not read names itself and an offset.
    static void expectReadOrRefused(const TResourceFile& file, const std::string& what)
    {
        // The keys are taken from the file, not from the fixture, because a changed index byte may
        // have renamed one.
        for (const auto& key : file.keys()) {
            std::string error;
            if (!file.get(key, &error)) {
                EXPECT_NE(error.find("resource \"" + key + "\", offset "), std::string::npos)
                    << what << ": " << error;
            }
        }
    }
};

TEST_F(HostileResource, TruncationAtEveryOffsetIsRefused)
{
    const auto full = streamtest::threeKeyFile();
    // The header still promises 8 + 114 = 122 bytes, which no prefix of 0 to 121 bytes can supply.
    for (std::size_t n = 0; n < full.size(); ++n) {
        std::string error;
        EXPECT_EQ(TResourceFile::fromBytes({full.begin(), full.begin() + n}, error), nullptr) << n;
        EXPECT_FALSE(error.empty()) << n;
    }
}

TEST_F(HostileResource, EveryByteChangedIsReadOrRefused)
{
    const auto full = streamtest::threeKeyFile();
    for (std::size_t at = 0; at < full.size(); ++at) {
        for (int mutation = 0; mutation < 3; ++mutation) {
            auto bytes = full;
            bytes[at] = mutation == 0 ? 0x00 : mutation == 1 ? 0xFF : static_cast<std::uint8_t>(full[at] + 1);
            const std::string what = "byte " + std::to_string(at) + " mutation " + std::to_string(mutation);
            std::string error;
            auto file = TResourceFile::fromBytes(bytes, error);
            if (!file) {
                EXPECT_FALSE(error.empty()) << what;
                continue;
            }
            expectReadOrRefused(*file, what);
            if (at >= TResourceFile::kHeaderSize && at < kIndexPos) {
                // Each object takes 13 bytes, in kThreeKeys order: byte 24 gives (24 - 12) / 13 =
                // 0, "A", and byte 25 gives 1, "D1a".
                const std::size_t object = (at - TResourceFile::kHeaderSize) / 13;
                expectOtherKeysIntact(*file, streamtest::kThreeKeys[object].key);
            }
        }
    }
}

TEST_F(HostileResource, EachObjectCutShortIsRefusedAlone)
{
    // The size stops one short of the real 13. A smaller entry leaves only a gap before the next
    // object, so the file must open and the loss must show in get.
    for (std::uint32_t size = 0; size < 13; ++size) {
        auto bytes = streamtest::threeKeyFile();
        setU32(bytes, kSizeOfD1a, size);
        std::string error;
        auto file = TResourceFile::fromBytes(bytes, error);
        ASSERT_NE(file, nullptr) << error;
        EXPECT_EQ(file->get("D1a", &error), nullptr) << size;
        EXPECT_NE(error.find("resource \"D1a\", offset "), std::string::npos) << error;
        expectOtherKeysIntact(*file, "D1a");
    }
}

TEST_F(HostileResource, DamagedHeaderOrIndexRefusesTheFile)
{
    struct Case {
        const char* name;
        std::size_t at;
        std::uint32_t value;
        const char* error;
    };
    // A length of 0 ends the file at 8, so it is the index position that falls outside. A length
    // of 115 needs 123 bytes, one too many. Size 14 at offset 38 ends at 52, one byte into the
    // index, and 38 + 0x7FFFFFF0 would overflow a signed 32-bit sum. A bad limit is reported at
    // the count's offset, 73, although it lies at 77.
    const Case cases[] = {
        {"zero length", 4, 0, "index position at offset 8"},
        {"wrong signature", 0, 0x52504246 + 1, "\"FBPR\""},
        {"length past the end", 4, 115, "length at offset 4"},
        {"index position past the end", 8, 500, "index position at offset 8"},
        {"index position in the header", 8, 4, "index position at offset 8"},
        {"entry overlapping the index", kSizeOfB, 14, "\"b\" at offset 38 overlaps the index"},
        {"entry past the end", kSizeOfB, 0x7FFFFFF0, "\"b\" lies outside"},
        {"index count -1", kIndexCount, 0xFFFFFFFF, "index: offset 73: negative collection count"},
        {"index count 0x7FFFFFFF", kIndexCount, 0x7FFFFFFF, "index: offset 73: collection count 2147483647 exceeds"},
        {"index limit -1", kIndexCount + 4, 0xFFFFFFFF, "index: offset 73: negative collection count, limit"},
    };
    for (const Case& c : cases) {
        auto bytes = streamtest::threeKeyFile();
        setU32(bytes, c.at, c.value);
        std::string error;
        EXPECT_EQ(TResourceFile::fromBytes(bytes, error), nullptr) << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
}

TEST_F(HostileResource, DuplicateKeysRefuseTheFile)
{
    auto bytes = streamtest::threeKeyFile();
    bytes[kKeyOfB] = 'A';
    std::string error;
    EXPECT_EQ(TResourceFile::fromBytes(bytes, error), nullptr);
    EXPECT_EQ(error, "duplicate key \"A\" in the index");
}

// Each level is 8 bytes: kind, '[', name length and "TPair", whose owned pointer then holds the
// next level. No level is closed.
std::vector<std::uint8_t> deepNesting(int depth)
{
    std::vector<std::uint8_t> b;
    for (int i = 0; i < depth; ++i)
        streamtest::append(b, std::string("\x02[\x05TPair", 8));
    return b;
}

TEST_F(HostileResource, BadObjectsFailAloneWithKeyAndOffset)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* error;
    };
    // Offsets count from the start of the file, with the object at 12 and its class name at 15.
    // TItems therefore has its count at 21, and TPair its two pointers at 20 and 21. Each nesting
    // level adds 8 bytes, so the 65th object starts at 12 + 64 * 8 = 524.
    const Case cases[] = {
        {"collection count -1", listing({2, '[', 6, "TItems", 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, ']'}),
         "offset 21: negative collection count"},
        {"count and limit 0x7FFFFFFF",
         listing({2, '[', 6, "TItems", 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0, ']'}),
         "offset 21: collection count 2147483647 exceeds"},
        {"back-reference to an unassigned number", listing({2, '[', 5, "TPair", 0, 1, 5, 0, ']'}),
         "offset 21: back-reference to unassigned object 5"},
        {"back-reference where an owned object is expected", listing({2, '[', 5, "TPair", 1, 0, 0, 0, ']'}),
         "offset 20: back-reference to object 0 where an object of its own"},
        {"unregistered class", listing({2, '[', 4, "TFoo", 0, ']'}), "offset 14: unknown class \"TFoo\""},
        {"missing ']'", listing({2, '[', 5, "TItem", 1, "x", 5, 0, ')'}), "offset 24: missing end mark ']'"},
        {"absent class name", listing({2, '[', 0xFF}), "offset 14: object record without a class name"},
        {"bad pointer kind", listing({3}), "offset 12: bad object pointer kind 3"},
        {"null object", listing({0}), "offset 12: null object"},
        {"nesting 10,000 deep", deepNesting(10000), "offset 524: objects nested deeper than 64"},
    };
    for (const Case& c : cases) {
        TResourceFile built;
        // putRaw accepts the bytes although they form no valid object, so the damage is met only
        // in get.
        ASSERT_TRUE(built.putRaw("!bad", c.bytes));   // "!" sorts first: the object lies at 12
        for (const auto& kv : streamtest::kThreeKeys)
            ASSERT_TRUE(built.put(TItem(kv.text, kv.value), kv.key));
        std::string error;
        auto file = TResourceFile::fromBytes(built.image(), error);
        ASSERT_NE(file, nullptr) << c.name << ": " << error;
        EXPECT_EQ(file->get("!bad", &error), nullptr) << c.name;
        EXPECT_NE(error.find(std::string("resource \"!bad\", ") + c.error), std::string::npos)
            << c.name << ": " << error;
        expectOtherKeysIntact(*file, "");
    }
}

} // namespace
