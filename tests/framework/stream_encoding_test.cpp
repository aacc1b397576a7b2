/*
 * Pins the byte format of opstream and ipstream: numbers, strings, object pointers and collections
 * are compared with hand-written listings and read back. Whole objects mostly go through
 * roundTrip, which returns the object read so that a test can look inside it. Reading them needs
 * the test classes registered, as SetUp does, because a record names its class. The error tests
 * rely on a stream keeping its failure for ok() to report.
 */
#include "framework/streams/ipstream.h"
#include "framework/streams/opstream.h"
#include "stream_test_classes.h"

#include <gtest/gtest.h>

using framework::ipstream;
using framework::opstream;
using streamtest::listing;

namespace {

class StreamEncoding : public ::testing::Test {
protected:
    void SetUp() override { streamtest::registerTestClasses(); }

    // Writes obj, expects the listing, and reads the listing back.
    static std::unique_ptr<framework::TStreamable> roundTrip(const framework::TStreamable& obj,
                                                             const std::vector<std::uint8_t>& expected)
    {
        opstream os;
        os.writeObject(&obj);
        EXPECT_EQ(os.bytes(), expected);
        ipstream is(expected);
        auto read = is.readObject();
        EXPECT_TRUE(is.ok()) << is.error();
        return read;
    }
};

TEST_F(StreamEncoding, NumbersAreLittleEndian)
{
    opstream os;
    os.writeI8(-2);
    os.writeU8(0xAB);
    os.writeI16(-2);
    os.writeU16(0x1234);
    os.writeI32(-2);
    os.writeU32(0x12345678);
    // Low byte first: 0x1234 becomes 34 12. Negative numbers are two's complement, so -2 is FE
    // followed by FF up to the width.
    const auto expected = listing({0xFE, 0xAB, 0xFE, 0xFF, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF,
                                   0x78, 0x56, 0x34, 0x12});
    EXPECT_EQ(os.bytes(), expected);

    ipstream is(expected);
    EXPECT_EQ(is.readI8(), -2);
    EXPECT_EQ(is.readU8(), 0xAB);
    EXPECT_EQ(is.readI16(), -2);
    EXPECT_EQ(is.readU16(), 0x1234);
    EXPECT_EQ(is.readI32(), -2);
    EXPECT_EQ(is.readU32(), 0x12345678u);
    EXPECT_TRUE(is.ok());
    EXPECT_EQ(is.remaining(), 0u);
}

TEST_F(StreamEncoding, StringsAreALengthByteAndTheirCharacters)
{
    struct Case { std::string text; };
    // 254 is the longest string, because a length byte of 0xFF marks an absent one.
    for (const Case& c : {Case{""}, Case{"A"}, Case{std::string(254, 'z')}}) {
        // Filling with the length sets the first byte; the copy then overwrites the rest with the
        // text.
        std::vector<std::uint8_t> expected(c.text.size() + 1, static_cast<std::uint8_t>(c.text.size()));
        std::copy(c.text.begin(), c.text.end(), expected.begin() + 1);
        opstream os;
        os.writeString(c.text);
        EXPECT_TRUE(os.ok());
        EXPECT_EQ(os.bytes(), expected) << c.text.size();
        ipstream is(expected);
        EXPECT_EQ(is.readString(), c.text);
        EXPECT_TRUE(is.ok());
    }
}

TEST_F(StreamEncoding, AbsentStringIsNotEmpty)
{
    opstream os;
    os.writeAbsentString();
    EXPECT_EQ(os.bytes(), listing({0xFF}));
    ipstream absent(os.bytes());
    // nullopt and an empty string must stay apart: FF is read as the first, 00 as the second.
    EXPECT_EQ(absent.readString(), std::nullopt);
    const auto empty = listing({0x00});
    ipstream is(empty);
    EXPECT_EQ(is.readString(), std::string());
}

TEST_F(StreamEncoding, WriterRefuses255Characters)
{
    opstream os;
    os.writeString(std::string(255, 'x'));
    EXPECT_FALSE(os.ok());
    EXPECT_NE(os.error().find("255 characters"), std::string::npos) << os.error();
    // A refused string leaves nothing behind, not even its length byte.
    EXPECT_TRUE(os.bytes().empty());
}

TEST_F(StreamEncoding, OverLimitStringIsConsumedAndFails)
{
    const auto bytes = listing({3, "abc", 0x07});
    ipstream is(bytes);
    EXPECT_EQ(is.readString(2), std::nullopt);
    EXPECT_FALSE(is.ok());
    EXPECT_EQ(is.errorOffset(), 0u);
    EXPECT_EQ(is.offset(), 4u);   // in step: the characters were consumed
    EXPECT_EQ(is.readU8(), 0);    // after an error every read yields zero
}

TEST_F(StreamEncoding, ReadsStopAtTheEndWithAStickyError)
{
    const auto bytes = listing({0x01, 0x02, 0x03});
    // The second argument is the offset of the first byte, added to positions in errors. The first
    // read takes 100 and 101; the second starts at 102 with one byte left, and that byte is not
    // handed out afterwards either.
    ipstream is(bytes, 100);
    EXPECT_EQ(is.readU16(), 0x0201);
    EXPECT_EQ(is.readU16(), 0);
    EXPECT_FALSE(is.ok());
    EXPECT_EQ(is.errorOffset(), 102u);
    EXPECT_EQ(is.readU8(), 0);
    EXPECT_EQ(is.errorOffset(), 102u);   // the first error stays
    EXPECT_NE(is.error().find("offset 102"), std::string::npos);
}

TEST_F(StreamEncoding, PointerKindsWithABackReference)
{
    streamtest::TPair pair;
    pair.owned = std::make_unique<streamtest::TItem>("a", 1);
    pair.ref = pair.owned.get();
    // Objects are numbered as their records begin, the outer one first, so the pair is 0 and the
    // item 1. The second pointer is then kind 1 and a 16-bit number instead of a second copy.
    const auto expected = listing({2, '[', 5, "TPair",                          // object 0
                                   2, '[', 5, "TItem", 1, "a", 0x01, 0x00, ']', // object 1
                                   1, 0x01, 0x00,                               // back-reference to 1
                                   ']'});
    auto obj = roundTrip(pair, expected);
    auto* read = dynamic_cast<streamtest::TPair*>(obj.get());
    ASSERT_NE(read, nullptr);
    auto* item = dynamic_cast<streamtest::TItem*>(read->owned.get());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->key, "a");
    EXPECT_EQ(read->ref, read->owned.get());
}

