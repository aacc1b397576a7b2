#include "framework/streams/ipstream.h"
#include "stream_test_classes.h"

#include <gtest/gtest.h>

using streamtest::TItem;
using streamtest::TSortedItems;

namespace {

std::vector<std::string> keysOf(const framework::TCollection& c)
{
    std::vector<std::string> keys;
    for (std::int32_t i = 0; i < c.count(); ++i)
        keys.push_back(static_cast<TItem*>(c.at(i))->key);
    return keys;
}

TEST(SortedCollection, InsertKeepsByteOrderWithUnsignedBytes)
{
    TSortedItems items;
    for (const char* k : {"b", "\xE9", "B", "a"})
        items.insert(new TItem(k, 0));
    EXPECT_EQ(keysOf(items), (std::vector<std::string>{"B", "a", "b", "\xE9"}));
    std::int32_t at = -1;
    EXPECT_TRUE(items.search("a", at));
    EXPECT_EQ(at, 1);
    EXPECT_FALSE(items.search("aa", at));
    EXPECT_EQ(at, 2);
}

TEST(SortedCollection, EqualKeyRefusedWithoutDuplicates)
{
    TSortedItems items;
    items.insert(new TItem("a", 1));
    auto second = std::make_unique<TItem>("a", 2);
    EXPECT_EQ(items.insert(second.get()), -1);
    EXPECT_EQ(items.count(), 1);
    EXPECT_EQ(items.insertOwned(std::make_unique<TItem>("a", 3)), -1);   // deleted, no leak
    EXPECT_EQ(static_cast<TItem*>(items.at(0))->value, 1);
}

TEST(SortedCollection, ReadKeepsTheStoredOrder)
{
    streamtest::registerTestClasses();
    const auto bytes = streamtest::listing({2, '[', 12, "TSortedItems", 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0,
                                            2, '[', 5, "TItem", 1, "z", 0, 0, ']',
                                            2, '[', 5, "TItem", 1, "a", 0, 0, ']', 0, 0, 0, 0, ']'});
    framework::ipstream is(bytes);
    auto obj = is.readObject();
    ASSERT_TRUE(is.ok()) << is.error();
    EXPECT_EQ(keysOf(static_cast<TSortedItems&>(*obj)), (std::vector<std::string>{"z", "a"}));
}

TEST(Collection, ViewSharesItemsWithoutOwningThem)
{
    streamtest::TItems items;
    items.insert(new TItem("a", 1));
    {
        streamtest::TItems view(items, framework::TCollection::View{});
        EXPECT_FALSE(view.owns());
        EXPECT_EQ(view.at(0), items.at(0));
        EXPECT_EQ(view.delta(), 10);
        view.atFree(0);   // a view only drops its pointer
    }
    EXPECT_EQ(static_cast<TItem*>(items.at(0))->key, "a");
}

TEST(Collection, ItemOfAnotherClassFailsTheRead)
{
    streamtest::registerTestClasses();
    const auto bytes = streamtest::listing({2, '[', 6, "TItems", 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0,
                                            2, '[', 5, "TPair", 0, 0, ']', ']'});
    framework::ipstream is(bytes);
    EXPECT_EQ(is.readObject(), nullptr);
    EXPECT_NE(is.errorText().find("TPair item where TItem is expected"), std::string::npos) << is.error();
}

TEST(StreamRegistry, ReRegisteringIsHarmlessAnotherClassIsRefused)
{
    framework::StreamRegistry registry;
    EXPECT_TRUE(registry.add<TItem>());
    EXPECT_TRUE(registry.add<TItem>());
    std::string error;
    EXPECT_FALSE(registry.add("TItem", typeid(streamtest::TPair),
                              []() -> std::unique_ptr<framework::TStreamable> {
                                  return std::make_unique<streamtest::TPair>();
                              },
                              &error));
    EXPECT_NE(error.find("\"TItem\""), std::string::npos);
    EXPECT_NE(registry.find("TItem"), nullptr);
    EXPECT_EQ(registry.find("TPair"), nullptr);
}

} // namespace
