#include "buffers/vectors.h"

#include "buffers/buffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace buffers;

class VectorsTest : public ::testing::Test {
protected:
    TBuffer store{16 * 1024, 16};
    TVectors list{4, &store};

    void fill(std::initializer_list<const char*> records)
    {
        for (const char* r : records)
            list.append(r);
    }
    std::vector<std::string> all() const
    {
        std::vector<std::string> out;
        for (std::uint32_t i = 0; i < list.count(); ++i)
            out.push_back(list.get(i));
        return out;
    }
};

TEST_F(VectorsTest, GrowsInStepsOfAHundred)
{
    struct Step { std::uint32_t appends; std::uint32_t capacity; };
    const Step steps[] = {{500, 500}, {501, 600}, {600, 600}, {601, 700}};
    for (const auto& s : steps) {
        while (list.count() < s.appends)
            list.append("0101");
        EXPECT_EQ(list.capacity(), s.capacity) << s.appends;
        EXPECT_EQ(store.size(), static_cast<std::int32_t>(4 * s.capacity)) << s.appends;
    }
}

TEST_F(VectorsTest, InsertRemoveAndGet)
{
    struct Case {
        const char* what;
        void (*op)(TVectors&);
        std::vector<std::string> expect;
    };
    const Case cases[] = {
        {"remove the last", [](TVectors& l) { l.remove(2); }, {"AAAA", "BBBB"}},
        {"remove record 0", [](TVectors& l) { l.remove(0); }, {"BBBB", "CCCC"}},
        {"insert at 0", [](TVectors& l) { l.insert(0, "XXXX"); }, {"XXXX", "AAAA", "BBBB", "CCCC"}},
        {"insert at the end", [](TVectors& l) { l.insert(3, "XXXX"); }, {"AAAA", "BBBB", "CCCC", "XXXX"}},
        {"insert past the end", [](TVectors& l) { l.insert(8, "XXXX"); }, {"AAAA", "BBBB", "CCCC"}},
        {"remove past the end", [](TVectors& l) { l.remove(3); }, {"AAAA", "BBBB", "CCCC"}},
        {"short text padded", [](TVectors& l) { l.append("HL"); }, {"AAAA", "BBBB", "CCCC", "HLNN"}},
        {"long text cut", [](TVectors& l) { l.insert(1, "HLHLHL"); }, {"AAAA", "HLHL", "BBBB", "CCCC"}},
    };
    for (const auto& c : cases) {
        list.reset(4);
        fill({"AAAA", "BBBB", "CCCC"});
        c.op(list);
        EXPECT_EQ(all(), c.expect) << c.what;
    }
    EXPECT_EQ(list.get(list.count()), "");
}

TEST_F(VectorsTest, RemoveOnAnEmptyListKeepsItEmpty)
{
    list.remove(0);
    EXPECT_EQ(list.count(), 0u);
    EXPECT_EQ(list.get(0), "");
    list.append("HHLL");
    EXPECT_EQ(all(), std::vector<std::string>{"HHLL"});
}

TEST_F(VectorsTest, GetGivesTheWholeWidth)
{
    list.reset(24);
    list.append("0123456789ABCDEFGHIJKLMN");
    EXPECT_EQ(list.get(0), "0123456789ABCDEFGHIJKLMN");
}

TEST_F(VectorsTest, ResetWithAnotherWidthEmptiesAndKeepsPages)
{
    list.reset(40);
    const auto pages = store.pageCount();
    list.reset(2);
    EXPECT_EQ(list.count(), 0u);
    EXPECT_EQ(list.width(), 2);
    EXPECT_EQ(store.size(), 1000);
    EXPECT_EQ(store.pageCount(), pages);
}

} // namespace