TEST_F(StreamEncoding, NullPointers)
{
    // The two zeros inside the record are the pair's pointers and the last one is a whole null
    // object. Null is a valid value here, so ok() stays true.
    const auto bytes = listing({2, '[', 5, "TPair", 0, 0, ']', 0});
    ipstream is(bytes);
    auto obj = is.readObject();
    ASSERT_TRUE(is.ok()) << is.error();
    auto* pair = dynamic_cast<streamtest::TPair*>(obj.get());
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->owned, nullptr);
    EXPECT_EQ(pair->ref, nullptr);
    EXPECT_EQ(is.readObject(), nullptr);
    EXPECT_TRUE(is.ok());
}

TEST_F(StreamEncoding, ACollectionOfRecords)
{
    streamtest::TItems items(5, 3);
    items.insert(new streamtest::TItem("b", 2));
    items.insert(new streamtest::TItem("a", -1));
    // Count 2, limit 5 and delta 3 come before the items as 32-bit numbers, and the items keep
    // insertion order.
    const auto expected = listing({2, '[', 6, "TItems", 2, 0, 0, 0, 5, 0, 0, 0, 3, 0, 0, 0,
                                   2, '[', 5, "TItem", 1, "b", 0x02, 0x00, ']',
                                   2, '[', 5, "TItem", 1, "a", 0xFF, 0xFF, ']', ']'});
    auto obj = roundTrip(items, expected);
    ASSERT_NE(obj, nullptr);
    auto& read = dynamic_cast<streamtest::TItems&>(*obj);
    ASSERT_EQ(read.count(), 2);
    EXPECT_EQ(read.limit(), 5);
    EXPECT_EQ(read.delta(), 3);
    EXPECT_EQ(static_cast<streamtest::TItem*>(read.at(1))->value, -1);
}

TEST_F(StreamEncoding, ASortedCollectionWithDuplicates)
{
    // The limit of 2 is full at the third insert and grows by the delta of 4, which gives the 6 in
    // the listing. Items are kept sorted, and an equal key goes after those present, so "b" with 3
    // follows "b" with 1. The duplicates flag is written after the items as a 32-bit number.
    streamtest::TSortedItems items(2, 4);
    items.duplicates = true;
    items.insert(new streamtest::TItem("b", 1));
    items.insert(new streamtest::TItem("a", 2));
    items.insert(new streamtest::TItem("b", 3));
    const auto expected = listing({2, '[', 12, "TSortedItems", 3, 0, 0, 0, 6, 0, 0, 0, 4, 0, 0, 0,
                                   2, '[', 5, "TItem", 1, "a", 0x02, 0x00, ']',
                                   2, '[', 5, "TItem", 1, "b", 0x01, 0x00, ']',
                                   2, '[', 5, "TItem", 1, "b", 0x03, 0x00, ']',
                                   1, 0, 0, 0, ']'});
    auto obj = roundTrip(items, expected);
    ASSERT_NE(obj, nullptr);
    auto& read = dynamic_cast<streamtest::TSortedItems&>(*obj);
    EXPECT_TRUE(read.duplicates);
    ASSERT_EQ(read.count(), 3);
    EXPECT_EQ(static_cast<streamtest::TItem*>(read.at(2))->value, 3);
}

} // namespace
